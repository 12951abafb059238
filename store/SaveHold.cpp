#include "store/SaveHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "store/Descriptor.h"
#include "store/FileCopy.h"

namespace {

// Readable by every login, so each can open and lock it; it holds nothing.
constexpr mode_t kHoldMode = 0444;

}  // namespace

std::string SaveHoldPath(const std::string& target)
{
    const std::string file = FileBehindLinks(target);
    return FolderOf(file) + "/" + SaveHoldName(file);
}

std::string SaveHoldName(const std::string& name)
{
    return kSaveHoldPrefix + TargetTag(name);
}

SaveHold::SaveHold(const std::string& target)
    : SaveHold(KeptFolder::Open(FolderOf(FileBehindLinks(target))), FileBehindLinks(target))
{
}

SaveHold::SaveHold(const KeptFolder& folder, const std::string& name)
    : folder_(folder)
    , name_(SaveHoldName(name))
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(kSaveHoldWaitMs);
    // A name made anew is taken at once; only a lock another save holds is waited for.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        heldByAnother_ = false;
        Descriptor hold(::openat(folder_.fd(), name_.c_str(),
                                 O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                 kHoldMode));
        struct stat held {};
        if (hold.get() < 0 || ::fstat(hold.get(), &held) != 0 || !S_ISREG(held.st_mode))
            break;
        if (::flock(hold.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                break;
            heldByAnother_ = true;
            holder_ = held.st_uid;
            if (Clock::now() >= until)
                return;
            const timespec pause{0, 2'000'000};
            ::nanosleep(&pause, nullptr);
            continue;
        }
        // The save that held it before removed it, and another may have made it anew: only
        // the file under the name holds the file.
        struct stat named {};
        if (::fstatat(folder_.fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !SameFile(named, held))
            continue;
        // Another login's program left it: made anew as this login's, so that a save that
        // waits for this one names the login saving. A folder that keeps others' files from
        // being removed (the sticky bit) leaves it, and it holds as well.
        if (held.st_uid != ::geteuid() && ::unlinkat(folder_.fd(), name_.c_str(), 0) == 0)
            continue;
        // Only a file that is nothing but the hold (no other name, no bytes) has its mode set.
        if (held.st_uid == ::geteuid() && held.st_nlink == 1 && held.st_size == 0 &&
            (held.st_mode & 07777) != kHoldMode)
            ::fchmod(hold.get(), kHoldMode);
        fd_ = hold.release();
        return;
    }
}

SaveHold::~SaveHold()
{
    if (fd_ < 0)
        return;
    struct stat held {
    }, named{};
    if (::fstat(fd_, &held) == 0 &&
        ::fstatat(folder_.fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(named, held))
        ::unlinkat(folder_.fd(), name_.c_str(), 0);
    ::close(fd_);
}
