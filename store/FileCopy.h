#pragma once
// Whole-file copies: the bytes go to a temporary file with a short name beside the target,
// which then takes the target's name, and the folder's entry is synced, so the target is
// either the old file or the complete new one, whatever the length of its name. A copy
// holds its temporary locked until it has the target's name or is gone; a temporary no copy
// holds was left by a copy cut off by a killed program. Its name tells whose target it was.
// A copy removes its own temporary only: what other copies left is for the user to judge.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// The file a name leads to: `path` with its symbolic links followed, or `path` itself when it
// leads to no file. A link is only a way to the user's file: the file is read, replaced and
// has its side files and left copies where it lies, and the link stays a link. A way through
// a kept folder (store/KeptFolder.h) is taken as it is: it names the file a check found.
std::string FileBehindLinks(const std::string& path);

// True when the path names a regular file (after links). Nothing is opened, so a pipe or
// a device never blocks the caller.
bool IsRegularFile(const std::string& path);

// 0 on success, else the system error code (errno) of the step that failed; the temporary
// file is removed and the target left as it was. A source that is no regular file is
// refused (EISDIR for a folder, EINVAL for a pipe, socket or device) without waiting on it.
// The copy keeps the permission bits (0777) of the file it replaces, and its group where the
// system lets the saver give it back; a new file takes NewFileMode. Either is always writable
// by its owner. A target that is a symbolic link stays one: the file it
// leads to is replaced.
int CopyFileReplacing(const std::string& source, const std::string& target);
// The same, with `beforeRename` run once the new content is complete and synced, right
// before it takes the target's name; its non-zero result (an error code) ends the copy there,
// the target left as it was.
int CopyFileReplacing(const std::string& source, const std::string& target,
                      const std::function<int()>& beforeRename);
// The same onto `file` itself, whose links the caller followed when it checked it: whatever
// lies at its name now (a link put there since included) is replaced, never followed.
int CopyFileOnto(const std::string& source, const std::string& file,
                 const std::function<int()>& beforeRename);
// Whether only the owner of `file` may replace it, this login not: its folder has the sticky
// bit (so that nobody removes others' files) and neither the file nor the folder is this
// login's. A superuser, who may replace any file, is taken to be let.
bool OnlyOwnerMayReplace(const std::string& file);
// The same as CopyFileOnto for a file this login may write but not replace (OnlyOwnerMayReplace):
// `file` itself is written, so it stays its owner's with its mode and group. Its old content
// is first kept beside it as a copy under a temporary's name, whole and synced; `beforeWrite`
// runs then (its non-zero result ends the copy there, the file as it was); the new content is
// written and synced, and the copy removed. Until the file's header is written last, the file
// lacks it, so that a file a kill cut off is never taken for a whole one; such a kill leaves
// the copy, which the next start offers. EACCES when this login may not write the file.
int CopyFileInPlace(const std::string& source, const std::string& file,
                    const std::function<int()>& beforeWrite);
// The same, but `target` is created as a new file: whatever lies at its name (a link to
// nothing included) is never replaced nor followed: EEXIST.
int CopyFileIfAbsent(const std::string& source, const std::string& target);
// Makes `bytes` the whole content of `target` the same way: a kill leaves the old content or
// the new one. 0 or the system error code.
int WriteFileWhole(const std::string& target, const std::string& bytes);
// Writes all `size` bytes to the descriptor `to`, going on after interruptions. 0 or the
// system error code.
int WriteAll(int to, const char* bytes, std::size_t size);

class Descriptor;

// Opens a regular file for reading into `in`, without ever waiting on a pipe or a device:
// 0, or EISDIR for a folder, EINVAL for anything else that is no regular file, or the
// system error code. `flags` are further flags of the open (O_NOFOLLOW: ELOOP for a link).
int OpenRegularFile(const std::string& path, Descriptor& in, int flags = 0);

