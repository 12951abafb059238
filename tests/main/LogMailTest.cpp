// "Wyślij plik z logami" against a stand-in "xdg-email" first on PATH: the click hands the
// log over without waiting, and the mail program's answer is heard whenever it comes.
#include "tests/main/MainTestSupport.h"

#include <QAction>
#include <QTest>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "main/Glowna.h"
#include "main/Logi.h"
#include "main/MakerAddresses.h"
#include "platform/Button.h"
#include "tests/support/RecordingOsServices.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any answer the program owes; the waits end as soon as it comes.
constexpr int kAnswerBoundMs = 60000;

class LogMailTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start());
        fs::create_directory(bin());
        setenv("PATH", (bin() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

    std::string bin() const { return folders.root() + "/bin"; }
    std::string note(const char* name) const { return folders.root() + "/" + name; }

    // The stand-in notes its arguments and its process id, sleeps `seconds`, notes its end
    // in "ended" and then runs `end` ("exit 3", or a signal to itself).
    void writeStandIn(int seconds, const std::string& end) const
    {
        const std::string script = bin() + "/xdg-email";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << note("arguments")
                              << "'\necho $$ > '" << note("pid.part") << "'\nmv '"
                              << note("pid.part") << "' '" << note("pid") << "'\nsleep " << seconds
                              << "\n: > '" << note("ended") << "'\n"
                              << end << "\n";
        ::chmod(script.c_str(), 0755);
    }

    // True once the stand-in's process is gone and reaped: a zombie still has its entry.
    bool standInReaped() const
    {
        std::string pid;
        std::ifstream(note("pid")) >> pid;
        return !pid.empty() && !fs::exists("/proc/" + pid);
    }

    // Shows the log viewer from the menu, clicks "Wyślij plik z logami" in it and closes it
    // again; true when the click came back before the stand-in ended. `failing`: the failure
    // message is answered when it comes.
    bool sendFromTheLogViewer(bool failing)
    {
        bool returnedBeforeTheEnd = false;
        dialogs.answerModal([&](QDialog&) {
            FLogi->BitBtn2->click();
            returnedBeforeTheEnd = !fs::exists(note("ended"));
        });
        if (failing)
            dialogs.answerMessage(Answer::Ok);
        window().action("Logiprogramu1")->trigger();
        return returnedBeforeTheEnd;
    }

private:
    std::string oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
};

}  // namespace

TEST_F(LogMailTest, TheClickReturnsAtOnceAndALateAnswerIsHeard)
{
    const struct {
        const char* what;
        int seconds;
        const char* end;
        bool failed;
    } cases[] = {
        {"no mail program set up", 6, "exit 3", true},
        {"the mail program took the message", 2, "exit 0", false},
        {"killed", 0, "kill -KILL $$", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"arguments", "pid", "ended"})
            fs::remove(note(name));
        dialogs.clearRequests();
        writeStandIn(c.seconds, c.end);

        const bool returnedAtOnce = sendFromTheLogViewer(c.failed);
        if (c.seconds > 0) {
            EXPECT_TRUE(returnedAtOnce);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return standInReaped(); }, kAnswerBoundMs));
        if (c.failed) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, "Błąd podczas próby wysłania maila");
            EXPECT_EQ(messages()[0].caption, "Błąd");
            EXPECT_EQ(messages()[0].icon, MsgIcon::Error);
        } else {
            EXPECT_TRUE(messages().empty());
        }
        std::string arguments;
        std::ifstream in(note("arguments"));
        arguments.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(arguments, "--utf8\n--subject\nLogi\n--body\nLogi programu Tovrix-Kalenor\n"
                             "--attach\n" +
                                 folders.dataFile("logs.sqdb") + "\n" +
                                 SupportMailAddress().toStdString() + "\n");
    }
}

TEST_F(LogMailTest, AMissingXdgEmailIsAFailure)
{
    setenv("PATH", (folders.root() + "/nowhere").c_str(), 1);
    sendFromTheLogViewer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().empty(); }, kAnswerBoundMs));
    EXPECT_EQ(messages()[0].text, "Błąd podczas próby wysłania maila");
}

// The program ends, its windows with it, while xdg-email still runs: nothing is told, and
// xdg-email is reaped when it ends.
TEST_F(LogMailTest, AWindowGoneBeforeTheAnswerLeavesNoZombie)
{
    writeStandIn(2, "exit 3");
    {
        TFLogi logs(window().errorStream());
        logs.BitBtn2->click();
        EXPECT_FALSE(fs::exists(note("ended")));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return standInReaped(); }, kAnswerBoundMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().empty());
}

// A double click, a click more and the handler run once more, all before the mail program
// answers: one hand-over, and the button says it is under way. Its answer brings at most one
// message, and the button back for the next hand-over.
TEST_F(LogMailTest, OneHandOverAtATime)
{
    RecordingOsServices os;
    const struct {
        const char* what;
        bool taken;
        std::size_t messages;
    } answers[] = {{"failed", false, 1}, {"taken", true, 0}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        os.mails.clear();
        dialogs.clearRequests();
        dialogs.answerModal([&](QDialog&) {
            QTest::mouseDClick(FLogi->BitBtn2, Qt::LeftButton);
            QTest::mouseClick(FLogi->BitBtn2, Qt::LeftButton);
            FLogi->BitBtn2Click();
            EXPECT_FALSE(FLogi->BitBtn2->isEnabled());
            EXPECT_EQ(FLogi->BitBtn2->text(), "Przekazywanie do programu pocztowego…");
        });
        window().action("Logiprogramu1")->trigger();
        ASSERT_EQ(os.mails.size(), 1u);
        if (!a.taken)
            dialogs.answerMessage(Answer::Ok);
        os.mails[0].answered(a.taken);
        ASSERT_EQ(messages().size(), a.messages);
        if (a.messages > 0) {
            EXPECT_EQ(messages()[0].text, "Błąd podczas próby wysłania maila");
        }
        EXPECT_TRUE(FLogi->BitBtn2->isEnabled());
        EXPECT_EQ(FLogi->BitBtn2->text(), "Wyślij plik z logami");
    }
}
