// What is typed into the student dialog and cancelled is never written: not when the dialog
// closes, and not by the next "OK" of a document form, which saves the student the forms
// hold, into his own table, with his own data. The file, the tree and what the next print
// renders are then exactly as before the dialog was opened.
#include "tests/main/WorkflowTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <sqlite3.h>

#include <memory>
#include <ostream>
#include <variant>
#include <vector>

#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "main/WindowRegistry.h"
#include "render/DrukujWindow.h"
#include "store/CppSQLite3.h"
#include "tests/print/RecordingPrint.h"

namespace {

const QString kGrade = "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX";
const QString kClassII = "ART-II/205/3 świad. klasa II";

// Everything the person could see or keep of the two students.
struct Seen {
    std::vector<FieldRecord> adamskiRows;
    std::vector<FieldRecord> borekRows;
    QStringList tree;
    // The student dialog and every form, as the next save would collect them.
    std::vector<FieldRecord> shown;
    // The texts of each page the print command renders.
    std::vector<QStringList> printed;
};

void ExpectSame(const Seen& before, const Seen& after)
{
    EXPECT_EQ(after.adamskiRows, before.adamskiRows);
    EXPECT_EQ(after.borekRows, before.borekRows);
    EXPECT_EQ(after.tree, before.tree);
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(after.printed, before.printed);
}

void SetPesel(const QString& pesel)
{
    FDaneUcznia->fields().setText(u"NumerPesel_DATA_EDIT", pesel);
}

void SetSurname(const QString& surname)
{
    FDaneUcznia->fields().setText(u"Nazwisko_DATA_EDIT", surname);
}

}  // namespace

class CancelledStudentDialogTest : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        auto* printWindow = dynamic_cast<TFDrukuj*>(WindowRegistry::instance().window("TFDrukuj"));
        ASSERT_NE(printWindow, nullptr);
        printWindow->setPrintSystem(
            std::make_unique<RecordingPrintSystem>(printRecord, QStringList{"Biuro"}));
        addStudent({"Adamski", "Piotr", "111", "mężczyzna", "3"});
        addStudent({"Borek", "Anna", "222", "kobieta", "8"});
        grade("Borek Anna", "dobry");
        grade("Adamski Piotr", "celujący");
        window().openSet().setModified(false);
        dialogs.clearRequests();
    }
    void TearDown() override
    {
        unlock();
        WorkflowTest::TearDown();
    }

    void grade(const QString& student, const QString& value)
    {
        click(documentNode(student, kClassII));
        editSelectedDocument([&](DocumentForm& certificate, QDialog& dialog) {
            certificate.setText(kGrade, value);
            Press(dialog, "OK");
        });
    }

    Seen seen()
    {
        Seen now;
        now.adamskiRows = storedRows(workingCopy(), "PESEL111");
        now.borekRows = storedRows(workingCopy(), "PESEL222");
        now.tree = rootTexts();
        FDaneUcznia->CollectFields(now.shown);
        FormRegistry::instance().collectAll(now.shown);
        dialogs.answerModal([](QDialog& dialog) { dialog.reject(); });
        window().DrukujToolButtonClick();
        for (const PageImage& page : window().printState().pages()) {
            QStringList texts;
            for (const PageItem& item : page.items())
                if (const auto* run = std::get_if<TextRun>(&item))
                    texts << run->text;
            now.printed.push_back(texts);
        }
        return now;
    }