// Reads a small file the program keeps for itself whole into `bytes`, never waiting on a
// pipe or a device: 0, the codes of OpenRegularFile (ENOENT when there is none), EFBIG when
// it holds more than `limit` bytes, or the system error code of the read.
int ReadOwnFile(const std::string& path, std::size_t limit, std::string& bytes);
// The same for a file OpenRegularFile opened into `in` and not read yet.
int ReadOpenFile(int in, std::size_t limit, std::string& bytes);

// Writes what `from` reads from its current offset on into `target`, created or emptied
// (owner only), in place: for the program's own files, which need no whole-or-nothing.
// 0 or the system error code.
int CopyOpenFileTo(int from, const std::string& target);

// Removes the file; 0 also when there is none (a read-only folder refuses to remove a name
// it does not hold with EROFS: that is no failure), else the system error code.
int RemoveFileIfPresent(const std::string& path);

// Removes every temporary a copy into `target` left that no copy holds: for the program's
// own files in the data folder, which the program replaces whole and the user never saves.
// A temporary in use, here or in another instance, stays.
void RemoveLeftCopiesOf(const std::string& target);

// Whether `name` (without its folder) is the name of a temporary of a copy into `target`.
bool IsTemporaryNameOf(const std::string& name, const std::string& target);

// The temporaries that copies into `target` left and no copy holds. One may hold the only
// whole copy of a save that was cut off: a user's file is never swept blindly.
std::vector<std::string> LeftCopiesOf(const std::string& target);

// The temporaries among the names of one folder, read once for work on many targets there:
// a target none of them belongs to has no copy left in it, and LeftCopiesOf need not read the
// folder again.
class FolderTemporaries {
public:
    // Takes note of a name the folder holds.
    void add(const char* name);
    bool anyOf(const std::string& target) const;

private:
    std::unordered_set<std::string> tags_;
};

// A temporary a copy into a target left, as SweepLeftCopiesOf finds it.
struct LeftCopy {
    std::string path;
    // Written after the target (or in the same step of the file system's coarse clock), or
    // the target is gone: a change the target does not hold.
    bool newer = false;
    // The user whose program made the copy: its owner.
    uid_t owner = 0;
    // The target is a file cut off while a save wrote it in place (CopyFileInPlace): the copy
    // holds its content from before.
    bool targetCutOff = false;
};
// Removes those of them that hold nothing the target lacks: the target's own bytes (a copy
// that ended but for removing its temporary, or a save of what the file already held).
// Returns the others, which stay: newer or older, each may be someone's only copy of a save.
std::vector<LeftCopy> SweepLeftCopiesOf(const std::string& target);

// Gives a copy left by a cut-off save the name `name`, which must not exist yet: kept where
// the user sees it. 0 or the error code (EEXIST when the name is taken).
// Like RemoveLeftCopy, it acts only while it holds the copy's lock again, and only when
// `left` still names the file locked: what a question's wait let another save create under
// that name is never touched (EBUSY); ENOENT when another program dealt with the copy.
int KeepLeftCopy(const std::string& left, const std::string& name);
// Removes a copy left by a cut-off save once the user has been asked: 0, EBUSY when a copy
// holds it now, ENOENT when it is gone, or the error code.
int RemoveLeftCopy(const std::string& left);

// The bytes free for this user in the folder; 0 when it cannot be told.
std::uintmax_t FreeBytesIn(const std::string& folder);
// A short tag of the name of `target` (its folder left out), which the names of the files a
// save keeps beside it carry: kTargetTagLength hexadecimal digits.
inline constexpr std::size_t kTargetTagLength = 8;
std::string TargetTag(const std::string& target);
// Takes the lock (flock, without waiting) of the regular file `name` in the folder `folder`
// (AT_FDCWD: `name` is a path), opened in `held` without following a link at the name; true
// only while `name` still names the file locked, whose state is then `info`.
bool LockNamedFile(int folder, const std::string& name, Descriptor& held, struct stat& info);
// Whether two states are of one file (its device and inode).
bool SameFile(const struct stat& a, const struct stat& b);
// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
// The last part of a path, its name in its folder.
std::string FileNameOf(const std::string& path);
