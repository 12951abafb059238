/*
 * Runs the test binary again as a separate program under test, in a named role. The child plays
 * its role, stops itself with SIGSTOP once ready, and leaves through EndProgram. ProgramUnderTest
 * waits for that stop and then either traces the child's file-changing calls until it ends or is
 * killed, or resumes it and kills it after a delay. reap records how each child ended exactly
 * once. SQLite helpers write files of numbered students and read their surnames back with an
 * integrity check.
 */
#include "tests/kill/KillHarness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "main/Glowna.h"
#include "tests/support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

// A program under test still running then (its start included) is ended by its alarm: a test
// never hangs.
constexpr unsigned kProgramSeconds = 60;

// Turns a wait status into text for failure messages.
std::string Ended(int status)
{
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) +
               ")" + (WCOREDUMP(status) ? ", core dumped" : "");
    return "status " + std::to_string(status);
}

// Gives -1 for anything but a normal exit, so a signalled end never passes as exit code 0.
int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// An empty role means this process runs the tests themselves. A role that returns without ending
// the program, for example after a fatal failure, ends with kProgramFailed.
void PlayRole(const std::function<void(const std::string& role)>& play)
{
    const std::string role = PlayedRole();
    if (role.empty())
        return;
    play(role);
    EndProgram(kProgramFailed);
}

void ReadyForTheCommand()
{
    ::raise(SIGSTOP);
}

// _exit skips stdio flushing and destructors, so buffered output is flushed here first. Any
// failure recorded in this process overrides `result`.
void EndProgram(int result)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? kProgramFailed : result);
}

ProgramUnderTest::ProgramUnderTest(const TempFolders& folders, const std::string& role,
                                   Traced traced, const std::optional<Login>& asUser)
    : role_(role)
    , pid_(StartTestAgain(folders.root(), role, traced, kProgramSeconds, asUser))
{
    int status = 0;
    if (traced == Traced::Yes) {
        // Stopped after its exec; then on to its own stop, every other signal handed on.
        if (::waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status)) {
            ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
                     reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
            int signal = 0;
            while (::ptrace(PTRACE_CONT, pid_, nullptr,
                            reinterpret_cast<void*>(intptr_t(signal))) == 0 &&
                   ::waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status) &&
                   WSTOPSIG(status) != SIGSTOP)
                signal = WSTOPSIG(status);
        }
    } else {
        ::waitpid(pid_, &status, WUNTRACED);
    }
    // Only a stop by SIGSTOP counts as the child being ready for its command.
    ready_ = WIFSTOPPED(status) && WSTOPSIG(status) == SIGSTOP;
    if (ready_)
        return;
    ADD_FAILURE() << "the program under test (" << role
                  << ") ended before its command: " << Ended(status);
    // An ended child gets pid_ -1 so that kill and reap leave it alone. A child that is still
    // alive is killed and reaped below.
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        pid_ = -1;
        exitCode_ = ExitCodeOf(status);
        ended_ = Ended(status);
    }
    kill();
}

ProgramUnderTest::~ProgramUnderTest()
{
    kill();
}

TracedRun ProgramUnderTest::runKilledAt(int killAt)
{
    return runTraced(KillAt(killAt));
}

// Does nothing for a child that never got ready or has already been collected. Once the trace is
// over, the child counts as gone and later calls leave it alone.
TracedRun ProgramUnderTest::runTraced(const std::function<AtCall(const ChangingCall&, int)>& atCall,
                                      TracedCalls which)
{
    if (!ready_ || pid_ < 0)
        return {};
    TracedRun run = TraceFromStop(pid_, atCall, which);
    pid_ = -1;
    exitCode_ = run.exitCode;
    ended_ = run.killed ? "killed by the test" : "exit code " + std::to_string(run.exitCode);
    return run;
}

// Resumes an untraced child from its stop in ReadyForTheCommand.
void ProgramUnderTest::goOn()
{
    if (pid_ > 0)
        ::kill(pid_, SIGCONT);
}

// Waits for the child's next stop. If it ends instead, records how and returns false.
bool ProgramUnderTest::stoppedAgain()
{
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WUNTRACED) != pid_)
        return false;
    if (WIFSTOPPED(status))
        return true;
    pid_ = -1;
    exitCode_ = ExitCodeOf(status);
    ended_ = Ended(status);
    return false;
}

