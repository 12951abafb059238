#pragma once
// Who holds a lock on a file: the system's table of the locks of this computer's processes
// ("/proc/locks") names the process, and the process its user. A lock another computer holds
// on a shared file system, or one of a process this system does not show, is not known.
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// The user of the one process of this computer that holds a whole-file lock (flock) on the
// file `locked` (its device and inode); nothing when none or more than one does, or when it
// cannot be known. The process is read twice, before and after its user, so a number a
// process that ended meanwhile left to another never names that other's user.
std::optional<uid_t> LockHolderOf(const struct stat& locked);

// What LockHolderOf reads, each whole at every call: the table of locks, and the status file of
// a process ("" when it cannot be read).
struct LockTables {
    std::function<std::string()> locks;
    std::function<std::string(pid_t)> processStatus;
};
// The same from `tables`.
std::optional<uid_t> LockHolderOf(const struct stat& locked, const LockTables& tables);
