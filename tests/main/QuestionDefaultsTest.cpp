// The button Enter presses in each question the program asks: "Nie" wherever "Tak" deletes
// or overwrites stored data, and such a question names what it destroys and whose it is;
// its "Nie" changes nothing. The question about another login's left copy is asked in
// LeftCopyOwnersTest.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <fstream>
#include <functional>

#include "main/Glowna.h"
#include "render/CalibrationWindow.h"
#include "render/DrukujWindow.h"
#include "tests/print/RecordingPrint.h"

namespace {

// A command that asks one question; `ask` scripts the answers, "Nie" to the question.
struct Question {
    // Label passed to SCOPED_TRACE, so a failing expectation names the question it came from.
    const char* what;
    // Must queue every answer, "Nie" included, before it triggers the command, because the dialog
    // stub hands out queued answers in order as the program asks.
    std::function<void()> ask;
    QString text;  // how the question begins
    Answer defaultButton;
    // Only the save-changes question overrides this, as it also offers "Anuluj".
    MsgButtons buttons = MsgButtons::YesNo;
};

}  // namespace

class QuestionDefaultsTest : public WorkflowTest {};

TEST_F(QuestionDefaultsTest, EnterAnswersNieWhereTakDestroysData)
{
    addStudent({"Adamski", "Piotr", "111"});
    addStudent({"Borek", "Anna", "222", "kobieta"});
    const std::string existing = folders.root() + "/szkola.sqvlm";
    // A file with known bytes, so "Zapisz jako" onto it can be checked afterwards to have left it
    // untouched.
    std::ofstream(existing, std::ios::binary) << "poprzedni plik";
    // Both students' stored rows in the working copy; compared after each question to show that
    // "Nie" deleted and overwrote nothing.
    const auto tables = [] {
        return std::vector{storedRows(workingCopy(), "PESEL111"),
                           storedRows(workingCopy(), "PESEL222")};
    };
    const auto tablesBefore = tables();
    // Without this, an empty table for Adamski would make the later comparison prove nothing.
    ASSERT_FALSE(tablesBefore[0].empty());
    // Taken before the commands run, so the modal callback presses reset on the same calibration
    // window the menu command shows.
    TFKalibracja& calibration = ProgramCalibrationWindow();
    PrintRecord record;
    PrintWindowRecordingInto(record);
    // Selects Adamski's certificate and opens the print window; `act` presses a button whose
    // question gets the queued "Nie", then `reject` closes the window.
    const auto inPrintWindow = [this](std::function<void(TFDrukuj&)> act) {
        click(documentNode("Adamski Piotr", "ART-II/205/3 świad. klasa II"));
        dialogs
            .answerModal([act](QDialog& dialog) {
                act(static_cast<TFDrukuj&>(dialog));
                dialog.reject();
            })
            .answerMessage(Answer::No);
        window().DrukujToolButtonClick();
    };

    // The student dialog given Adamski's PESEL: "OK", "Nie" to the question, "Anuluj".
    const auto givenPeselInUse = [this] {
        dialogs
            .answerModal([](QDialog& dialog) {
                FillStudentDialog({"Borek", "Anna", "111", "kobieta"});
                Press(dialog, "OK");
                Press(dialog, "Anuluj");
            })
            .answerMessage(Answer::No);
    };
    // Shared beginning of both PESEL questions; the added student's question ends with data
    // replaced, the edited one's with data removed from the file.
    const QString peselInUse =
        "Uczeń o tym numerze PESEL już istnieje, czy chcesz nadpisać dane tego ucznia ?\nAdamski "
        "Piotr: wszystkie dane i dokumenty tego ucznia (świadectwa, strony arkusza ocen) zostaną ";

    const Question questions[] = {
        {"delete a student",
         [&] {
             click(studentNode("Adamski Piotr"));
             dialogs.answerMessage(Answer::No);
             window().UsunUczniaToolButtonClick();
         },
         "Czy na pewno chcesz skasować dane ucznia: \nAdamski Piotr", Answer::No},
        {"a new student under a PESEL in use",
         [&] {
             givenPeselInUse();
             window().DodajUczniaToolButtonClick();
         },
         peselInUse + "zastąpione danymi z tego okna, a wpisy w dokumentach usunięte.", Answer::No},
        {"an edited student given a PESEL in use",
         [&] {
             click(studentNode("Borek Anna"));
             givenPeselInUse();
             window().EdytujDaneUczniaToolButtonClick();
         },
         peselInUse + "usunięte z pliku.", Answer::No},
        {"save as over a file",
         [&] {
             dialogs.answerSaveFile(QString::fromStdString(existing)).answerMessage(Answer::No);
             window().Zapiszjako1Click();
         },
         ReplaceQuestionText(existing), Answer::No},
        {"factory calibration",
         [&] {
             dialogs
                 .answerModal(
                     [&calibration](QDialog&) { calibration.PrzywrocUstawieniaButtonClick(); })
                 .answerMessage(Answer::No);
             window().Formatowaniewiadectwapodstawowe1Click();
         },
         "Czy na pewno chcesz przywrócić oryginalne ustawienia ?", Answer::No},
        {"factory margins", [&] { inPrintWindow([](TFDrukuj& w) { w.ResetButtonClick(); }); },
         "Czy na pewno chcesz przywrócić oryginalne ustawienia ?", Answer::No},
        {"delete a margin set",
         [&] { inPrintWindow([](TFDrukuj& w) { w.DeleteSettingsButtonClick(); }); },
         "Czy na pewno chcesz skasować ustawienia: ", Answer::No},
        // Here "Tak" keeps the work: it saves it.
        {"unsaved changes before opening a file",
         [&] {
             // Forced so the question is asked at all; "Nie" gives up the save and the cancelled
             // file choice leaves the open set in place.
             window().openSet().setModified(true);
             dialogs.answerMessage(Answer::No).answerOpenFile(std::nullopt);
             window().OtworzPlikToolButtonClick();
         },
         "Czy chcesz zapisać zmiany ?", Answer::Yes, MsgButtons::YesNoCancel},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.what);
        dialogs.clearRequests();
        q.ask();
        // ASSERT rather than EXPECT, because the next lines read messages()[0].
        ASSERT_FALSE(messages().empty());
        // Compared by prefix, as some questions go on with a name, e.g. the margin set's.
        EXPECT_TRUE(messages()[0].text.startsWith(q.text)) << messages()[0].text.toStdString();
        EXPECT_EQ(messages()[0].buttons, q.buttons);
        EXPECT_EQ(messages()[0].defaultButton, q.defaultButton);
        // Every "Nie" kept what it was asked about.
        EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Borek Anna"}));
        EXPECT_EQ(tables(), tablesBefore);
        EXPECT_EQ(ReadFile(existing), "poprzedni plik");
    }
}
