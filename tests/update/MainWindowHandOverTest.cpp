// The hand-over to the real main window: its Modified flag, its AktualizacjaTimer that
// opens the update window, and its closing without questions after "Zainstaluj".
#include "UpdateTestSupport.h"

#include "main/Glowna.h"
#include "main/UpdateCheckMainWindow.h"
#include "platform/Controls.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each test shows a real TFGlowna wired to the update check and handed the fixture's update
// window, with a working copy in the data folder and a served record of version 1, 2, 0.
class MainWindowHandOver : public UpdateTestBase {
protected:
    void SetUp() override
    {
        UpdateTestBase::SetUp();
        main = std::make_unique<TFGlowna>();
        ConnectUpdateCheck(*main);
        ProgramWindows windows;
        windows.update = window.get();
        main->useWindows(windows);
        main->show();
        // Whether this working copy still exists after the run shows whether the program's closing
        // removed it.
        std::ofstream(workingCopy(), std::ios::binary) << "kopia robocza";
        serveRecord(Record(1, 2, 0));
    }

    void TearDown() override
    {
        // The main window goes first because the base's TearDown destroys the update window that
        // main was handed a pointer to.
        main.reset();
        UpdateTestBase::TearDown();
    }

    std::string workingCopy() const { return folders.dataFile("data_tmp.sqtmp"); }

    // Agrees to the update and waits until the timer's update window has been closed.
    void agreeAndCloseTheWindow()
    {
        // The answers are scripted before runCheck, because the question and the modal showing
        // both arrive while it waits.
        dialogs.answerMessage(Answer::Yes);
        closeWindowAfterDownload();
        runCheck(false);
        ASSERT_TRUE(WaitUntil([&] { return windowsClosed == 1; }))
            << "the timer did not open the update window";
        EXPECT_FALSE(main->aktualizacjaTimer()->isEnabled());
    }

    std::unique_ptr<TFGlowna> main;
};

TEST_F(MainWindowHandOver, InstallClosesTheProgramWithoutQuestions)
{
    // The full 1050-byte body completes the download. The close button then reads Zainstaluj and
    // the program shuts down without asking to save, removing the working copy and opening the
    // installer.
    serveInstaller({.body = Payload(1050)});
    agreeAndCloseTheWindow();

    EXPECT_EQ(shown.closeCaption, "Zainstaluj");
    EXPECT_TRUE(main->closing());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(workingCopy())));
    EXPECT_EQ(dialogs.requestsOf(DialogKind::Message).size(), 1u) << "only the update question";
    EXPECT_EQ(opener.opened, QStringList{installerFile()});
}

TEST_F(MainWindowHandOver, FailedDownloadKeepsTheProgramRunning)
{
    // A length of 1050 is announced but only 500 bytes are sent, so the download fails: the button
    // reads Zamknij and the program, its working copy and the opener stay untouched.
    serveInstaller({.body = Payload(500), .announcedLength = 1050});
    agreeAndCloseTheWindow();

    EXPECT_EQ(shown.closeCaption, "Zamknij");
    EXPECT_FALSE(main->closing());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(workingCopy())));
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(MainWindowHandOver, UnsavedChangesLeaveTheTimerOff)
{
    // With unsaved changes, the Yes to the update is followed by a message captioned Zapisz dane,
    // answered Ok, and the timer stays off.
    main->openSet().setModified(true);
    dialogs.answerMessage(Answer::Yes).answerMessage(Answer::Ok);
    runCheck(false);

    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].caption, "Zapisz dane");
    EXPECT_FALSE(main->aktualizacjaTimer()->isEnabled());
    EXPECT_TRUE(main->isVisible());
}

}  // namespace
