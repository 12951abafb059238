#pragma once
// A command run in a forked child that this process traces and kills with SIGKILL as it
// enters one of the system calls with which it changes files (writes, syncs, renames,
// removals, links, truncations, mode changes, files opened for writing). Told apart on
// x86-64 only.
#include <functional>
#include <string>
#include <vector>

// True where the system calls can be told apart.
bool KillAtCallSupported();

struct KilledRun {
    std::string call;                // the call the child was killed at; "" when it ended
    std::vector<std::string> calls;  // the file-changing calls it entered, in order
    bool ended = false;              // ended by itself, `command` returning true
};

// Runs `command` in the child, killed on entering its `killAt`-th file-changing call (0:
// never). The child's alarm ends a child that hangs, so the test never does.
KilledRun RunKilledAt(const std::function<bool()>& command, int killAt);
