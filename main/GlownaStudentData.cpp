// Saving and loading one student: the student dialog first, then the 48 document forms
// in the main window's order; the rows of the student's table follow that order.
#include "main/Glowna.h"

#include "forms/FormRegistry.h"
#include "forms/dialogs/DialogHost.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/BusyWindow.h"
#include "main/StudentOrder.h"
#include "main/Wait.h"
#include "main/WorkingCopyFailure.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"
#include "store/CertFile.h"
#include "store/Folders.h"

#include <QSignalBlocker>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// The file held zero bytes in some of the student's texts; they were left out on loading,
// so the next save writes the texts without them.
void ReportZeroBytes(const std::string& table, const std::vector<std::string>& fields)
{
    QString text = QString::fromStdString("Dane ucznia zapisane w tabeli " + table +
                                          " zawierały niedozwolony znak (bajt zerowy) w polach:\n");
    for (const std::string& field : fields)
        text += "\n" + QString::fromStdString(field);
    text += "\n\nZnak ten został pominięty, pozostała treść pól została wczytana.";
    DialogService::instance().message(text, "Uwaga", MsgIcon::Warning, MsgButtons::Ok);
}

// The display name a read of the list gives the saved table: its first surname and first
// first-name rows of the student dialog.
std::string SavedDisplayName(const std::vector<FieldRecord>& records)
{
    const auto field = [&](const char* name) {
        const auto found = std::find_if(records.begin(), records.end(), [&](const FieldRecord& r) {
            return r.id == TFDaneUcznia::kFormKey && r.comp_name == name;
        });
        return found == records.end() ? std::string() : found->value;
    };
    return field("Nazwisko_DATA_EDIT") + " " + field("Imie_DATA_EDIT");
}

}  // namespace

QTreeWidgetItem* TFGlowna::showSavedStudent(const std::string& table)
{
    QTreeWidgetItem* node = findDocumentNode(table, QString());
    const std::string displayName = SavedDisplayName(openSet_.records());
    if (!node || !openSet_.renameStudent(table, displayName)) {
        ReloadStudentsList();
        return findDocumentNode(table, QString());
    }
    const QString name = StudentTreeLabel(displayName);
    if (node->text(0) == name)
        return node;
    const std::vector<StudentEntry> sorted = SortedStudents(openSet_.students());
    const int place =
        int(std::find_if(sorted.begin(), sorted.end(),
                         [&](const StudentEntry& e) { return e.table_name == table; }) -
            sorted.begin());
    const QSignalBlocker quiet(TreeView);
    node->setText(0, name);
    if (TreeView->indexOfTopLevelItem(node) != place) {
        const bool expanded = node->isExpanded();
        TreeView->takeTopLevelItem(TreeView->indexOfTopLevelItem(node));
        TreeView->insertTopLevelItem(place, node);
        node->setExpanded(expanded);
    }
    return node;
}

bool TFGlowna::SaveStudentData()
{
    // The student the forms hold, whatever PESEL the dialog shows: only the dialog's own
    // "OK" confirms a table by its PESEL. A copy: the save may forget the held student.
    const std::string held = openSet_.heldTable();
    return SaveStudentData(held.empty() ? studentTableOfDialog() : held);
}

bool TFGlowna::SaveStudentData(const std::string& table)
{
    TFWait* const progress = windows_.wait;
    BusyWindowShown wait(progress);
    const std::string working = workingCopy();
    openSet_.recordsInHand(collectStudent());
    const std::vector<FieldRecord>& records = openSet_.records();
    if (progress)
        progress->begin(std::string(), int(records.size()));

    // Rows the working copy already holds are not written again: nothing changes.
    const bool changes = openSet_.changesStored(table, records);
    // Drop, create and fill in one transaction: a failed save keeps the old table.
    const bool saved = !changes || ReplaceStudentTable(errors_, working, table, records, progress);
    wait.close();
    if (!saved) {
        ShowWorkingCopyFailure("Błąd zapisu danych.\n\n", errors_, kTypingKeptNote);
        return false;
    }
    if (changes)
        openSet_.setModified(true);
    showSelected(showSavedStudent(table));
    openSet_.hold(table, records);
    return true;
}

bool TFGlowna::holdSelectedStudent()
{
    const std::string table = selectedStudentTable();
    if (!table.empty() && table == openSet_.heldTable())
        return true;
    if (LoadStudentData(table))
        return true;
    // Opened now, a dialog would show the student held before and save his data under
    // the selected one's name, or drop the selected one's table; a print would print him.
    DialogService::instance().message("Dane ucznia:\n" + SelectedNodeText(1) +
                                          "\nnie zostały wczytane, więc nie można ich teraz "
                                          "edytować, zapisać ani wydrukować.",
                                      "Brak danych", MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

bool TFGlowna::holdSelectedStudentForEdit()
{
    if (!holdSelectedStudent())
        return false;
    openSet_.editStarts(collectStudent(), FormRegistry::instance().studentDataRows());
    return true;
}

std::vector<FieldRecord> TFGlowna::collectStudent()
{
    std::vector<FieldRecord> records;
    windows_.student->CollectFields(records);
    // The forms print the student's personal data as the dialog has it (a load sets it
    // again): what the file holds of it is that too, also after it was corrected.
    FormRegistry::instance().applyStudentData();
    FormRegistry::instance().collectAll(records);
    return records;
}

bool TFGlowna::LoadStudentData(const std::string& table)
{
    const std::string working = workingCopy();
    std::vector<FieldRecord> loaded;
    std::vector<std::string> withZeroBytes;
    const bool read = bFunLoadCertData(errors_, working, table, loaded, &withZeroBytes);
    openSet_.recordsInHand(std::move(loaded));
    if (!read) {
        ShowWorkingCopyFailure("Błąd podczas próby wczytania danych.\n\n", errors_);
        return false;
    }
    const std::vector<FieldRecord>& records = openSet_.records();
    // The document forms read the student dialog while they fill themselves.
    windows_.student->FillFields(records);
    FormRegistry::instance().fillAll(records);
    // Texts loaded without their zero bytes differ from the stored ones: the next save
    // writes them.
    openSet_.hold(table, withZeroBytes.empty() ? records : std::vector<FieldRecord>{});
    if (!withZeroBytes.empty())
        ReportZeroBytes(table, withZeroBytes);
    return true;
}
