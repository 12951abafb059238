/*
 * Swaps SQLite's default file system layer for a copy of it whose sleep adds the requested
 * microseconds to a shared counter and returns at once. The constructor copies the current default
 * layer, puts in the counting sleep, registers the copy as the new default and zeroes the counter.
 * The destructor unregisters it.
 */
#include "tests/support/BusyWaits.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace {

// Atomic, since connections on different threads may all call the sleep.
std::atomic<std::int64_t> sleptMicroseconds{0};

int CountedSleep(sqlite3_vfs*, int microseconds)
{
    sleptMicroseconds += microseconds;
    // Returning the full amount tells SQLite the whole sleep happened.
    return microseconds;
}

// The system's own layer with the counting sleep; registered as the default while a
// CountedBusyWaits lives.
sqlite3_vfs counting{};

}  // namespace

CountedBusyWaits::CountedBusyWaits()
{
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (!system)
        throw std::runtime_error("no SQLite file system layer");
    // Copying the whole struct keeps the system's own open, read, write and lock functions; only
    // the name, the sleep and the list link differ.
    counting = *system;
    counting.zName = "vlm-counted-busy-waits";
    counting.xSleep = CountedSleep;
    counting.pNext = nullptr;
    if (sqlite3_vfs_register(&counting, 1) != SQLITE_OK)
        throw std::runtime_error("the counting layer cannot be registered");
    reset();
}

CountedBusyWaits::~CountedBusyWaits()
{
    sqlite3_vfs_unregister(&counting);
}

std::int64_t CountedBusyWaits::milliseconds() const
{
    // Integer division truncates, so 1999 microseconds counts as 1 ms.
    return sleptMicroseconds / 1000;
}

void CountedBusyWaits::reset()
{
    sleptMicroseconds = 0;
}
