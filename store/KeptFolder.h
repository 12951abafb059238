#pragma once
// A folder as it was when the user opened or chose a file in it: held open by a descriptor
// (O_PATH) for as long as one command works in it, with its identity, which alone is
// remembered between commands (remembered()): nothing holds a removable disk the file lay on
// once the command ends. A save makes each of its file calls through it, so what lies
// at the folder's path meanwhile (the folder moved aside and a link to another put in its
// place, by any login who may rename in the folder above) never turns the save to another
// folder. Another folder at the path is asked about first (SameFolder).
//
// The calls go through "/proc/self/fd/<descriptor>/<name>": the system resolves the folder
// through the descriptor, never through its path again, and only `name` in it. SQLite is
// given such a path as it is (CppSQLite3's way for kept folders): its journal and log are
// named after it, beside the file in the same folder.
#include <sys/types.h>

#include <memory>
#include <string>

class Descriptor;

class KeptFolder {
public:
    // No folder: every way through it leads nowhere.
    KeptFolder() = default;
    // The folder `path` leads to now, links on the way followed once; no folder when there
    // is none (or it cannot be opened).
    static KeptFolder Open(const std::string& path);
    // The folder open at `fd` (O_PATH, taken over), which lay at `path` when it was opened;
    // no folder when `fd` is none.
    static KeptFolder Adopt(int fd, const std::string& path);
    // The folder's identity and path without its descriptor: what leads nowhere, but tells
    // whether a folder opened later is this one (SameFolder).
    KeptFolder remembered() const;

    // Held open: the ways through it lead to it.
    bool valid() const { return fd_ != nullptr; }
    // Held open or remembered: its identity is known.
    bool known() const { return known_; }
    // The folder's path as it was named when it was opened.
    const std::string& path() const { return path_; }
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }
    // The descriptor (-1 without a folder).
    int fd() const;

    // The path by which the system reaches `name` in this folder whatever lies at the
    // folder's own path now; a path that leads nowhere without a folder.
    std::string way(const std::string& name) const;
    // Where the folder lies now, as the system names it (it may have been moved since it was
    // opened); its path as opened when that cannot be told.
    std::string whereNow() const;

private:
    std::shared_ptr<const Descriptor> fd_;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool known_ = false;
};

// Whether two kept folders, held or remembered, are one folder (device and inode); never
// without a known folder.
bool SameFolder(const KeptFolder& a, const KeptFolder& b);

// What a path through a kept folder starts with.
inline constexpr char kKeptFolderWayPrefix[] = "/proc/self/fd/";

// Whether `path` is a way through a kept folder (KeptFolder::way). Inline: the SQLite layer
// below the store uses it too.
inline bool ThroughKeptFolder(const std::string& path)
{
    return path.starts_with(kKeptFolderWayPrefix);
}
