// "Zapisz" through the main window's command, in a child process of the started program,
// killed with SIGKILL at each of the system calls with which it changes files (writes,
// syncs, renames, removals, links, truncations, files opened for writing), one kill a run,
// and again at random moments. The user's file lies beside SQLite's side files of another
// writer: commits only in its write-ahead log, or a write cut off with its hot journal.
// After each kill SQLite must read either the old set of students or the new one from what
// is on disk, with a sound integrity check: no student lost.
#include "tests/main/WorkflowTestSupport.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "tests/support/SafeFork.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr unsigned kSeed = 20261211;
constexpr int kRandomKills = 100;
// A child that has not ended by then is ended by its alarm: a test never hangs.
constexpr unsigned kChildSeconds = 20;

enum class Side { Log, HotJournal };

const char* NameOf(Side side)
{
    return side == Side::Log ? "committed -wal" : "hot -journal";
}

// The system calls that change files, by the name the table gives them.
std::string ChangingCall(const user_regs_struct& regs)
{
#if defined(__x86_64__)
    switch (regs.orig_rax) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
        return "write";
    case SYS_fsync:
    case SYS_fdatasync:
        return "fsync";
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
        return "rename";
    case SYS_unlink:
    case SYS_unlinkat:
        return "unlink";
    case SYS_link:
    case SYS_linkat:
        return "link";
    case SYS_ftruncate:
        return "ftruncate";
    case SYS_fchmod:
        return "fchmod";
    case SYS_openat:
        return regs.rdx & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC) ? "open for writing" : "";
    default:
        return "";
    }
#else
    (void)regs;
    return "";
#endif
}

// Rows of one student: enough text that a change of it spills into the main file before its
// commit.
std::string StudentSql(int n)
{
    const std::string table = "`PESEL" + std::to_string(90000000000LL + n) + "`";
    std::string sql = "create table " + table + "(id TEXT, comp_name TEXT, value TEXT);" +
                      "insert into " + table + " values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', " +
                      "'Uczeń" + std::to_string(n) + "'), ('DANE UCZNIA', 'Imie_DATA_EDIT', " +
                      "'Jan');";
    for (int i = 0; i < 60; ++i)
        sql += "insert into " + table + " values('KLASA I MUZYCZNA', 'ZMIENNA_Pole" +
               std::to_string(i) + "_STR1_DATA_EDIT', '" + std::string(300, 'x') + "');";
    return sql;
}

// The surnames SQLite reads from the file as it stands on disk (a hot journal played back,
// a log read), and its integrity check; "" in `problem` when both could be read. Never
// waits for a lock.
std::set<std::string> StudentsRead(const std::string& path, std::string& problem)
{
    std::set<std::string> names;
    if (!fs::exists(path)) {
        problem = "the file is gone";
        return names;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = "cannot open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return names;
    }
    auto rows = [&](const std::string& sql, auto each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            problem = sql + ": " + sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            each(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    };
    rows("pragma integrity_check", [&](const char* line) {
        if (std::string(line) != "ok")
            problem += std::string("integrity: ") + line + "; ";
    });
    std::vector<std::string> tables;
    rows("select name from sqlite_master where type = 'table'",
         [&](const char* name) { tables.push_back(name); });
    for (const std::string& table : tables)
        rows("select value from `" + table + "` where comp_name = 'Nazwisko_DATA_EDIT'",
             [&](const char* name) { names.insert(name); });
    sqlite3_close(db);
    return names;
}

std::string Listing(const std::string& folder)
{
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + " (" +
                 std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " B) ";
    return names;
}

struct KillPoint {
    std::string call;     // the system call the child was killed at; "" when it ended
    std::string outcome;  // "old", "new" or "lost"
};

class KillGuiSave : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        fs::create_directories(userFolder);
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

    // The files restored, opened through "Otwórz plik", a student added: what "Zapisz" then
    // writes is the new set.
    void prepare()
    {
        restore();
        dialogs.clearRequests();
        // The last save ran in a child: here the changes are still unsaved.
        window().openSet().setModified(false);
        dialogs.answerOpenFile(QString::fromStdString(user));
        window().OtworzPlikToolButtonClick();
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        ASSERT_EQ(window().currentPath().toStdString(), user);
        storeStudent({"Nowak", "Ola", "55555555555"});
        window().openSet().setModified(true);
        ASSERT_EQ(WhyNoSafeFork(), "");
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

    // "Zapisz" in a traced child killed on entering its `killAt`-th file-changing system
    // call (0: never); the calls it made in `calls`.
    std::string saveKilledAt(int killAt, std::vector<std::string>& calls)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(kChildSeconds);
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            const bool saved = window().Zapisz1Click();
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                 reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
        bool entering = true;
        int signal = 0;
        for (;;) {
            ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
            signal = 0;
            if (::waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status))
                break;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status);
                continue;
            }
            if (entering) {
                user_regs_struct regs{};
                ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
                if (const std::string call = ChangingCall(regs); !call.empty()) {
                    calls.push_back(call);
                    if (int(calls.size()) == killAt) {
                        ::kill(pid, SIGKILL);
                        ::waitpid(pid, &status, 0);
                        return call;
                    }
                }
            }
            entering = !entering;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the save did not end well: status " << status;
        return "";
    }

    // Kills the save at each of its file-changing system calls in turn.
    std::vector<KillPoint> killAtEveryCall(Side side)
    {
        makeState(side);
        prepare();
        std::vector<std::string> calls;
        EXPECT_EQ(saveKilledAt(0, calls), "");
        EXPECT_EQ(outcome("uninterrupted"), "new");
        std::vector<KillPoint> points;
        for (int k = 1; k <= int(calls.size()) && !HasFatalFailure(); ++k) {
            prepare();
            std::vector<std::string> seen;
            const std::string call = saveKilledAt(k, seen);
            points.push_back({call, outcome(std::string(NameOf(side)) + ", killed at call " +
                                            std::to_string(k) + " (" + call + ")")});
        }
        return points;
    }

    std::string userFolder = folders.root() + "/dokumenty szkoły";
    std::string user = userFolder + "/klasa 4b.sqvlm";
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
#if !defined(__x86_64__)
    GTEST_SKIP() << "the system calls are told apart on x86-64 only";
