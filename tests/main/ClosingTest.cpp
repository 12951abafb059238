// The questions asked when the main window closes, and what keeps it open.
#include "tests/main/MainTestSupport.h"

#include <QAction>
#include <QTimer>

#include <filesystem>

#include "main/Glowna.h"
#include "platform/Application.h"
#include "store/CertFile.h"

namespace fs = std::filesystem;

namespace {

// These are the exact texts of the two questions; expectQuestions compares whole texts, not
// beginnings.
const QString kSaveQuestion = "Czy chcesz zapisać zmiany ?";
const QString kQuitQuestion = "Czy na pewno chcesz zakończyć pracę ?";

}  // namespace

class ClosingTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Stops at the first failing step; the empty table under PESEL1 makes the working copy a
        // file that a save accepts.
        ASSERT_TRUE(start());
        // A working copy with one student's empty table: a save checks it is a sound file.
        ErrorStream es;
        ASSERT_EQ(iFunCheckIsStudentExists(es, workingCopy(), "PESEL1", true), 0) << es.str();
        ASSERT_TRUE(bFunSaveCertData(es, workingCopy(), "PESEL1", {})) << es.str();
    }
    std::string workingCopy() const { return folders.dataFile("data_tmp.sqtmp"); }

    // The counts must match before the texts are compared pair by pair, so an extra or missing
    // question fails the assertion.
    void expectQuestions(const std::vector<QString>& texts)
    {
        const auto shown = messages();
        ASSERT_EQ(shown.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(shown[i].text, texts[i]) << i;
    }
};

// No to saving leads on to the quit question; No there keeps the window open, so close returns
// false and the change stays.
TEST_F(ClosingTest, ModifiedWithNoAndNoKeepsTheWindowAndTheChanges)
{
    window().openSet().setModified(true);
    dialogs.answerMessage(Answer::No).answerMessage(Answer::No);
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().openSet().modified());
    expectQuestions({kSaveQuestion, kQuitQuestion});
    const auto shown = messages();
    EXPECT_EQ(shown[0].caption, "");
    EXPECT_EQ(shown[0].icon, MsgIcon::None);
    EXPECT_EQ(shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(shown[1].caption, "Koniec");
    EXPECT_EQ(shown[1].icon, MsgIcon::Question);
    EXPECT_EQ(shown[1].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(fs::exists(workingCopy()));
}

// Without a change the save question is skipped; Yes to quitting ends the work and removes the
// working copy.
TEST_F(ClosingTest, UnmodifiedAsksOnlyWhetherToQuitAndYesDeletesTheWorkingCopy)
{
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(window().close());
    expectQuestions({kQuitQuestion});
    EXPECT_FALSE(fs::exists(workingCopy()));
}

// A null answer cancels the save-file dialog: the window stays open and the quit question is never
// reached.
TEST_F(ClosingTest, CancelledSaveKeepsTheWindowOpenWithoutTheQuitQuestion)
{
    window().openSet().setModified(true);
    dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt);
    EXPECT_FALSE(window().close());
    expectQuestions({kSaveQuestion});
    EXPECT_TRUE(window().openSet().modified());
    EXPECT_TRUE(fs::exists(workingCopy()));
}

TEST_F(ClosingTest, FailedSaveKeepsTheWindowOpenWithoutTheQuitQuestion)
{
    window().openSet().setModified(true);
    // The folders under root do not exist, so copying fails with code 2 and the error message
    // takes the Ok answer.
    const std::string target = folders.root() + "/brak/katalogu/a.sqvlm";
    dialogs.answerMessage(Answer::Yes)
        .answerSaveFile(QString::fromStdString(target))
        .answerMessage(Answer::Ok);
    EXPECT_FALSE(window().close());
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "Błąd");
    EXPECT_TRUE(shown[1].text.startsWith("Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas "
                                         "próby kopiowania pliku\nz\n"));
    EXPECT_TRUE(shown[1].text.endsWith(
        "\nKod błędu: 2 (plik lub folder nie istnieje)\n\nDane nie zostały zapisane."));
    EXPECT_TRUE(window().openSet().modified());
    EXPECT_TRUE(fs::exists(workingCopy()));
}

TEST_F(ClosingTest, SuccessfulSaveIsFollowedByTheQuitQuestion)
{
    window().openSet().setModified(true);
    // The chosen name has no extension; the save adds .sqvlm and the saved file equals the working
    // copy byte for byte, while No to quitting still keeps the window open.
    const std::string target = folders.root() + "/szkola";
    dialogs.answerMessage(Answer::Yes)
        .answerSaveFile(QString::fromStdString(target))
        .answerMessage(Answer::No);
    EXPECT_FALSE(window().close());
    expectQuestions({kSaveQuestion, kQuitQuestion});
    EXPECT_FALSE(window().openSet().modified());
    EXPECT_EQ(window().currentPath().toStdString(), target + ".sqvlm");
    EXPECT_TRUE(ReadFile(target + ".sqvlm") == ReadFile(workingCopy()));
}

TEST_F(ClosingTest, MenuKoniecAlwaysAsksEvenAfterClosingWasSet)
{
    // Triggering the menu's Koniec asks the quit question even when closing was set, and answering
    // No clears closing.
    window().setClosing(true);
    dialogs.answerMessage(Answer::No);
    window().action("Koniec1")->trigger();
    expectQuestions({kQuitQuestion});
    EXPECT_FALSE(window().closing());
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ClosingTest, ClosingSetAsksNothingAndDeletesTheWorkingCopy)
{
    // With closing set, close asks nothing even though the set is modified, and the working copy
    // is removed.
    window().setClosing(true);
    window().openSet().setModified(true);
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(fs::exists(workingCopy()));
}

TEST_F(ClosingTest, KoniecWithYesEndsTheMessageLoop)
{
    dialogs.answerMessage(Answer::Yes);
    // The trigger is posted so that it runs inside the message loop; Yes there ends the loop,
    // which returns 0.
    QTimer::singleShot(0, &window(), [this] { window().action("Koniec1")->trigger(); });
    EXPECT_EQ(Application::instance()->runMessageLoop(), 0);
    expectQuestions({kQuitQuestion});
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(fs::exists(workingCopy()));
}
