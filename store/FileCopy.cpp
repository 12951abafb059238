#include "store/FileCopy.h"

#include "store/Descriptor.h"
#include "store/KeptFolder.h"
#include "store/NewFileMode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

int WriteAll(int to, const char* bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::write(to, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += std::size_t(put);
    }
    return 0;
}

namespace {

// Hands what `from` reads, piece by piece, to `take` until the end: 0, the read's error code
// or the first non-zero result of `take`.
int ReadEach(int from, const std::function<int(const char*, std::size_t)>& take)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (const int error = take(buffer, std::size_t(got)))
            return error;
    }
}

int CopyBytes(int from, int to)
{
    return ReadEach(
        from, [to](const char* bytes, std::size_t size) { return WriteAll(to, bytes, size); });
}

// The rename is on disk only once the folder is; a folder that cannot be synced still
// holds the whole new file, so this is not a failure of the copy.
void SyncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// A hard link never replaces an existing name, nor follows a link there; a file system without
// hard links gets a rename that replaces nothing, and one without that a rename after a check.
int LinkWithoutReplacing(const std::string& temporary, const std::string& target)
{
    if (::link(temporary.c_str(), target.c_str()) == 0)
        return 0;
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return EEXIST;
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Every copy writes into a temporary named so, which it holds locked from its creation until
// it has the target's name or is gone. One that no copy holds was left by a copy that was cut
// off (a killed or crashed program), in this or any other instance. The name carries a tag of
// the target's name, so what is left is known to belong to one target.
constexpr char kTemporaryPrefix[] = ".vlm-kopia-";
constexpr std::size_t kPrefixLength = sizeof kTemporaryPrefix - 1;
// The prefix, the tag, "-" and mkstemp's XXXXXX.
constexpr std::size_t kTemporaryName = kPrefixLength + kTargetTagLength + 1 + 6;

bool IsTemporaryName(const char* name)
{
    return std::strlen(name) == kTemporaryName &&
           std::strncmp(name, kTemporaryPrefix, kPrefixLength) == 0 &&
           name[kPrefixLength + kTargetTagLength] == '-';
}

// The tag in a temporary's name: whose target it was.
std::string_view TagIn(const char* temporaryName)
{
    return {temporaryName + kPrefixLength, kTargetTagLength};
}

// Takes the lock of a temporary no copy holds, when `path` still names the file locked:
// true, with the lock held by `left` and the file's state in `info`.
// The temporaries in `folder` whose name passes `wanted`.
std::vector<std::string> TemporariesIn(const std::string& folder,
                                       const std::function<bool(const char*)>& wanted)
{
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return found;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name) && wanted(entry->d_name))
            found.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    return found;
}

bool Later(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool SameBytes(int held, const std::string& path)
{
    Descriptor other(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (other.get() < 0 || ::lseek(held, 0, SEEK_SET) != 0)
        return false;
    char left[1 << 15], right[1 << 15];
    for (;;) {
        const ssize_t got = ::read(held, left, sizeof left);
        if (got < 0)
            return false;
        if (got == 0)
            return ::read(other.get(), right, 1) == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t more = ::read(other.get(), right + done, std::size_t(got - done));
            if (more <= 0)
                return false;
            done += more;
        }
        if (std::memcmp(left, right, std::size_t(got)) != 0)
            return false;
    }
}

}  // namespace

std::string TargetTag(const std::string& target)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : FileNameOf(target))
        hash = (hash ^ c) * 16777619u;
    char tag[kTargetTagLength + 1];
    std::snprintf(tag, sizeof tag, "%08x", hash);
    return tag;
}

