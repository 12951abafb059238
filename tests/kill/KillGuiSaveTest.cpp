// "Zapisz" through the main window's command, in the started program run as a process of
// its own (tests/kill/KillHarness.h), killed with SIGKILL at each of the system calls with which it
// changes files (writes, syncs, renames, removals, links, truncations, files opened for writing),
// one kill a run, and again at random moments. The user's file lies beside SQLite's side files of
// another writer: commits only in its write-ahead log, or a write cut off with its hot journal.
// After each kill SQLite must read either the old set of students or the new one from what
// is on disk, with a sound integrity check: no student lost.
#include "tests/main/WorkflowTestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "tests/kill/KillHarness.h"
#include "tests/kill/SavesRecordCalls.h"
#include "tests/support/KillShare.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 20261211;
constexpr int kRandomKills = 100;

enum class Side { Log, HotJournal };

const char* NameOf(Side side)
{
    return side == Side::Log ? "committed -wal" : "hot -journal";
}

struct KillPoint {
    std::string call;     // the system call the child was killed at; "" when it ended
    std::string outcome;  // "old", "new" or "lost"
};

class KillGuiSave : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) { playProgram(role); });
        fs::create_directories(userFolder);
    }

    // The program under test. "save": the user's file opened through "Otwórz plik", a student
    // added; "Zapisz" then writes the new set. "open": a program that did not run the save
    // (another user's, with a data folder of its own) opens the file, answering the question
    // about a copy with "Nie" (preselected).
    void playProgram(const std::string& role)
    {
        if (role == "open") {
            fs::create_directories(otherDataFolder);
            SetDataFolderOverride(otherDataFolder);
        }
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        if (role == "save")
            playSave();
        else
            playOpenAfterTheKill();
    }

    void playSave()
    {
        open(user);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        ASSERT_EQ(window().currentPath().toStdString(), user);
        storeStudent({"Nowak", "Ola", "55555555555"});
        window().openSet().setModified(true);
        ReadyForTheCommand();
        EndProgram(window().Zapisz1Click() ? 0 : 1);
    }

    void playOpenAfterTheKill()
    {
        ReadyForTheCommand();
        dialogs.answerOpenFile(QString::fromStdString(user)).answerMessage(Answer::No);
        window().OtworzPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].caption, "Kopia po przerwanym zapisie");
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        const std::vector<std::string> kept = keptCopies();
        ASSERT_EQ(kept.size(), 1u) << Listing(userFolder);
        EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(kept[0])));
        EndProgram(0);
    }

    // The copies of an interrupted save kept beside the user's file under a name the user sees.
    std::vector<std::string> keptCopies() const
    {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(userFolder))
            if (entry.path().filename().string().starts_with(
                    "klasa 4b (kopia z przerwanego zapisu "))
                kept.push_back(entry.path().string());
        return kept;
    }

    // The user's file with the side files of another writer; what SQLite reads of it is the
    // old set, ten students.
    void makeState(Side side)
    {
        const std::string school = folders.root() + "/szkola.sqvlm";
        fs::remove(school);
        std::string first = "begin;", last = "begin;";
        for (int n = 1; n <= 10; ++n)
            (n <= 6 || side == Side::HotJournal ? first : last) += StudentSql(n);
        first += "commit;";
        last += "commit;";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(school.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, first.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        if (side == Side::Log)
            CopyWithCommitInLog(school, user, last);
        else
            CopyMidTransaction(school, user,
                               "update `PESEL90000000001` set value = value || value || value;"
                               "drop table `PESEL90000000002`;");
        state = FilesBeside(user);
        ASSERT_EQ(state.size(), 2u);
        restore();
        std::string problem;
        oldSet = StudentsRead(scratchCopy(), problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(oldSet.size(), 10u);
        newSet = oldSet;
        newSet.insert("Nowak");
    }

    // A copy of the files as they are, for a reader that may play them back.
    std::string scratchCopy()
    {
        const std::string copy = folders.root() + "/odczyt.sqvlm";
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            fs::remove(copy + suffix);
            if (fs::exists(user + suffix))
                fs::copy_file(user + suffix, copy + suffix);
        }
        return copy;
    }

    void restore()
    {
        for (const auto& entry : fs::directory_iterator(userFolder))
            fs::remove_all(entry.path());
        for (const auto& [suffix, bytes] : state)
            std::ofstream(user + suffix, std::ios::binary) << bytes;
    }

    std::string outcome(const std::string& where)
    {
        std::string problem;
        const std::set<std::string> read = StudentsRead(user, problem);
        if (problem.empty() && read == oldSet)
            return "old";
        if (problem.empty() && read == newSet)
            return "new";
        ADD_FAILURE() << where << ": " << (problem.empty() ? "" : problem + "; ") << read.size()
                      << " students read; the folder holds: " << Listing(userFolder);
        return "lost";
    }

    // The files restored, "Zapisz" in the traced program killed on entering its `killAt`-th
    // file-changing system call (0: never); the calls it made in `calls`.
    std::string saveKilledAt(int killAt, std::vector<ChangingCall>& calls)
    {
        restore();
        ProgramUnderTest program(folders, "save", Traced::Yes);
        const TracedRun run = program.runKilledAt(killAt);
        calls = run.calls;
        if (run.killed)
            return calls.back().name;
        EXPECT_EQ(run.exitCode, 0) << "the save did not end well";
        return "";
    }

    // Kills the save at each of its file-changing system calls in turn, those of this run's
    // share (tests/support/KillShare.h) and the last, which the test checks; the number of
    // calls in `callCount`.
    std::vector<KillPoint> killAtEveryCall(Side side, int& callCount)
    {
        makeState(side);
        std::vector<ChangingCall> calls;
        EXPECT_EQ(saveKilledAt(0, calls), "");
        EXPECT_EQ(outcome("uninterrupted"), "new");
        // The save's record is rewritten before and after its rename: killed there too.
        EXPECT_TRUE(RenamesOf(calls, user).recordedAround());
        callCount = int(calls.size());
        const KillShare share = KillShare::FromEnvironment();
        std::vector<int> tried;
        std::vector<KillPoint> points;
        for (int k = 1; k <= callCount && !HasFatalFailure(); ++k) {
            if (!share.takes(k) && k != callCount)
                continue;
            tried.push_back(k);
            std::vector<ChangingCall> seen;
            const std::string call = saveKilledAt(k, seen);
            points.push_back({call, outcome(std::string(NameOf(side)) + ", killed at call " +
                                            std::to_string(k) + " (" + call + ")")});
        }
        std::cout << share.report(tried, callCount);
        return points;
    }

    std::string userFolder = folders.root() + "/dokumenty szkoły";
    std::string user = userFolder + "/klasa 4b.sqvlm";
    std::string otherDataFolder = folders.root() + "/dane drugiego użytkownika";
    std::map<std::string, std::string> state;
    std::set<std::string> oldSet, newSet;
};

