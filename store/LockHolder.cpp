#include "store/LockHolder.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "store/FileCopy.h"

namespace {

// The system's tables are read whole; a larger one than this cannot be told.
constexpr std::size_t kTableLimit = 1 << 24;

// The table of locks holds one line a lock: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10952905 0
// EOF" (waiters are listed after " -> "). It is handed out a page at a time, and locks taken
// and dropped meanwhile shift the lines: a reading may miss a line or show one twice. So it is
// read again while the lock's line is missing, a few times at most.
constexpr int kReadings = 50;

// What one reading of the table shows of the flocks on `locked`.
struct FlockLines {
    std::set<pid_t> holders;
    bool unknownHolder = false;
};

FlockLines ReadFlockLines(const struct stat& locked, const LockTables& tables)
{
    const std::string table = tables.locks();
    FlockLines lines;
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", ::major(locked.st_dev),
                  ::minor(locked.st_dev), static_cast<unsigned long long>(locked.st_ino));
    std::istringstream tableLines(table);
    for (std::string line; std::getline(tableLines, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, where;
        long pid = 0;
        if (!(fields >> number >> kind) || kind != "FLOCK" ||
            !(fields >> advisory >> access >> pid >> where) || where != device)
            continue;
        if (pid <= 0)
            lines.unknownHolder = true;
        else
            lines.holders.insert(pid_t(pid));
    }
    return lines;
}

// The one process that holds a flock on `locked`; nothing when none or more than one does.
std::optional<pid_t> FlockHolderOf(const struct stat& locked, const LockTables& tables)
{
    for (int reading = 0; reading < kReadings; ++reading) {
        const FlockLines lines = ReadFlockLines(locked, tables);
        if (lines.unknownHolder || lines.holders.size() > 1)
            return std::nullopt;
        if (lines.holders.size() == 1)
            return *lines.holders.begin();
    }
    return std::nullopt;
}

std::optional<uid_t> UserOfProcess(pid_t pid, const LockTables& tables)
{
    std::istringstream statusLines(tables.processStatus(pid));
    for (std::string line; std::getline(statusLines, line);) {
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
    // A table that cannot be read reads as empty: no holder is known.
    const auto whole = [](const std::string& path) {
        std::string text;
        return ReadOwnFile(path, kTableLimit, text) == 0 ? text : std::string();
    };
    return LockHolderOf(locked, {[&whole] { return whole("/proc/locks"); },
                                 [&whole](pid_t pid) {
                                     return whole("/proc/" + std::to_string(pid) + "/status");
                                 }});
}

std::optional<uid_t> LockHolderOf(const struct stat& locked, const LockTables& tables)
{
    const std::optional<pid_t> before = FlockHolderOf(locked, tables);
    if (!before)
        return std::nullopt;
    const std::optional<uid_t> user = UserOfProcess(*before, tables);
    if (!user || FlockHolderOf(locked, tables) != before)
        return std::nullopt;
    return user;
}
