// A student whose load failed leaves the forms holding the student loaded before, while
// the tree shows him chosen. The commands that save (the student dialog, a form's "OK")
// then load the chosen student first, or refuse: the held student's data never go into
// the chosen one's place, and the chosen one's table is never dropped.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <optional>

#include "forms/DocumentForm.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"

namespace {

// Prefix of the message a failed student load shows; the tests compare only this start, because
// more text follows the two line breaks.
const QString kLoadFailed = "Błąd podczas próby wczytania danych.\n\n";
// The whole warning a refused command must show, with the chosen student's name in it; compared in
// full, icon included.
const QString kRefused = "Dane ucznia:\nBorek Anna\nnie zostały wczytane, więc nie można ich teraz "
                         "edytować, zapisać ani wydrukować.";

}  // namespace

// Two students, with Adamski loaded first, so that a failed load of Borek leaves Adamski held.
// Both tables are snapshotted so each test can prove that a table was left as it was.
class HeldStudentTest : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        addStudent({"Adamski", "Piotr", "111"});
        addStudent({"Borek", "Anna", "222", "kobieta"});
        // Loading Adamski here makes him the student the forms keep once Borek's load fails.
        click(studentNode("Adamski Piotr"));
        // Snapshots taken before any test action; later checks compare the stored rows with them
        // to show that nothing was written into the wrong table.
        adamski = storedRows(workingCopy(), "PESEL111");
        borek = storedRows(workingCopy(), "PESEL222");
        // Forgets what setup asked, so that messages() in each test counts only what that test
        // caused.
        dialogs.clearRequests();
    }
    void TearDown() override
    {
        // Releasing the hold before the base teardown; reset on an empty optional does nothing, so
        // tests that already unlocked pass through.
        unlock();
        WorkflowTest::TearDown();
    }

    // Holding the working copy is what makes the next load fail, as the helper below asserts;
    // emplace on an engaged optional would destroy the old holder first.
    void lock() { locker.emplace(); }
    void unlock() { locker.reset(); }
    // Borek's node (or one of his documents) clicked while his load fails: the forms keep
    // Adamski.
    void chooseBorekWhoseLoadFails(const QString& label = QString())
    {
        lock();
        // The failed load shows exactly one message, answered here in advance.
        dialogs.answerMessage(Answer::Ok);
        click(label.isEmpty() ? studentNode("Borek Anna") : documentNode("Borek Anna", label));
        ASSERT_EQ(messages().size(), 1u);
        ASSERT_TRUE(messages()[0].text.startsWith(kLoadFailed));
        // The mismatch every test starts from: the forms still show Adamski while the tree's
        // selection is Borek.
        ASSERT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT"), "Adamski");
        ASSERT_EQ(window().SelectedNodeText(1), "Borek Anna");
    }

    // Engaged only while the working copy is held; TearDown always empties it.
    std::optional<WorkingCopyHeld> locker;
    std::vector<FieldRecord> adamski;
    std::vector<FieldRecord> borek;
};

TEST_F(HeldStudentTest, StudentDialogAfterAFailedLoadShowsAndSavesTheChosenStudent)
{
    chooseBorekWhoseLoadFails();
    // Released before the command, so the command's own load of Borek can succeed.
    unlock();
    QString shown;
    // Runs while the dialog is shown: it records the surname on display, changes one field and
    // confirms.
    dialogs.answerModal([&](QDialog& dialog) {
        shown = FDaneUcznia->fieldText("Nazwisko_DATA_EDIT");
        FDaneUcznia->fields().setText(u"NrDziennika_DATA_EDIT", "7");
        Press(dialog, "OK");
    });
    window().EdytujDaneUczniaToolButtonClick();

    EXPECT_EQ(shown, "Borek");
    EXPECT_EQ(messages().size(), 1u);  // the failed load's, nothing asked
    // Adamski's table is equal to its snapshot, so the held student's data went nowhere.
    EXPECT_EQ(storedRows(workingCopy(), "PESEL111"), adamski);
    const std::vector<FieldRecord> saved = storedRows(workingCopy(), "PESEL222");
    // Same row count as before, and row 7 still holds Borek's surname in CP1250 hex, so the saved
    // data were Borek's.
    ASSERT_EQ(saved.size(), borek.size());
    EXPECT_EQ(saved[7].comp_name, "Nazwisko_DATA_EDIT");
    EXPECT_EQ(saved[7].value, Cp1250Hex("Borek"));
    // Both students are still listed, so no table was dropped.
    EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Borek Anna"}));
}

TEST_F(HeldStudentTest, FormOkAfterAFailedLoadSavesTheChosenStudent)
{
    // The failure comes from one of Borek's document nodes, so the form edited afterwards is his.
    chooseBorekWhoseLoadFails(kClassII);
    unlock();
    QString nameShown;
    editSelectedDocument([&](DocumentForm& certificate, QDialog& dialog) {
        nameShown = certificate.text(u"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");
        certificate.setText(kGrade, "celujący");
        Press(dialog, "OK");
    });

    EXPECT_EQ(nameShown, "Anna Borek");
    EXPECT_EQ(storedRows(workingCopy(), "PESEL111"), adamski);
    // Searches all of Borek's rows for the grade with its new value, without assuming a row
    // position.
    bool graded = false;
    for (const FieldRecord& row : storedRows(workingCopy(), "PESEL222"))
        graded =
            graded || (row.comp_name == kGrade.toStdString() && row.value == Cp1250Hex("celujący"));
    EXPECT_TRUE(graded);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(HeldStudentTest, CommandsThatSaveOrPrintRefuseWhileTheChosenStudentCannotBeLoaded)
{
    // Member-function pointers let one loop body check each of the three commands the same way.
    const std::vector<std::pair<const char*, void (TFGlowna::*)()>> commands = {
        {"Edytuj dane ucznia", &TFGlowna::EdytujDaneUczniaToolButtonClick},
        {"Edytuj wybrane świadectwo", &TFGlowna::EdytujSwiadectwoToolButtonClick},
        {"Drukuj wybrane świadectwo", &TFGlowna::DrukujToolButtonClick},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Each pass repeats the failed choice. The hold stays engaged while the command runs, so
        // the command's own attempt to load Borek fails as well.
        chooseBorekWhoseLoadFails(kClassII);
        // One answer for the command's repeated load failure, one for the refusal that follows it.
        dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
        (window().*command)();
        unlock();

        // Message 0 is the choice's failure, 1 the command's retry and 2 the refusal.
        ASSERT_EQ(messages().size(), 3u);
        EXPECT_TRUE(messages()[1].text.startsWith(kLoadFailed));
        EXPECT_EQ(messages()[2].text, kRefused);
        EXPECT_EQ(messages()[2].icon, MsgIcon::Warning);
        // No modal window opened: the refusal comes before any dialog or form is shown.
        EXPECT_TRUE(dialogs.requestsOf(DialogKind::Modal).empty());
        EXPECT_EQ(storedRows(workingCopy(), "PESEL111"), adamski);
        EXPECT_EQ(storedRows(workingCopy(), "PESEL222"), borek);
        // Cleared so that the next pass counts from zero, as the helper's check of one message
        // requires.
        dialogs.clearRequests();
    }
}
