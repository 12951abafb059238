#pragma once
// SQLite's busy waits, counted instead of slept. While an object lives, every connection
// opened gets a file system layer whose sleep only adds up the time asked for: SQLite's
// busy handler asks for exactly the busy timeout in all before it gives up, so a command
// that meets a file locked by another connection counts one whole timeout per wait, at
// once, with the program's own timeout of 60 seconds.
#include <cstdint>

class CountedBusyWaits {
public:
    CountedBusyWaits();
    ~CountedBusyWaits();
    CountedBusyWaits(const CountedBusyWaits&) = delete;
    CountedBusyWaits& operator=(const CountedBusyWaits&) = delete;

    // The time SQLite would have slept since the object was made or last reset.
    std::int64_t milliseconds() const;
    void reset();
};
