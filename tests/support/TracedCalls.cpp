#include "tests/support/TracedCalls.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string_view>

namespace {

#if defined(__x86_64__)

// A text in the child's memory.
std::string ChildText(pid_t pid, unsigned long long address)
{
    std::string text;
    const std::string mem = "/proc/" + std::to_string(pid) + "/mem";
    const int fd = ::open(mem.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    // Read a page's rest at a time: the page after the text's end may not be mapped.
    constexpr unsigned long long kPage = 4096;
    char piece[kPage];
    while (text.size() < PATH_MAX) {
        const unsigned long long at = address + text.size();
        const ssize_t got = ::pread(fd, piece, std::size_t(kPage - at % kPage), off_t(at));
        if (got <= 0)
            break;
        const std::string_view read(piece, std::size_t(got));
        const std::size_t end = read.find('\0');
        text += read.substr(0, end);
        if (end != std::string_view::npos)
            break;
    }
    ::close(fd);
    if (text.size() > PATH_MAX)
        text.resize(PATH_MAX);
    return text;
}

std::string ChildFdPath(pid_t pid, unsigned long long fd)
{
    char target[PATH_MAX] = {};
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

// A path the child gives, as the file system names it: a path through one of its descriptors
// ("/proc/self/fd/<n>/...", or relative to the folder descriptor `dirfd`) is named by where
// that descriptor's file lies now.
std::string ChildPath(pid_t pid, unsigned long long dirfd, unsigned long long address)
{
    const std::string text = ChildText(pid, address);
    static constexpr std::string_view kThroughFd = "/proc/self/fd/";
    if (text.starts_with(kThroughFd)) {
        const std::size_t end = text.find('/', kThroughFd.size());
        const std::string fd = text.substr(kThroughFd.size(), end - kThroughFd.size());
        if (!fd.empty() && fd.find_first_not_of("0123456789") == std::string::npos)
            return ChildFdPath(pid, std::stoull(fd)) +
                   (end == std::string::npos ? std::string() : text.substr(end));
    }
    if (!text.starts_with('/') && int(dirfd) != AT_FDCWD)
        return ChildFdPath(pid, dirfd) + "/" + text;
    return text;
}

// The call the child is entering when it looks a path up without changing a file; an empty
// name otherwise.
ChangingCall LookUp(pid_t pid, const user_regs_struct& regs)
{
    constexpr auto kCwd = static_cast<unsigned long long>(AT_FDCWD);
    // The calls that name a path in their first argument, then those that name it, relative to
    // a folder descriptor, in their second.
    switch (regs.orig_rax) {
    case SYS_open:
        return {"open", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_stat:
        return {"stat", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_lstat:
        return {"lstat", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_access:
        return {"access", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_readlink:
        return {"readlink", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_mkdir:
        return {"mkdir", ChildPath(pid, kCwd, regs.rdi)};
    default:
        break;
    }
    const char* name = nullptr;
    switch (regs.orig_rax) {
    case SYS_openat:
        name = "openat";
        break;
    case SYS_openat2:
        name = "openat2";
        break;
    case SYS_newfstatat:
        name = "fstatat";
        break;
    case SYS_statx:
        name = "statx";
        break;
    case SYS_faccessat:
    case SYS_faccessat2:
        name = "faccessat";
        break;
    case SYS_readlinkat:
        name = "readlinkat";
        break;
    case SYS_mkdirat:
        name = "mkdirat";
        break;
    case SYS_fchmodat:
        name = "fchmodat";
        break;
    case SYS_fchownat:
        name = "fchownat";
        break;
    case SYS_utimensat:
        name = "utimensat";
        break;
    default:
        return {};
    }
    // An *at call given no name (AT_EMPTY_PATH: fstat on a descriptor) looks nothing up.
    if (ChildText(pid, regs.rsi).empty())
        return {};
    return {name, ChildPath(pid, regs.rdi, regs.rsi)};
}

// The call the child is entering, when it changes files, or `lookUps` and it looks a path up;
// an empty name otherwise.
ChangingCall Classify(pid_t pid, const user_regs_struct& regs, bool lookUps)
{
    constexpr auto kCwd = static_cast<unsigned long long>(AT_FDCWD);
    // A pipe, a socket or an event counter (Qt wakes its event loops through them) is no file.
    auto fdCall = [&](const char* name) {
        const std::string path = ChildFdPath(pid, regs.rdi);
        return path.empty() || path.starts_with('/') ? ChangingCall{name, path} : ChangingCall{};
    };
    switch (regs.orig_rax) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
        return fdCall("write");
    case SYS_fsync:
    case SYS_fdatasync:
        return fdCall("fsync");
    case SYS_ftruncate:
        return fdCall("ftruncate");
    case SYS_fchmod:
        return fdCall("fchmod");
    case SYS_fchown:
        return fdCall("fchown");
    case SYS_rename:
        return {"rename", ChildPath(pid, kCwd, regs.rsi), ChildPath(pid, kCwd, regs.rdi)};
    case SYS_renameat:
    case SYS_renameat2:
        return {"rename", ChildPath(pid, regs.rdx, regs.r10), ChildPath(pid, regs.rdi, regs.rsi)};
    case SYS_link:
        return {"link", ChildPath(pid, kCwd, regs.rsi), ChildPath(pid, kCwd, regs.rdi)};
    case SYS_linkat:
        return {"link", ChildPath(pid, regs.rdx, regs.r10), ChildPath(pid, regs.rdi, regs.rsi)};
    case SYS_unlink:
        return {"unlink", ChildPath(pid, kCwd, regs.rdi)};
    case SYS_unlinkat:
        return {"unlink", ChildPath(pid, regs.rdi, regs.rsi)};
    case SYS_openat:
        if (regs.rdx & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC))
            return {"open for writing", ChildPath(pid, regs.rdi, regs.rsi)};
        break;
    default:
        break;
    }
    return lookUps ? LookUp(pid, regs) : ChangingCall{};
}

#endif

}  // namespace

bool TracingAvailable()
{
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

TracedRun TraceFromStop(int pid, const std::function<AtCall(const ChangingCall&, int)>& atCall,
                        TracedCalls which)
{
    TracedRun run;
#if defined(__x86_64__)
    int status = 0;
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
            if (ChangingCall call = Classify(pid, regs, which == TracedCalls::LookingUpToo);
                !call.name.empty()) {
                run.calls.push_back(std::move(call));
                if (atCall(run.calls.back(), int(run.calls.size())) == AtCall::Kill) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                    run.killed = true;
                    return run;
                }
            }
        }
        entering = !entering;
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
#else
    (void)pid, (void)atCall, (void)which;
#endif
    return run;
}

std::function<AtCall(const ChangingCall&, int)> KillAt(int killAt)
{
    return [killAt](const ChangingCall&, int number) {
        return number == killAt ? AtCall::Kill : AtCall::GoOn;
    };
}

TracedRun TraceFromStopKilledAt(int pid, int killAt)
{
    return TraceFromStop(pid, KillAt(killAt));
}

TracedRun RunTraced(const std::function<int()>& body,
                    const std::function<AtCall(const ChangingCall&, int)>& atCall, unsigned seconds)
{
#if defined(__x86_64__)
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        // Stopped below: a group of its own, as a started program under test has
        // (StartTestAgain), so no hang-up of the test's group reaches it.
        ::setpgid(0, 0);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(body() & 0xff);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    return TraceFromStop(pid, atCall);
#else
    (void)body, (void)atCall, (void)seconds;
    return {};
#endif
}

TracedRun RunKilledAt(const std::function<int()>& body, int killAt)
{
    return RunTraced(body, KillAt(killAt));
}
