// Another login's program opens a shared file beside which this user's cut-off save left its
// copy, answers "Tak" to the question about it, and is killed on entering each system call
// with which it changes a file (tests/kill/KillHarness.h), one kill a run: the note's creation,
// its mode, its bytes and its sync included. After each kill the owner's start either asks
// about the copy, which is then still there, or tells once that the other login removed it:
// the copy is never gone untold, the next start says nothing, and no note is left.
#include "tests/main/WorkflowTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "main/Glowna.h"
#include "store/Folders.h"
#include "store/Logins.h"
#include "store/LeftCopyQuestions.h"
#include "store/RemovedCopyNotes.h"
#include "store/SavesUnderWay.h"
#include "tests/kill/KillHarness.h"
#include "tests/support/LeftCopies.h"

namespace fs = std::filesystem;

namespace {

// The owner's answers: "Nie" to the copy, as Enter gives; what was asked and told.
class Owner : public LeftCopyQuestions {
public:
    void tellIncomplete(const std::string&, const std::vector<std::string>& copies) override
    {
        for (const std::string& copy : copies)
            told.push_back("incomplete " + copy);
    }
    bool removeWholeCopy(const std::string&, const LeftCopy& copy, const std::string&) override
    {
        told.push_back("asked " + copy.path);
        return false;
    }
    void tellNotKept(const std::string& copy, const std::string&, int) override
    {
        told.push_back("not kept " + copy);
    }
    void tellKeptByAnother(const std::string&, const std::vector<std::string>&) override
    {
        told.push_back("kept by another");
    }
    void tellRemovedByAnother(const std::string&, const std::string& copy,
                              const std::string& login) override
    {
        told.push_back("removed by " + login + " " + copy);
    }
    void tellRecordedWithoutFolder(const std::vector<std::string>&) override
    {
        told.push_back("without folder");
    }

    std::vector<std::string> told;
};

class KillRemovedCopy : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string&) { playOtherLogin(); });
    }

    // The other login's program: "Tak" to the question about the copy as it opens the file.
    void playOtherLogin()
    {
        SetDataFolderOverride(otherDataFolder);
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        ReadyForTheCommand();
        dialogs.answerMessage(Answer::Yes);
        window().openCertificatesFile(QString::fromStdString(file));
        EndProgram(0);
    }

    // The shared file, owned by the other login, and beside it the copy this user's save
    // left, recorded in this user's data folder; the other login's data folder. The copy.
    std::string prepare()
    {
        fs::remove_all(shared);
        fs::create_directories(shared);
        fs::permissions(shared, fs::perms::all);
        StudentsFile(file, 1);
        const std::string newer = folders.root() + "/nowsza.sqvlm";
        StudentsFile(newer, 2);
        const std::string copy = LeaveCopy(newer, file);
        EXPECT_EQ(::lchown(file.c_str(), otherUser.uid, otherUser.gid), 0);
        EXPECT_EQ(RecordSaveStarting(file), 0);
        fs::create_directories(otherDataFolder);
        EXPECT_EQ(::lchown(otherDataFolder.c_str(), otherUser.uid, otherUser.gid), 0);
        fs::permissions(folders.root(), fs::perms::all);
        return copy;
    }

    // The other login's open killed on entering its `killAt`-th file-changing call (0:
    // never); then what the owner's start is asked and told, checked. The call killed at, ""
    // when the open ended; its calls in `calls`.
    std::string killedAt(int killAt, std::vector<ChangingCall>& calls)
    {
        const std::string copy = prepare();
        const std::string bytes = ReadFile(copy);
        std::string call;
        {
            ProgramUnderTest program(folders, "other", Traced::Yes, otherUser);
            const TracedRun run = program.runKilledAt(killAt);
            calls = run.calls;
            if (run.killed)
                call = calls.back().name;
            else
                EXPECT_EQ(run.exitCode, 0) << "the other login's open did not end well";
        }
        const std::string where = "killed at call " + std::to_string(killAt) + " (" + call + ")";
        Owner start;
        EXPECT_EQ(OfferCopiesOfRecordedSaves(start), 0);
        const bool copyThere = start.told == std::vector<std::string>{"asked " + copy};
        const bool removalTold =
            start.told ==
            std::vector<std::string>{"removed by " + LoginNameOf(otherUser.uid) + " " + copy};
        EXPECT_TRUE(copyThere || removalTold) << where << ": " << Told(start);
        if (copyThere) {
            EXPECT_EQ(ReadFile(KeptCopiesOf(file, 0).at(0)), bytes) << where;
        }
        Owner again;
        EXPECT_EQ(OfferCopiesOfRecordedSaves(again), 0);
        EXPECT_TRUE(again.told.empty()) << where << ": " << Told(again);
        // Told, the note went; kept, the copy took it with it, whole or cut off.
        for (const auto& entry : fs::directory_iterator(shared))
            EXPECT_FALSE(entry.path().filename().string().starts_with(kRemovedCopyNotePrefix))
                << where << ": " << entry.path();
        ++outcomes[copyThere ? "asked" : "told"];
        return call;
    }

    static std::string Told(const Owner& owner)
    {
        std::string text;
        for (const std::string& line : owner.told)
            text += line + "; ";
        return text.empty() ? "nothing" : text;
    }

    std::string shared = folders.root() + "/wspolny";
    std::string file = shared + "/klasa 4b.sqvlm";
    std::string otherDataFolder = folders.root() + "/dane innego";
    // The other login: a superuser's test plays it as "nobody".
    const Login otherUser = SystemLogin("nobody");
    std::map<std::string, int> outcomes;
};

}  // namespace

TEST_F(KillRemovedCopy, AtEachSystemCallTheOwnerIsAskedOrToldOnce)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    if (::geteuid() != 0)
        GTEST_SKIP() << "another login is played by a superuser's test";
    std::vector<ChangingCall> calls;
    EXPECT_EQ(killedAt(0, calls), "");
    EXPECT_EQ(outcomes["told"], 1);
    ASSERT_GT(calls.size(), 3u);
    // The note is made readable to the copy's owner before its bytes go in.
    const auto noteCall = [&calls](const std::string& name) {
        return std::find_if(calls.begin(), calls.end(), [&name](const ChangingCall& call) {
            return call.name == name &&
                   call.path.find(std::string("/") + kRemovedCopyNotePrefix) != std::string::npos;
        });
    };
    ASSERT_NE(noteCall("fchmod"), calls.end());
    EXPECT_LT(noteCall("fchmod"), noteCall("write"));
    for (int k = 1; k <= int(calls.size()) && !HasFailure(); ++k) {
        std::vector<ChangingCall> seen;
        killedAt(k, seen);
    }
    std::cout << calls.size() << " kill points: asked " << outcomes["asked"] << ", told "
              << outcomes["told"] << "\n"
              << std::flush;
    // Killed at the removal itself, the note is whole and the copy still there.
    EXPECT_GT(outcomes["asked"], 0);
}
