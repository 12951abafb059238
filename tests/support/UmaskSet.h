#pragma once

#include <sys/stat.h>

// Sets the process's umask for its life and puts the previous one back: a test of the modes of
// new files must not depend on the umask it was started with.
class UmaskSet {
public:
    explicit UmaskSet(mode_t mask)
        : previous_(::umask(mask))
    {
    }
    ~UmaskSet() { ::umask(previous_); }
    UmaskSet(const UmaskSet&) = delete;
    UmaskSet& operator=(const UmaskSet&) = delete;

private:
    mode_t previous_;
};