bool LockNamedFile(int folder, const std::string& name, Descriptor& held, struct stat& info)
{
    held.reset(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat named {};
    return held.get() >= 0 && ::flock(held.get(), LOCK_EX | LOCK_NB) == 0 &&
           ::fstat(held.get(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(named, info);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// A temporary is removed only while this holds its lock, and only when its name still names
// the file locked.
void RemoveLeftCopiesOf(const std::string& target)
{
    for (const std::string& path : LeftCopiesOf(target)) {
        Descriptor left(-1);
        struct stat info {};
        if (LockNamedFile(AT_FDCWD, path, left, info))
            ::unlink(path.c_str());
    }
}

bool IsTemporaryNameOf(const std::string& name, const std::string& target)
{
    return IsTemporaryName(name.c_str()) && TagIn(name.c_str()) == TargetTag(target);
}

std::vector<std::string> LeftCopiesOf(const std::string& target)
{
    const std::string tag = TargetTag(target);
    std::vector<std::string> left;
    for (const std::string& path :
         TemporariesIn(FolderOf(target), [&tag](const char* name) { return TagIn(name) == tag; })) {
        Descriptor held(-1);
        struct stat info {};
        if (LockNamedFile(AT_FDCWD, path, held, info))
            left.push_back(path);
    }
    return left;
}

void FolderTemporaries::add(const char* name)
{
    if (IsTemporaryName(name))
        tags_.emplace(TagIn(name));
}

bool FolderTemporaries::anyOf(const std::string& target) const
{
    return tags_.contains(TargetTag(target));
}

std::vector<LeftCopy> SweepLeftCopiesOf(const std::string& target)
{
    std::vector<LeftCopy> kept;
    for (const std::string& path : LeftCopiesOf(target)) {
        Descriptor held(-1);
        struct stat info {
        }, now{};
        if (!LockNamedFile(AT_FDCWD, path, held, info))
            continue;
        const bool targetThere = ::stat(target.c_str(), &now) == 0 && S_ISREG(now.st_mode);
        const bool heldByTarget =
            targetThere && (SameFile(info, now) || SameBytes(held.get(), target));
        if (heldByTarget)
            ::unlink(path.c_str());
        else
            kept.push_back({path, !targetThere || !Later(now.st_mtim, info.st_mtim), info.st_uid});
    }
    return kept;
}

namespace {

// Holds the lock of the left copy at `path` again for `act`: ENOENT when it is gone, EBUSY
// when a copy holds it or its name now leads to another file.
int WithLeftCopyHeld(const std::string& path, const std::function<int()>& act)
{
    Descriptor held(-1);
    struct stat info {};
    if (!LockNamedFile(AT_FDCWD, path, held, info)) {
        struct stat named {};
        return ::lstat(path.c_str(), &named) != 0 && errno == ENOENT ? ENOENT : EBUSY;
    }
    return act();
}

}  // namespace

int KeepLeftCopy(const std::string& left, const std::string& name)
{
    return WithLeftCopyHeld(left, [&] {
        if (const int error = LinkWithoutReplacing(left, name))
            return error;
        return RemoveFileIfPresent(left);
    });
}

int RemoveLeftCopy(const std::string& left)
{
    return WithLeftCopyHeld(left, [&] { return RemoveFileIfPresent(left); });
}

std::uintmax_t FreeBytesIn(const std::string& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return 0;
    return std::uintmax_t(info.f_bavail) * info.f_frsize;
}

namespace {

// A new temporary in the folder, locked. A copy cleaning the folder between its creation and
// its lock holds it or has removed it: then another is made. On a file system without locks
// the temporary stays unlocked, and no copy removes one there.
int CreateTemporary(const std::string& target, Descriptor& out, std::string& name)
{
    for (;;) {
        std::string pattern =
            FolderOf(target) + "/" + kTemporaryPrefix + TargetTag(target) + "-XXXXXX";
        Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
        if (fd.get() < 0)
            return errno;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) {
            const int error = errno;
            ::unlink(pattern.c_str());
            return error;
        }
        if (info.st_nlink > 0) {
            out.reset(fd.release());
            name = pattern;
            return 0;
        }
    }
}

// Gives the new file `out` the group of the file it replaces, so that a file shared through
// a group stays open to it without a setgid folder. The system allows it where the saver
// belongs to that group (or may change groups); elsewhere the file takes the saver's group,
// as any new file of the saver's does, which is no failure of the save.
void KeepGroup(int out, gid_t group)
{
    struct stat made {};
    if (::fstat(out, &made) == 0 && made.st_gid != group)
        ::fchown(out, uid_t(-1), group);
}

// Gives `target` itself (nothing at its name is followed) a new content written by `fill` into
// a temporary beside it.
int WriteWhole(const std::string& target, bool replace, const std::function<int(int)>& fill,
               const std::function<int()>& beforeRename)
{
    const std::string folder = FolderOf(target);
    // A short name of its own: the target's name may be as long as the system allows, and a
    // temporary left by a copy that was cut off is never written through.
    Descriptor out(-1);
    std::string temporary;
    if (const int error = CreateTemporary(target, out, temporary))
        return error;
    // Holds the temporary's lock past the close of `out`, until it has been renamed or removed.
    const Descriptor lock(::fcntl(out.get(), F_DUPFD_CLOEXEC, 0));

    int error = lock.get() < 0 ? errno : fill(out.get());
    struct stat replaced {};
    const bool replacesFile = ::lstat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    if (error == 0 && replacesFile)
        KeepGroup(out.get(), replaced.st_gid);
    // After the group: a change of group may clear bits the mode sets.
    const mode_t mode =
        (replacesFile ? replaced.st_mode & 0777 : NewFileMode()) | S_IRUSR | S_IWUSR;
    if (error == 0 && ::fchmod(out.get(), mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(out.get()) != 0)
        error = errno;
    if (::close(out.release()) != 0 && error == 0)
        error = errno;
    if (error == 0 && beforeRename)
        error = beforeRename();
    if (error == 0) {
        if (replace) {
            if (::rename(temporary.c_str(), target.c_str()) != 0)
                error = errno;
        } else {
            error = LinkWithoutReplacing(temporary, target);
        }
    }
    if (error != 0 || !replace)
        ::unlink(temporary.c_str());
    if (error == 0)
        SyncFolder(folder);
    return error;
}

int CopyWholeFile(const std::string& source, const std::string& target, bool replace,
                  const std::function<int()>& beforeRename)
{
    Descriptor in(-1);
    if (const int error = OpenRegularFile(source, in))
        return error;
    return WriteWhole(
        target, replace, [&in](int out) { return CopyBytes(in.get(), out); }, beforeRename);
}

}  // namespace

bool OnlyOwnerMayReplace(const std::string& file)
{
    struct stat folder {
    }, named{};
    const uid_t me = ::geteuid();
    return me != 0 && ::stat(FolderOf(file).c_str(), &folder) == 0 &&
           (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != me &&
           ::lstat(file.c_str(), &named) == 0 && S_ISREG(named.st_mode) && named.st_uid != me;
}

namespace {

// The bytes at the start of the file that a copy in place writes last: SQLite's header string,
// without which no reader takes the file for a database.
constexpr std::size_t kHeadBytes = 16;

// Writes what `from` holds from `offset` on into `to` at the same offset, then cuts `to` off at
// the end of it: 0 or the error code.
int WriteFrom(int from, int to, off_t offset)
{
    if (::lseek(from, offset, SEEK_SET) != offset || ::lseek(to, offset, SEEK_SET) != offset)
        return errno;
    if (const int error = CopyBytes(from, to))
        return error;
    const off_t end = ::lseek(from, 0, SEEK_CUR);
    return end >= 0 && ::ftruncate(to, end) == 0 ? 0 : errno;
}

// Writes the whole of `from` into `to` in place: its header blanked first and written last, each
// step synced. 0 or the error code.
int WriteInPlace(int from, int to)
{
    char head[kHeadBytes] = {};
    const ssize_t headSize = ::pread(from, head, sizeof head, 0);
    if (headSize < 0)
        return errno;
    const char blank[kHeadBytes] = {};
    struct stat info {};
    if (::fstat(to, &info) != 0)
        return errno;
    const std::size_t blanked = std::min<std::size_t>(kHeadBytes, std::size_t(info.st_size));
    if (::pwrite(to, blank, blanked, 0) != ssize_t(blanked) || ::fsync(to) != 0)
        return errno;
    if (const int error = WriteFrom(from, to, headSize))
        return error;
    if (::fsync(to) != 0 || ::pwrite(to, head, std::size_t(headSize), 0) != headSize ||
        ::fsync(to) != 0)
        return errno;
    return 0;
}

}  // namespace

int CopyFileInPlace(const std::string& source, const std::string& file,
                    const std::function<int()>& beforeWrite)
{
    Descriptor in(-1);
    if (const int error = OpenRegularFile(source, in))
        return error;
    Descriptor target(::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (target.get() < 0 || ::fstat(target.get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    Descriptor copy(-1);
    std::string kept;
    if (const int error = CreateTemporary(file, copy, kept))
        return error;
    // Holds the copy's lock past its close, until it is removed or left for the next start.
    const Descriptor lock(::fcntl(copy.get(), F_DUPFD_CLOEXEC, 0));
    int error = lock.get() < 0 ? errno : WriteFrom(target.get(), copy.get(), 0);
    if (error == 0) {
        KeepGroup(copy.get(), info.st_gid);
        if (::fchmod(copy.get(), (info.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0 ||
            ::fsync(copy.get()) != 0)
            error = errno;
    }
    if (::close(copy.release()) != 0 && error == 0)
        error = errno;
    if (error == 0)
        SyncFolder(FolderOf(file));
    if (error == 0 && beforeWrite)
        error = beforeWrite();
    if (error != 0) {
        ::unlink(kept.c_str());
        return error;
    }
    error = WriteInPlace(in.get(), target.get());
    // A write that failed is undone from the copy; where that fails too, the copy stays for the
    // next open of the file to offer.
    if (error != 0) {
        Descriptor old(::open(kept.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (old.get() < 0 || WriteInPlace(old.get(), target.get()) != 0)
            return error;
    }
    ::unlink(kept.c_str());
    SyncFolder(FolderOf(file));
    return error;
}

std::string FileBehindLinks(const std::string& path)
{
    // Resolved, a way through a kept folder would lead by the folder's path again.
    if (ThroughKeptFolder(path))
        return path;
    // A name that leads nowhere is not resolved: realpath would read every folder on the way
    // as a link first, which a record naming thousands of gone files pays for each.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string file(resolved);
    std::free(resolved);
    return file;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int CopyFileReplacing(const std::string& source, const std::string& target)
{
    return CopyWholeFile(source, FileBehindLinks(target), true, {});
}

int CopyFileReplacing(const std::string& source, const std::string& target,
                      const std::function<int()>& beforeRename)
{
    return CopyWholeFile(source, FileBehindLinks(target), true, beforeRename);
}

int CopyFileOnto(const std::string& source, const std::string& file,
                 const std::function<int()>& beforeRename)
{
    return CopyWholeFile(source, file, true, beforeRename);
}

int CopyFileIfAbsent(const std::string& source, const std::string& target)
{
    return CopyWholeFile(source, target, false, {});
}

int WriteFileWhole(const std::string& target, const std::string& bytes)
{
    return WriteWhole(FileBehindLinks(target), true,
                      [&bytes](int out) { return WriteAll(out, bytes.data(), bytes.size()); }, {});
}

int OpenRegularFile(const std::string& path, Descriptor& in, int flags)
{
    // Opened without blocking: a pipe or a device must not hold the program before the
    // type check refuses it.
    in.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags));
    if (in.get() < 0)
        return errno;
    struct stat info {};
    if (::fstat(in.get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return ::fcntl(in.get(), F_SETFL, 0) == 0 ? 0 : errno;
}

int ReadOwnFile(const std::string& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    Descriptor in(-1);
    if (const int error = OpenRegularFile(path, in))
        return error;
    return ReadOpenFile(in.get(), limit, bytes);
}

int ReadOpenFile(int in, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    struct stat info {};
    if (::fstat(in, &info) != 0)
        return errno;
    if (std::uintmax_t(info.st_size) > limit)
        return EFBIG;
    // The file may grow while it is read: never much past the limit.
    return ReadEach(in, [&bytes, limit](const char* piece, std::size_t size) {
        bytes.append(piece, size);
        return bytes.size() > limit ? EFBIG : 0;
    });
}

int RemoveFileIfPresent(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return 0;
    const int error = errno;
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT ? 0 : error;
}

int CopyOpenFileTo(int from, const std::string& target)
{
    Descriptor out(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0)
        return errno;
    int error = CopyBytes(from, out.get());
    if (::close(out.release()) != 0 && error == 0)
        error = errno;
    return error;
}