std::string Table(const char* state, const std::vector<KillPoint>& points)
{
    std::map<std::string, std::map<std::string, int>> byCall;
    std::map<std::string, int> total;
    for (const KillPoint& p : points) {
        ++byCall[p.call][p.outcome];
        ++total[p.outcome];
    }
    std::string text = std::string(state) + ": " + std::to_string(points.size()) +
                       " kill points, old " + std::to_string(total["old"]) + ", new " +
                       std::to_string(total["new"]) + ", lost " + std::to_string(total["lost"]) +
                       "\n";
    for (const auto& [call, outcomes] : byCall) {
        auto count = [&outcomes = outcomes](const char* o) {
            const auto found = outcomes.find(o);
            return std::to_string(found == outcomes.end() ? 0 : found->second);
        };
        text += "  " + (call.empty() ? std::string("(none: ended)") : call) + ": old " +
                count("old") + ", new " + count("new") + ", lost " + count("lost") + "\n";
    }
    return text;
}

}  // namespace

TEST_F(KillGuiSave, KilledAtEachSystemCallLeavesTheOldOrTheNewFile)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    for (const Side side : {Side::Log, Side::HotJournal}) {
        SCOPED_TRACE(NameOf(side));
        int calls = 0;
        const std::vector<KillPoint> points = killAtEveryCall(side, calls);
        ASSERT_GT(calls, 5);
        int lost = 0;
        for (const KillPoint& p : points)
            lost += p.outcome == "lost";
        std::cout << Table(NameOf(side), points) << std::flush;
        RecordProperty(side == Side::Log ? "kill_points_wal" : "kill_points_journal", calls);
        EXPECT_EQ(lost, 0);
        // The save ends with the new file in place and no side file of the old one.
        EXPECT_EQ(points.back().outcome, "new");
    }
}

TEST_F(KillGuiSave, KilledAtRandomMomentsLosesNoStudent)
{
    makeState(Side::Log);
    // The files restored, "Zapisz" killed `after` its start (none: not killed).
    auto save = [this](std::optional<std::chrono::microseconds> after) {
        restore();
        return ProgramUnderTest(folders, "save", Traced::No).runKilledAfter(after);
    };
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        const ProgramUnderTest::TimedRun run = save(std::nullopt);
        EXPECT_EQ(run.exitCode, 0);
        longest = std::max(longest, run.seconds);
        EXPECT_EQ(outcome("uninterrupted"), "new");
    }
    const KillShare share = KillShare::FromEnvironment();
    std::vector<int> tried;
    std::map<std::string, int> outcomes;
    for (const KillShare::RandomKill& kill : share.randomKills(kSeed, kRandomKills, longest)) {
        if (HasFatalFailure())
            break;
        tried.push_back(kill.number);
        save(kill.after);
        ++outcomes[outcome("random kill " + std::to_string(kill.number))];
    }
    std::cout << share.report(tried, kRandomKills)
              << "random kills of \"Zapisz\" with a committed -wal: " << tried.size()
              << " kills, save " << int(longest * 1000 + 0.5) << " ms, old " << outcomes["old"]
              << ", new " << outcomes["new"] << ", lost " << outcomes["lost"] << std::endl;
    EXPECT_EQ(outcomes["lost"], 0);
}

// A save killed on its rename leaves its whole new file beside the user's under a temporary
// name. The next open of the file, by a program that did not run the save, names that copy
// and, on "Nie" (preselected), keeps it under a name the user sees, holding the students the
// save was writing.
TEST_F(KillGuiSave, TheCopyOfASaveKilledAtItsRenameIsOfferedAtTheNextOpen)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    makeState(Side::Log);
    std::vector<ChangingCall> calls;
    ASSERT_EQ(saveKilledAt(0, calls), "");
    const auto rename = std::find_if(calls.begin(), calls.end(), [this](const ChangingCall& c) {
        return c.name == "rename" && c.path == user;
    });
    ASSERT_NE(rename, calls.end());
    std::vector<ChangingCall> seen;
    ASSERT_EQ(saveKilledAt(int(rename - calls.begin()) + 1, seen), "rename");
    ASSERT_EQ(outcome("killed at the rename"), "old");

    ProgramUnderTest opener(folders, "open", Traced::No);
    opener.goOn();
    EXPECT_EQ(opener.exitCode(), 0) << "the open after the kill; its failures are above";
    const std::vector<std::string> kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u) << Listing(userFolder);
    std::string problem;
    EXPECT_EQ(StudentsRead(kept[0], problem), newSet);
    EXPECT_EQ(problem, "");
}
