// Adding, editing and deleting a student through the student dialog.
#include "main/Glowna.h"

#include <QDialog>

#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/WorkingCopyFailure.h"
#include "platform/DialogService.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/StudentTable.h"

namespace {

bool RefuseWithoutStudent(const QString& name)
{
    if (!name.isEmpty())
        return false;
    DialogService::instance().message("Nie wybrano ucznia z listy", "Brak wyboru", MsgIcon::Warning,
                                      MsgButtons::Ok);
    return true;
}

// "PESEL 85010112345", or "bez numeru PESEL": what tells namesakes apart.
QString PeselWords(const std::string& table)
{
    const std::string pesel = StudentTablePesel(table);
    return pesel.empty() ? QStringLiteral("bez numeru PESEL")
                         : QStringLiteral("PESEL ") + QString::fromStdString(pesel);
}

}  // namespace

void TFGlowna::DodajUczniaToolButtonClick()
{
    // The dialog makes the working copy where none lies: never over a set that is gone.
    workingCopy();
    windows_.student->mode = TFDaneUcznia::NewStudent;
    windows_.student->clearForNewStudent();
    for (const auto& form : FormRegistry::instance().forms()) {
        form->ClearFields();
        // The promotion word's ending of a new student's certificate ("ę").
        form->applyPreset("newStudent");
    }
    openSet_.forgetHeld();
    const bool saved = DialogService::instance().showModal(*windows_.student) == QDialog::Accepted;
    ReloadStudentsList();
    if (saved)
        keepStudentSelected(studentTableOfDialog());
}

void TFGlowna::EdytujDaneUczniaToolButtonClick()
{
    if (RefuseWithoutStudent(SelectedNodeText(1)))
        return;
    // The dialog shows and rewrites the student the forms hold, and drops his table when
    // his PESEL changes: that must be the student chosen.
    if (!holdSelectedStudentForEdit())
        return;
    windows_.student->editedTable = openSet_.heldTable();
    windows_.student->mode = TFDaneUcznia::EditStudent;
    if (DialogService::instance().showModal(*windows_.student) == QDialog::Accepted)
        keepStudentSelected(windows_.student->editedTable);
    else
        // A save the dialog tried gave the forms what was typed; the cancel put the held
        // student's data back into the dialog, and the forms print what it holds.
        FormRegistry::instance().applyStudentData();
}

void TFGlowna::UsunUczniaToolButtonClick()
{
    const QString name = SelectedNodeText(1);
    if (RefuseWithoutStudent(name))
        return;
    const std::string table = selectedStudentTable();
    if (DialogService::instance().message(
            "Czy na pewno chcesz skasować dane ucznia: \n" + name + "\n" + PeselWords(table) +
                ": " + StudentWholeData() + " zostaną usunięte z pliku.",
            "Usuń", MsgIcon::Warning, MsgButtons::YesNo, Answer::No) == Answer::Yes) {
        if (!bFunDeleteTable(errors_, workingCopy(), table)) {
            ShowWorkingCopyFailure("Błąd podczas próby usunięcia danych ucznia.\n\n", errors_);
            // Nothing changed; and read again, a file another program holds would cost
            // the busy timeout a second time.
            return;
        }
        openSet_.setModified(true);
    }
    ReloadStudentsList();
}
