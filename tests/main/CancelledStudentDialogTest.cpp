// What is typed into the student dialog and cancelled is never written: not when the dialog
// closes, and not by the next "OK" of a document form, which saves the student the forms
// hold, into his own table, with his own data. The file, the tree and what the next print
// renders are then exactly as before the dialog was opened.
#include "tests/main/WorkflowTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "render/DrukujWindow.h"
#include "tests/print/RecordingPrint.h"

namespace {

using Lines = std::vector<std::string>;

// Produces one line per row, "id | comp_name | value", so that a difference can be reported as
// readable text.
Lines RowLines(const std::vector<FieldRecord>& rows)
{
    Lines lines;
    for (const FieldRecord& row : rows)
        lines.push_back(row.id + " | " + row.comp_name + " | " + row.value);
    return lines;
}

// Everything the person could see or keep of the two students, line by line.
struct Seen {
    Lines adamskiRows;
    Lines borekRows;
    Lines tree;
    // The student dialog and every form, as the next save would collect them.
    Lines shown;
    // The texts of each page the print command renders.
    Lines printed;
};

// Both listings' sizes and their first line that differs; "" when they are the same.
std::string Difference(const Lines& before, const Lines& after)
{
    std::size_t i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i])
        ++i;
    if (i == before.size() && i == after.size())
        return {};
    const auto at = [i](const Lines& lines) { return i < lines.size() ? lines[i] : "(none)"; };
    return std::to_string(before.size()) + " lines before, " + std::to_string(after.size()) +
           " after; line " + std::to_string(i) + " was \"" + at(before) + "\", is \"" + at(after) +
           "\"";
}

// Compares each part separately, so that a failure names which of the five listings changed.
void ExpectSame(const Seen& before, const Seen& after)
{
    EXPECT_EQ(Difference(before.adamskiRows, after.adamskiRows), "") << "Adamski's table";
    EXPECT_EQ(Difference(before.borekRows, after.borekRows), "") << "Borek's table";
    EXPECT_EQ(Difference(before.tree, after.tree), "") << "the tree";
    EXPECT_EQ(Difference(before.shown, after.shown), "") << "the dialog and the forms";
    EXPECT_EQ(Difference(before.printed, after.printed), "") << "the printed pages";
}

// Sets the student dialog's PESEL field by its name; this is used both inside an open dialog and
// with no dialog open.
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
    // The recording print collects the pages. Both students get a grade so their tables have rows,
    // and the set is marked unmodified with the messages cleared, so every test starts from a
    // saved state with nothing shown.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        PrintWindowRecordingInto(printRecord);
        addStudent({"Adamski", "Piotr", "111", "mężczyzna", "3"});
        addStudent({"Borek", "Anna", "222", "kobieta", "8"});
        grade("Borek Anna", "dobry");
        grade("Adamski Piotr", "celujący");
        window().openSet().setModified(false);
        dialogs.clearRequests();
    }

    // Chooses the student's class II certificate, types the grade and presses OK, which saves it
    // into the working copy.
    void grade(const QString& student, const QString& value)
    {
        click(documentNode(student, kClassII));
        editSelectedDocument([&](DocumentForm& certificate, QDialog& dialog) {
            certificate.setText(kGrade, value);
            Press(dialog, "OK");
        });
    }

    // Reads the tables from the file, then the tree, then the fields that the dialog and every
    // form would give a save, and last runs the print command; each call of seen therefore also
    // prints once.
    Seen seen()
    {
        Seen now;
        now.adamskiRows = RowLines(storedRows(workingCopy(), "PESEL111"));
        now.borekRows = RowLines(storedRows(workingCopy(), "PESEL222"));
        for (const QString& root : rootTexts())
            now.tree.push_back(root.toStdString());
        std::vector<FieldRecord> shown;
        FDaneUcznia->CollectFields(shown);
        FormRegistry::instance().collectAll(shown);
        now.shown = RowLines(shown);
        // The print window's modal is rejected at once, and the pages are read afterwards from the
        // print state that the command left.
        dialogs.answerModal([](QDialog& dialog) { dialog.reject(); });
        window().DrukujToolButtonClick();
        // Pages are numbered from 1, so a text that moved to another page counts as a difference.
        int number = 0;
        for (const PageImage& page : window().printState().pages()) {
            ++number;
            for (const PageItem& item : page.items())
                if (const auto* run = std::get_if<TextRun>(&item))
                    now.printed.push_back("page " + std::to_string(number) + ": " +
                                          run->text.toStdString());
        }
        return now;
    }

    PrintRecord printRecord;
};

