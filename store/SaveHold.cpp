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

// Whether the regular file `fd` holds is still the one named `name` in the folder `folder`.
bool NamedBy(int fd, int folder, const std::string& name)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(named, held);
}

// Removes `name` in `folder` when it is a file whose lock this program takes at once: one no
// save holds.
void RemoveWhenFree(int folder, const std::string& name)
{
    Descriptor left(-1);
    struct stat info {};
    if (LockNamedFile(folder, name, left, info))
        ::unlinkat(folder, name.c_str(), 0);
}

// Gives the file `making` the name `name` in `folder` only while nothing lies there: renamed
// where the file system can, else linked (a shared network folder). 0 or the error code.
int NameWhereNothingLies(int folder, const std::string& making, const std::string& name)
{
    if (::renameat2(folder, making.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    const int error = ::linkat(folder, making.c_str(), folder, name.c_str(), 0) == 0 ? 0 : errno;
    ::unlinkat(folder, making.c_str(), 0);
    return error;
}

// Makes the hold file `name` in `folder`, locked by the returned descriptor, with kHoldMode
// whatever the umask: a program killed on the way leaves at most a file under a name of its
// own, which stops no save. -1 with errno: EEXIST when something lies at `name` now, EAGAIN
// when another program took the file being made away (RemoveLeftHolds), else why none can be
// made.
int MakeHoldFile(int folder, const std::string& name)
{
    static std::mt19937 numbers{std::random_device{}()};
    const std::string making = name + kSaveHoldMaking + std::to_string(numbers());
    Descriptor made(::openat(folder, making.c_str(), kOpenFlags | O_CREAT | O_EXCL, kHoldMode));
    if (made.get() < 0) {
        if (errno == EEXIST)
            errno = EAGAIN;
        return -1;
    }
    int error = 0;
    if (::flock(made.get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? EAGAIN : errno;
    } else if (!NamedBy(made.get(), folder, making)) {
        error = EAGAIN;
    } else {
        // A file system of fixed modes (a stick's) refuses it, and needs none.
        ::fchmod(made.get(), kHoldMode);
        error = NameWhereNothingLies(folder, making, name);
    }
    if (error != 0) {
        if (NamedBy(made.get(), folder, making))
            ::unlinkat(folder, making.c_str(), 0);
        errno = error;
        return -1;
    }
    return made.release();
}

// Removes the hold file `hold` in `folder` and the hold files being made for it that no
// program holds.
void RemoveLeftHolds(int folder, const std::string& hold)
{
    const std::string making = hold + kSaveHoldMaking;
    std::vector<std::string> left = {hold};
    // The kept folder's descriptor only names it (O_PATH): read through one opened for it.
    if (const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); listed >= 0) {
        if (DIR* dir = ::fdopendir(listed)) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string(entry->d_name).starts_with(making))
                    left.emplace_back(entry->d_name);
            ::closedir(dir);
        } else {
            ::close(listed);
        }
    }
    for (const std::string& name : left)
        RemoveWhenFree(folder, name);
}

// One try at the hold.
enum class Try { Held, Busy, Again, Impossible };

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

void RemoveLeftSaveHolds(const KeptFolder& folder, const std::string& name)
{
    if (folder.valid())
        RemoveLeftHolds(folder.fd(), SaveHoldName(name));
}

SaveHold::SaveHold(const KeptFolder& folder, const std::string& name)
    : folder_(folder)
    , name_(SaveHoldName(name))
{
    // Without its folder no hold file can be made: the save's own steps tell why.
    if (!folder_.valid())
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(kSaveHoldWaitMs);
    const int at = folder_.fd();
    // One try: the hold's file locked here (Held), another's or what cannot be locked (Busy),
    // the name changed under the try (Again), or no hold file can be made (Impossible).
    // The file another save's lock holds, as the last try found it.
    std::optional<struct stat> busy;
    const auto attempt = [this, at, &busy]() {
        struct stat named {};
        if (::fstatat(at, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return Try::Busy;
            const int made = MakeHoldFile(at, name_);
            if (made >= 0) {
                fd_ = made;
                return Try::Held;
            }
            return errno == EEXIST || errno == EAGAIN ? Try::Again : Try::Impossible;
        }
        if (!S_ISREG(named.st_mode))
            return Try::Busy;
        Descriptor hold(::openat(at, name_.c_str(), kOpenFlags));
        if (hold.get() < 0) {
            if (errno == ENOENT)
                return Try::Again;
            busy = named;
            return Try::Busy;
        }
        if (::flock(hold.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return Try::Impossible;
            struct stat held {};
            if (::fstat(hold.get(), &held) == 0)
                busy = held;
            return Try::Busy;
        }
        // The save that held it before removed it, and another may have made it anew: only
        // the file under the name holds the file.
        if (!NamedBy(hold.get(), at, name_))
            return Try::Again;
        fd_ = hold.release();
        return Try::Held;
    };
    for (int tries = 0; tries < 1000; ++tries) {
        busy.reset();
        switch (attempt()) {
        case Try::Held:
            heldByAnother_ = false;
            // What a killed program left while making this hold file goes with the next save.
            RemoveLeftHolds(at, name_);
            return;
        case Try::Impossible:
            heldByAnother_ = false;
            return;
        case Try::Again:
            continue;
        case Try::Busy:
            heldByAnother_ = true;
            if (Clock::now() >= until) {
                if (busy)
                    holder_ = LockHolderOf(*busy);
                return;
            }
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
    if (NamedBy(fd_, folder_.fd(), name_))
        ::unlinkat(folder_.fd(), name_.c_str(), 0);
    ::close(fd_);
    fd_ = -1;
}
