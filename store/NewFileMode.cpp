#include "store/NewFileMode.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "store/FileCopy.h"

namespace {

// The mask as it was at start, for a kernel whose /proc does not show it. Reading it means
// setting it, which is sound only before any other thread runs.
const mode_t kUmaskAtStart = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

// The process's umask as the kernel shows it ("Umask:\t0077"), read without changing it.
mode_t CurrentUmask()
{
    std::string status;
    if (ReadOwnFile("/proc/self/status", 1 << 16, status) != 0)
        return kUmaskAtStart;
    const std::size_t line = status.find("\nUmask:");
    if (line == std::string::npos)
        return kUmaskAtStart;
    char* end = nullptr;
    const long mask = std::strtol(status.c_str() + line + 7, &end, 8);
    return end == status.c_str() + line + 7 ? kUmaskAtStart : mode_t(mask & 0777);
}

}  // namespace

mode_t NewFileMode()
{
    return 0666 & ~CurrentUmask();
}