// Describes one cancelled-dialog scenario, including the main-window command, held as a
// member-function pointer, that opens the dialog.
struct CancelCase {
    const char* name;
    void (TFGlowna::*command)();
    // The person's work in the dialog, ending in its cancelling.
    void (*inDialog)(QDialog&);
    // Messages answered meanwhile.
    std::vector<Answer> answers;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelledDialogCase : public CancelledStudentDialogTest,
                            public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledDialogCase, NextFormOkLeavesEverythingAsBefore)
{
    const CancelCase& c = GetParam();
    // Choosing Adamski's document makes the forms hold Adamski, the student that the later form OK
    // saves.
    click(documentNode("Adamski Piotr", kClassII));
    const Seen before = seen();
    ASSERT_EQ(before.tree, (Lines{"Adamski Piotr", "Borek Anna"}));
    // The baseline print must show Adamski, so a later print that lost him counts as a difference
    // and not as a match of two empty listings.
    ASSERT_TRUE(std::ranges::any_of(before.printed, [](const std::string& line) {
        return line.find("Piotr Adamski") != std::string::npos;
    }));

    // The modal answer and the message answers are queued before the command, which uses them up
    // in order.
    dialogs.answerModal([&](QDialog& dialog) { c.inDialog(dialog); });
    for (Answer answer : c.answers)
        dialogs.answerMessage(answer);
    (window().*c.command)();
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    // After adding, the tree is read again with nothing chosen, so Adamski's document is chosen
    // again before the form opens; only the edit command is compared right after the dialog.
    if (c.command == &TFGlowna::DodajUczniaToolButtonClick) {
        // The tree was read again, with nothing chosen.
        EXPECT_TRUE(window().SelectedNodeText(0).isEmpty());
        click(documentNode("Adamski Piotr", kClassII));
    } else {
        SCOPED_TRACE("printed right after the dialog");
        ExpectSame(before, seen());
    }
    // This OK changes nothing: it is the save that must not pick up what the cancelled dialog
    // held.
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });

    ExpectSame(before, seen());
    // Nothing saved differs from before, so the set must stay unmodified.
    EXPECT_FALSE(window().openSet().modified());
}

INSTANTIATE_TEST_SUITE_P(
    , CancelledDialogCase,
    ::testing::Values(CancelCase{"AnotherStudentsPeselOverwriteRefused",
                                 &TFGlowna::EdytujDaneUczniaToolButtonClick,
                                 [](QDialog& dialog) {
                                     // 222 is Borek's PESEL, so OK asks whether to overwrite his
                                     // data; the answer is No and the dialog stays open.
                                     SetPesel("222");
                                     Press(dialog, "OK");
                                     ASSERT_TRUE(dialog.isVisible());
                                     Press(dialog, "Anuluj");
                                 },
                                 {Answer::No}},
                      CancelCase{"SurnameTyped",
                                 &TFGlowna::EdytujDaneUczniaToolButtonClick,
                                 [](QDialog& dialog) {
                                     SetSurname("Zmieniony");
                                     Press(dialog, "Anuluj");
                                 },
                                 {}},
                      CancelCase{"SurnameTypedAndEscPressed",
                                 &TFGlowna::EdytujDaneUczniaToolButtonClick,
                                 [](QDialog& dialog) {
                                     SetSurname("Zmieniony");
                                     // Esc is sent as a real key event, so Qt's dialog rejects as
                                     // if the user had pressed it.
                                     QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape,
                                                      Qt::NoModifier);
                                     QApplication::sendEvent(&dialog, &escape);
                                 },
                                 {}},
                      // The failed save gave the forms the typed surname; the cancel takes it back.
                      CancelCase{"SurnameTypedSaveFailed",
                                 &TFGlowna::EdytujDaneUczniaToolButtonClick,
                                 [](QDialog& dialog) {
                                     SetSurname("Zmieniony");
                                     // With the working copy held, OK's save fails; its message
                                     // takes the queued Ok answer and the dialog stays open.
                                     WorkingCopyHeld held;
                                     Press(dialog, "OK");
                                     held.release();
                                     ASSERT_TRUE(dialog.isVisible());
                                     Press(dialog, "Anuluj");
                                 },
                                 {Answer::Ok}},
                      CancelCase{"NewStudentWithAnotherStudentsPesel",
                                 &TFGlowna::DodajUczniaToolButtonClick,
                                 [](QDialog& dialog) {
                                     // This new student has Borek's PESEL: the overwrite question
                                     // is answered No, so the dialog stays open for the cancel.
                                     FillStudentDialog({"Cichy", "Jan", "222"});
                                     Press(dialog, "OK");
                                     ASSERT_TRUE(dialog.isVisible());
                                     Press(dialog, "Anuluj");
                                 },
                                 {Answer::No}}),
    [](const ::testing::TestParamInfo<CancelCase>& param) {
        // Each instance is named after its case, so every case name must stay a valid test name.
        return std::string(param.param.name);
    });

// Whatever PESEL the dialog shows, a form's "OK" rewrites the table of the student the
// forms hold and no other.
TEST_F(CancelledStudentDialogTest, FormOkNeverTakesItsTableFromTheDialog)
{
    // Adamski's forms are chosen while the dialog's PESEL field is set to Borek's number.
    click(documentNode("Adamski Piotr", kClassII));
    const Lines borek = RowLines(storedRows(workingCopy(), "PESEL222"));
    SetPesel("222");
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });

    // Borek's rows must be unchanged, line by line.
    EXPECT_EQ(Difference(borek, RowLines(storedRows(workingCopy(), "PESEL222"))), "");
    EXPECT_EQ(rootTexts().join(", ").toStdString(), "Adamski Piotr, Borek Anna");
}
