#include "store/SaveHold.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <random>
#include <vector>

#include "store/Descriptor.h"
#include "store/FileCopy.h"
#include "store/LockHolder.h"

namespace {

// Readable by every login, so each can open and lock it; it holds nothing.
constexpr mode_t kHoldMode = 0444;

constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Whether the regular file `fd` holds is still the one `path` names.
bool NamedBy(int fd, const std::string& path)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(named, held);
}

// Removes `path` when it is a file whose lock this program takes at once: one no save holds.
void RemoveWhenFree(const std::string& path)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const Descriptor left(::open(path.c_str(), kOpenFlags));
    if (left.get() >= 0 && ::flock(left.get(), LOCK_EX | LOCK_NB) == 0 && NamedBy(left.get(), path))
        ::unlink(path.c_str());
}

// Gives the file `making` the name `path` only while nothing lies there: renamed where the file
// system can, else linked (a shared network folder). 0 or the error code.
int NameWhereNothingLies(const std::string& making, const std::string& path)
{
    if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    const int error = ::link(making.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(making.c_str());
    return error;
}

// Makes the hold file at `path`, locked by the returned descriptor, with kHoldMode whatever
// the umask: a program killed on the way leaves at most a file under a name of its own, which
// stops no save. -1 with errno: EEXIST when something lies at `path` now, EAGAIN when another
// program took the file being made away (RemoveLeftHolds), else why none can be made.
int MakeHoldFile(const std::string& path)
{
    static std::mt19937 numbers{std::random_device{}()};
    const std::string making = path + kSaveHoldMaking + std::to_string(numbers());
    Descriptor made(::open(making.c_str(), kOpenFlags | O_CREAT | O_EXCL, kHoldMode));
    if (made.get() < 0) {
        if (errno == EEXIST)
            errno = EAGAIN;
        return -1;
    }
    int error = 0;
    if (::flock(made.get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? EAGAIN : errno;
    } else if (!NamedBy(made.get(), making)) {
        error = EAGAIN;
    } else {
        // A file system of fixed modes (a stick's) refuses it, and needs none.
        ::fchmod(made.get(), kHoldMode);
        error = NameWhereNothingLies(making, path);
    }
    if (error != 0) {
        if (NamedBy(made.get(), making))
            ::unlink(making.c_str());
        errno = error;
        return -1;
    }
    return made.release();
}

// Removes the hold file `hold` and the hold files being made for it that no program holds.
void RemoveLeftHolds(const std::string& hold)
{
    const std::string folder = FolderOf(hold);
    const std::string making = FileNameOf(hold) + kSaveHoldMaking;
    std::vector<std::string> left = {hold};
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).starts_with(making))
                left.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
    }
    for (const std::string& path : left)
        RemoveWhenFree(path);
}

// One try at the hold.
enum class Try { Held, Busy, Again, Impossible };

}  // namespace

std::string SaveHoldPath(const std::string& target)
{
    const std::string file = FileBehindLinks(target);
    return FolderOf(file) + "/" + kSaveHoldPrefix + TargetTag(file);
}

void RemoveLeftSaveHolds(const std::string& target)
{
    RemoveLeftHolds(SaveHoldPath(target));
}

SaveHold::SaveHold(const std::string& target)
    : path_(SaveHoldPath(target))
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(kSaveHoldWaitMs);
    // One try: the hold's file locked here (Held), another's or what cannot be locked (Busy),
    // the name changed under the try (Again), or no hold file can be made (Impossible).
    const auto attempt = [this]() {
        struct stat named {};
        if (::lstat(path_.c_str(), &named) != 0) {
            if (errno != ENOENT)
                return Try::Busy;
            const int made = MakeHoldFile(path_);
            if (made >= 0) {
                fd_ = made;
                return Try::Held;
            }
            return errno == EEXIST || errno == EAGAIN ? Try::Again : Try::Impossible;
        }
        if (!S_ISREG(named.st_mode))
            return Try::Busy;
        Descriptor hold(::open(path_.c_str(), kOpenFlags));
        if (hold.get() < 0) {
            if (errno == ENOENT)
                return Try::Again;
            holder_ = LockHolderOf(named);
            return Try::Busy;
        }
        if (::flock(hold.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return Try::Impossible;
            struct stat held {};
            if (::fstat(hold.get(), &held) == 0)
                holder_ = LockHolderOf(held);
            return Try::Busy;
        }
        // The save that held it before removed it, and another may have made it anew: only
        // the file under the name holds the file.
        if (!NamedBy(hold.get(), path_))
            return Try::Again;
        fd_ = hold.release();
        return Try::Held;
    };
    for (int tries = 0; tries < 1000; ++tries) {
        holder_.reset();
        switch (attempt()) {
        case Try::Held:
            heldByAnother_ = false;
            // What a killed program left while making this hold file goes with the next save.
            RemoveLeftHolds(path_);
            return;
        case Try::Impossible:
            heldByAnother_ = false;
            return;
        case Try::Again:
            continue;
        case Try::Busy:
            heldByAnother_ = true;
            if (Clock::now() >= until)
                return;
            const timespec pause{0, 2'000'000};
            ::nanosleep(&pause, nullptr);
            continue;
        }
    }
}

SaveHold::~SaveHold()
{
    release();
}

void SaveHold::release()
{
    if (fd_ < 0)
        return;
    if (NamedBy(fd_, path_))
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}