#endif
    for (const Side side : {Side::Log, Side::HotJournal}) {
        SCOPED_TRACE(NameOf(side));
        const std::vector<KillPoint> points = killAtEveryCall(side);
        ASSERT_GT(points.size(), 5u);
        int lost = 0;
        for (const KillPoint& p : points)
            lost += p.outcome == "lost";
        std::cout << Table(NameOf(side), points) << std::flush;
        RecordProperty(side == Side::Log ? "kill_points_wal" : "kill_points_journal",
                       int(points.size()));
        EXPECT_EQ(lost, 0);
        // The save ends with the new file in place and no side file of the old one.
        EXPECT_EQ(points.back().outcome, "new");
    }
}

TEST_F(KillGuiSave, KilledAtRandomMomentsLosesNoStudent)
{
    makeState(Side::Log);
    auto save = [this](std::chrono::microseconds delay, double* seconds) {
        int started[2];
        EXPECT_EQ(::pipe(started), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(kChildSeconds);
            ::close(started[0]);
            const char go = 'S';
            if (::write(started[1], &go, 1) != 1)
                ::_exit(3);
            ::_exit(window().Zapisz1Click() ? 0 : 1);
        }
        ::close(started[1]);
        char c = 0;
        EXPECT_EQ(::read(started[0], &c, 1), 1);
        ::close(started[0]);
        const auto start = Clock::now();
        int status = 0;
        if (delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGKILL);
        }
        ::waitpid(pid, &status, 0);
        if (seconds)
            *seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return WIFSIGNALED(status);
    };
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        prepare();
        double seconds = 0;
        EXPECT_FALSE(save(std::chrono::microseconds(-1), &seconds));
        longest = std::max(longest, seconds);
        EXPECT_EQ(outcome("uninterrupted"), "new");
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> delay(0, long(longest * 1.2e6));
    std::map<std::string, int> outcomes;
    for (int run = 0; run < kRandomKills && !HasFatalFailure(); ++run) {
        prepare();
        save(std::chrono::microseconds(delay(random)), nullptr);
        ++outcomes[outcome("random kill " + std::to_string(run))];
    }
    std::cout << "random kills of \"Zapisz\" with a committed -wal: " << kRandomKills
              << " kills, save " << int(longest * 1000 + 0.5) << " ms, old " << outcomes["old"]
              << ", new " << outcomes["new"] << ", lost " << outcomes["lost"] << std::endl;
    EXPECT_EQ(outcomes["lost"], 0);
}

// A save killed on its rename leaves its whole new file beside the user's under a temporary
// name. The next open of the file names that copy and, on "Nie" (preselected), keeps it under
// a name the user sees, holding the students the save was writing.
TEST_F(KillGuiSave, TheCopyOfASaveKilledAtItsRenameIsOfferedAtTheNextOpen)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "the system calls are told apart on x86-64 only";
#endif
    makeState(Side::Log);
    prepare();
    std::vector<std::string> calls;
    ASSERT_EQ(saveKilledAt(0, calls), "");
    const auto rename = std::find(calls.begin(), calls.end(), "rename");
    ASSERT_NE(rename, calls.end());
    prepare();
    std::vector<std::string> seen;
    ASSERT_EQ(saveKilledAt(int(rename - calls.begin()) + 1, seen), "rename");
    ASSERT_EQ(outcome("killed at the rename"), "old");

    dialogs.clearRequests();
    window().openSet().setModified(false);
    dialogs.answerOpenFile(QString::fromStdString(user)).answerMessage(Answer::No);
    window().OtworzPlikToolButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Kopia po przerwanym zapisie");
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(userFolder))
        if (entry.path().filename().string().starts_with("klasa 4b (kopia z przerwanego zapisu "))
            kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u) << Listing(userFolder);
    EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(kept[0])));
    std::string problem;
    EXPECT_EQ(StudentsRead(kept[0], problem), newSet);
    EXPECT_EQ(problem, "");
}
