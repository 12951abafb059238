/*
 * Produces a copy's leftover temporary using the real copy. LeaveCopy runs CopyFileReplacing with
 * a callback that finds the temporary a copy holds locked, hard-links it to a second name and
 * returns EINTR. After the copy gives up, the second name is renamed back.
 */
#include "tests/support/LeftCopies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "store/FileCopy.h"

namespace fs = std::filesystem;

bool HeldByACopy(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // With LOCK_NB, flock fails when another open description holds the file, and that failure is
    // taken as held; a path that cannot be opened counts as not held.
    const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0)
        ::close(fd);
    return held;
}

std::string LeaveCopy(const std::string& source, const std::string& target)
{
    std::string left;
    const int refused = CopyFileReplacing(source, target, [&] {
        for (const auto& entry : fs::directory_iterator(FolderOf(target)))
            if (entry.path().filename().string().starts_with(".vlm-kopia-") &&
                HeldByACopy(entry.path().string()))
                left = entry.path().string();
        // A second name keeps the bytes past the copy's removal of its temporary.
        if (!left.empty())
            fs::create_hard_link(left, left + ".zachowana");
        // The copy's result is compared with EINTR below to tell that it stopped here.
        return EINTR;
    });
    if (refused != EINTR || left.empty())
        return {};
    // Renaming back restores the temporary's own path, now held by no copy.
    fs::rename(left + ".zachowana", left);
    return left;
}
