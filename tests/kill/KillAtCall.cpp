/*
 * Runs a command in a forked child under ptrace and kills it with SIGKILL on entering its chosen
 * file-changing system call. The child stops itself before running the command, so the parent can
 * set its trace options first. The parent then resumes it from one system-call stop to the next,
 * sorts each entry with ChangingCall, and passes other signals on to the child.
 */
#include "tests/kill/KillAtCall.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr unsigned kChildSeconds = 20;

// At an entry stop, orig_rax holds the call number and rdx holds the third argument, which is
// openat's flags. O_WRONLY|O_CREAT gives "open for writing"; a plain read-only open gives "".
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
    case SYS_chmod:
    case SYS_fchmodat:
        return "chmod";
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

}  // namespace

bool KillAtCallSupported()
{
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

// Calls are counted from 1, so killAt 0 never matches. With killAt 2 and a command that writes and
// then fsyncs, the child dies entering fsync: calls is {"write", "fsync"}, call is "fsync" and
// ended stays false.
KilledRun RunKilledAt(const std::function<bool()>& command, int killAt)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(kChildSeconds);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(command() ? 0 : 1);
    }
    KilledRun run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    // Syscall stops alternate between entry and exit, and only entries are sorted.
    bool entering = true;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status))
            break;
        // TRACESYSGOOD adds 0x80 to syscall stops, so any other stop is a signal, which is passed
        // on at the next resume. The child's alarm ends it this way.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        if (entering) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            if (const std::string call = ChangingCall(regs); !call.empty()) {
                run.calls.push_back(call);
                if (int(run.calls.size()) == killAt) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                    run.call = call;
                    return run;
                }
            }
        }
        entering = !entering;
    }
    // A break on a failed wait or a death by signal also leaves ended false.
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
