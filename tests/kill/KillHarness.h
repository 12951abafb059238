#pragma once
// What the kill tests of the started program share: the program under test in a process of
// its own, the students SQLite reads from a file as it lies on disk, a folder's listing for
// failure reports, a student's SQL, and a person who answers every question with its
// preselected button.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ScriptedDialogs.h"
#include "tests/support/RoleProcess.h"
#include "tests/support/TracedCalls.h"

class TempFolders;

// The program a kill test kills runs in a process of its own: the running test started again
// in a role (tests/support/RoleProcess.h). In that process the test fixture's SetUp plays the
// role (PlayRole): starts the program on the test's folders, brings it to where its command is
// one call away, calls ReadyForTheCommand and ends with EndProgram; it never returns to the test.

// In the program under test: `play` with its role, then the process ends (as failed when `play`
// returned). Returns at once in the test process itself.
void PlayRole(const std::function<void(const std::string& role)>& play);
// Stops this process, ready for its command, until the test lets it go on (or traces it).
void ReadyForTheCommand();
// Ends this process with `result` (0..99) as its exit code, or kProgramFailed when a check
// failed in it (its failure is printed in the test's output).
[[noreturn]] void EndProgram(int result);
inline constexpr int kProgramFailed = 100;

class ProgramUnderTest {
public:
    // Starts the running test again in `role` on `folders`, as `asUser` when given
    // (StartTestAgain), and waits until it is ready for its command; a failure of the test
    // when it ends before. `Traced::Yes`: traced, its command is then run with runKilledAt.
    ProgramUnderTest(const TempFolders& folders, const std::string& role, Traced traced,
                     const std::optional<Login>& asUser = std::nullopt);
    // Kills it when it still runs.
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool ready() const { return ready_; }
    // Traced: its command, killed on entering its `killAt`-th file-changing system call (0:
    // never), the process reaped.
    TracedRun runKilledAt(int killAt);
    // Traced: its command, `atCall` run on entering each file-changing system call (and each
    // that looks a path up, `which`) while it waits there (TraceFromStop), the process reaped.
    TracedRun runTraced(const std::function<AtCall(const ChangingCall&, int)>& atCall,
                        TracedCalls which = TracedCalls::Changing);
    // Untraced: lets its command run.
    void goOn();
    // Untraced: waits until it stops itself again where its command waits (ReadyForTheCommand);
    // false when it ended instead.
    bool stoppedAgain();
    // Untraced: lets its command run and kills it `after` that long (none: lets it end).
    struct TimedRun {
        int exitCode;    // -1 when killed
        double seconds;  // from the command's start to the process's end
    };
    TimedRun runKilledAfter(std::optional<std::chrono::microseconds> after);
    // Kills it where it is.
    void kill();
    // Waits for its end: its exit code, -1 when a signal ended it or the wait failed.
    int exitCode();
    // How it ended, for a failure report: "exit code 10", "signal 11 (Segmentation fault)",
    // "killed by the test", "the wait failed: …"; "running" before its end was waited for.
    const std::string& howEnded() const { return ended_; }

private:
    // Waits for its end and notes how it came.
    void reap();

    std::string role_;
    pid_t pid_ = -1;
    bool ready_ = false;
    bool killed_ = false;
    int exitCode_ = -1;
    std::string ended_ = "running";
};

// Rows of one student (surname "Uczeń<n>") in the program's table layout: enough text that a
// change of it spills into the main file before its commit.
std::string StudentSql(int n);

// A file of `students` such students ("Uczeń1" on), made anew.
void StudentsFile(const std::string& path, int students);

// The surnames SQLite reads from the file as it stands on disk (a hot journal played back, a
// log read), and its integrity check; "" in `problem` when both could be read. Never waits
// for a lock. `readOnly` reads without writing anything (a copy a save left is only looked at).
std::set<std::string> StudentsRead(const std::string& path, std::string& problem,
                                   bool readOnly = false);

// "name (size B) " for each entry of the folder.
std::string Listing(const std::string& folder);

// Answers each message with its preselected button, as a person pressing Enter does, and
// keeps it; file dialogs are answered from the script as usual. Installed while it lives.
class DefaultAnswers : public ScriptedDialogs {
public:
    const std::vector<DialogRequest>& asked() const { return asked_; }

protected:
    Answer askMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                      Answer defaultButton) override
    {
        asked_.push_back({DialogKind::Message, text, caption, icon, buttons, {}, defaultButton});
        return defaultButton;
    }

private:
    std::vector<DialogRequest> asked_;
};

class TFGlowna;

// The commands that save a user's file.
enum class SaveCommand { Save, SaveAs, SaveNew, Export };
// Gives `command` in the main window, its file dialog (where it has one) answered with `chosen`.
void GiveSaveCommand(TFGlowna& window, DefaultAnswers& person, SaveCommand command,
                     const std::string& chosen);