public:
    // Another program holds the working copy: every write fails at once.
    void lock()
    {
        CppSQLite3DB::SetDefaultBusyTimeout(0);
        ASSERT_EQ(sqlite3_open(workingCopy().c_str(), &locker), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(locker, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock()
    {
        if (!locker)
            return;
        sqlite3_exec(locker, "rollback;", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
        CppSQLite3DB::SetDefaultBusyTimeout(60000);
    }

protected:
    PrintRecord printRecord;
    sqlite3* locker = nullptr;
};

struct CancelCase {
    const char* name;
    void (TFGlowna::*command)();
    // The person's work in the dialog, ending in its cancelling.
    void (*inDialog)(CancelledStudentDialogTest&, QDialog&);
    // Messages answered meanwhile.
    std::vector<Answer> answers;
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelledDialogCase : public CancelledStudentDialogTest,
                            public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledDialogCase, NextFormOkLeavesEverythingAsBefore)
{
    const CancelCase& c = GetParam();
    click(documentNode("Adamski Piotr", kClassII));
    const Seen before = seen();
    ASSERT_EQ(before.tree, (QStringList{"Adamski Piotr", "Borek Anna"}));
    ASSERT_FALSE(before.printed[0].filter("Adamski").isEmpty());

    dialogs.answerModal([&](QDialog& dialog) { c.inDialog(*this, dialog); });
    for (Answer answer : c.answers)
        dialogs.answerMessage(answer);
    (window().*c.command)();
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    // After "Dodaj ucznia" the tree is read again and nothing is chosen.
    if (window().SelectedNodeText(0) != kClassII)
        click(documentNode("Adamski Piotr", kClassII));
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });

    ExpectSame(before, seen());
    EXPECT_FALSE(window().openSet().modified());
}

INSTANTIATE_TEST_SUITE_P(
    , CancelledDialogCase,
    ::testing::Values(
        CancelCase{"AnotherStudentsPeselOverwriteRefused",
                   &TFGlowna::EdytujDaneUczniaToolButtonClick,
                   [](CancelledStudentDialogTest&, QDialog& dialog) {
                       SetPesel("222");
                       Press(dialog, "OK");
                       ASSERT_TRUE(dialog.isVisible());
                       Press(dialog, "Anuluj");
                   },
                   {Answer::No}},
        CancelCase{"SurnameTyped", &TFGlowna::EdytujDaneUczniaToolButtonClick,
                   [](CancelledStudentDialogTest&, QDialog& dialog) {
                       SetSurname("Zmieniony");
                       Press(dialog, "Anuluj");
                   },
                   {}},
        CancelCase{"SurnameTypedAndEscPressed", &TFGlowna::EdytujDaneUczniaToolButtonClick,
                   [](CancelledStudentDialogTest&, QDialog& dialog) {
                       SetSurname("Zmieniony");
                       QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                       QApplication::sendEvent(&dialog, &escape);
                   },
                   {}},
        // The failed save gave the forms the typed surname; the cancel takes it back.
        CancelCase{"SurnameTypedSaveFailed", &TFGlowna::EdytujDaneUczniaToolButtonClick,
                   [](CancelledStudentDialogTest& test, QDialog& dialog) {
                       SetSurname("Zmieniony");
                       test.lock();
                       Press(dialog, "OK");
                       test.unlock();
                       ASSERT_TRUE(dialog.isVisible());
                       Press(dialog, "Anuluj");
                   },
                   {Answer::Ok}},
        CancelCase{"NewStudentWithAnotherStudentsPesel", &TFGlowna::DodajUczniaToolButtonClick,
                   [](CancelledStudentDialogTest&, QDialog& dialog) {
                       FillStudentDialog({"Cichy", "Jan", "222"});
                       Press(dialog, "OK");
                       ASSERT_TRUE(dialog.isVisible());
                       Press(dialog, "Anuluj");
                   },
                   {Answer::No}}),
    [](const ::testing::TestParamInfo<CancelCase>& param) { return std::string(param.param.name); });

// Whatever PESEL the dialog shows, a form's "OK" rewrites the table of the student the
// forms hold and no other.
TEST_F(CancelledStudentDialogTest, FormOkNeverTakesItsTableFromTheDialog)
{
    click(documentNode("Adamski Piotr", kClassII));
    const std::vector<FieldRecord> borek = storedRows(workingCopy(), "PESEL222");
    SetPesel("222");
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });

    EXPECT_EQ(storedRows(workingCopy(), "PESEL222"), borek);
    EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Borek Anna"}));
}
