#include "store/LockHolder.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process that holds a flock on `locked`, as "/proc/locks" lists it at this moment:
// "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10952905 0 EOF" (waiters are listed after " -> ").
std::optional<pid_t> FlockHolderOf(const struct stat& locked)
{
    std::ifstream table("/proc/locks");
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", ::major(locked.st_dev),
                  ::minor(locked.st_dev), static_cast<unsigned long long>(locked.st_ino));
    std::optional<pid_t> holder;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, where;
        long pid = 0;
        if (!(fields >> number >> kind) || kind == "->" || kind != "FLOCK" ||
            !(fields >> advisory >> access >> pid >> where) || where != device)
            continue;
        if (pid <= 0 || holder)
            return std::nullopt;
        holder = pid_t(pid);
    }
    return holder;
}

std::optional<uid_t> UserOfProcess(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Uid:"))
            continue;
        std::istringstream fields(line.substr(4));
        unsigned long uid = 0;
        if (fields >> uid)
            return uid_t(uid);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<uid_t> LockHolderOf(const struct stat& locked)
{
    const std::optional<pid_t> before = FlockHolderOf(locked);
    if (!before)
        return std::nullopt;
    const std::optional<uid_t> user = UserOfProcess(*before);
    if (!user || FlockHolderOf(locked) != before)
        return std::nullopt;
    return user;
}
