#pragma once
// A child process traced at the system calls with which it changes files (writes, syncs,
// renames, removals, links, truncations, mode changes, files opened for writing): a test
// stops it on entering one of them to kill it there, or to change what lies on disk before
// the call goes on. x86-64 only (TracingAvailable).
#include <functional>
#include <string>
#include <vector>

// One file-changing system call (or one that looks a path up, TracedCalls): its name as the tables
// give it ("write", "fsync", "rename", "unlink", "link", "ftruncate", "fchmod", "fchown", "open for
// writing") and the file it changes (the new name of a rename or a link, whose old name is `from`).
struct ChangingCall {
    std::string name;
    std::string path;
    std::string from = {};
};

struct TracedRun {
    std::vector<ChangingCall> calls;  // entered, up to the stop when the child was killed there
    bool killed = false;              // killed at the stop
    int exitCode = -1;                // what `body` returned (0..255) when the child ended
};

bool TracingAvailable();

enum class AtCall { GoOn, Kill };

// Runs `body` in a traced child, which ends with its result as exit code (an alarm ends it
// after `seconds`). On entering each file-changing call `atCall` runs in this process with
// the call and its number (from 1) while the child waits: it may change what lies on disk
// before the call goes on, or have the child killed there.
TracedRun RunTraced(const std::function<int()>& body,
                    const std::function<AtCall(const ChangingCall&, int)>& atCall,
                    unsigned seconds = 20);
// What a run killed on entering its `killAt`-th file-changing call (0: never) does at each.
std::function<AtCall(const ChangingCall&, int)> KillAt(int killAt);
// Kills the child on entering its `killAt`-th file-changing call (0: never).
TracedRun RunKilledAt(const std::function<int()>& body, int killAt);

// Which calls a trace stops at: those that change files, or those and every call that looks
// a path up ("open", "openat", "stat", "lstat", "fstatat", "statx", "access", "faccessat",
// "readlink", "readlinkat", "mkdir", "mkdirat", "fchmodat", "fchownat", "utimensat",
// "openat2"), named so.
enum class TracedCalls { Changing, LookingUpToo };

// The tracing of RunTraced from the point where the traced child `pid` stopped itself with
// SIGSTOP (suppressed here): its thread that stopped is traced until its end or its kill,
// and reaped.
TracedRun TraceFromStop(int pid, const std::function<AtCall(const ChangingCall&, int)>& atCall,
                        TracedCalls which = TracedCalls::Changing);
// The same killed on entering its `killAt`-th file-changing call (0: never).
TracedRun TraceFromStopKilledAt(int pid, int killAt);