// Timing starts after the resume. With no delay, exitCode waits for the whole run, so seconds
// measures a full save. With a delay, the child is killed after that sleep, wherever it is.
ProgramUnderTest::TimedRun
ProgramUnderTest::runKilledAfter(std::optional<std::chrono::microseconds> after)
{
    goOn();
    const auto start = std::chrono::steady_clock::now();
    if (after) {
        std::this_thread::sleep_for(*after);
        kill();
    }
    const int code = exitCode();
    return {code, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

void ProgramUnderTest::kill()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Lets reap tell the test's own SIGKILL apart from other signals.
        killed_ = true;
    }
    reap();
}

int ProgramUnderTest::exitCode()
{
    reap();
    return exitCode_;
}

void ProgramUnderTest::reap()
{
    if (pid_ <= 0)
        return;
    int status = 0;
    pid_t waited = -1;
    // Retries a wait interrupted by a signal.
    do
        waited = ::waitpid(pid_, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != pid_) {
        ended_ = "the wait failed: " + std::string(std::strerror(errno));
    } else {
        exitCode_ = ExitCodeOf(status);
        ended_ = killed_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                     ? "killed by the test"
                     : Ended(status);
    }
    // Cleared even when the wait fails, so no child is waited for twice.
    pid_ = -1;
    // A program that ended by a signal the test did not send crashed, or was ended from
    // outside (its alarm: it ran too long): said at once, with its role.
    if (ended_ != "killed by the test" && exitCode_ < 0)
        std::cerr << "the program under test (" << role_ << ") ended: " << ended_ << std::endl;
}

// All students are committed in one transaction, so the file holds either all of them or none.
void StudentsFile(const std::string& path, int students)
{
    fs::remove(path);
    std::string sql = "begin;";
    for (int n = 1; n <= students; ++n)
        sql += StudentSql(n);
    sql += "commit;";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void GiveSaveCommand(TFGlowna& window, DefaultAnswers& person, SaveCommand command,
                     const std::string& chosen)
{
    // Every command but Save queues the answer to the file question before its click. SaveNew goes
    // through the same click as Save, but with that answer queued.
    if (command != SaveCommand::Save)
        person.answerSaveFile(QString::fromStdString(chosen));
    switch (command) {
    case SaveCommand::Save:
    case SaveCommand::SaveNew:
        window.Zapisz1Click();
        break;
    case SaveCommand::SaveAs:
        window.Zapiszjako1Click();
        break;
    case SaveCommand::Export:
        window.Eksportujustawieniakalibracji1Click();
        break;
    }
}

std::string StudentSql(int n)
{
    // n = 1 gives table `PESEL90000000001`.
    const std::string table = "`PESEL" + std::to_string(90000000000LL + n) + "`";
    std::string sql = "create table " + table + "(id TEXT, comp_name TEXT, value TEXT);" +
                      "insert into " + table + " values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', " +
                      "'Uczeń" + std::to_string(n) + "'), ('DANE UCZNIA', 'Imie_DATA_EDIT', " +
                      "'Jan');";
    // Sixty rows of 300 characters come to 18,000 bytes of values per student.
    for (int i = 0; i < 60; ++i)
        sql += "insert into " + table + " values('KLASA I MUZYCZNA', 'ZMIENNA_Pole" +
               std::to_string(i) + "_STR1_DATA_EDIT', '" + std::string(300, 'x') + "');";
    return sql;
}

// Returns the surnames read from every table, and fills `problem` with what went wrong. An empty
// `problem` means the file opened, every query prepared and the integrity check came back "ok".
std::set<std::string> StudentsRead(const std::string& path, std::string& problem, bool readOnly)
{
    std::set<std::string> names;
    // Checked first, because opening a missing file read-write would create it.
    if (!fs::exists(path)) {
        problem = "the file is gone";
        return names;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        problem = "cannot open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return names;
    }
    auto rows = [&](const std::string& sql, auto each) {
        sqlite3_stmt* st = nullptr;
        // A query that does not prepare replaces `problem` with its error and adds no rows.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            problem = sql + ": " + sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            each(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    };
    // A sound file gives the single row "ok"; every other row is added to `problem`.
    rows("pragma integrity_check", [&](const char* line) {
        if (std::string(line) != "ok")
            problem += std::string("integrity: ") + line + "; ";
    });
    std::vector<std::string> tables;
    rows("select name from sqlite_master where type = 'table'",
         [&](const char* name) { tables.push_back(name); });
    // Students are counted by surname, and the set merges repeated surnames.
    for (const std::string& table : tables)
        rows("select value from `" + table + "` where comp_name = 'Nazwisko_DATA_EDIT'",
             [&](const char* name) { names.insert(name); });
    sqlite3_close(db);
    return names;
}

// Non-regular entries are listed with size 0.
std::string Listing(const std::string& folder)
{
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + " (" +
                 std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " B) ";
    return names;
}
