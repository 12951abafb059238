#pragma once
// A path resolved once, component by component, each component opened in the folder the one
// before it led to (O_PATH, no link followed by the system): what the path leads to is found
// in one pass, and the folder found is held by its descriptor, so whatever lies at any path
// afterwards (a folder moved aside and a link put in its place) changes nothing of what was
// found. Links on the way are followed as the system follows them; the first one owned by
// another login (neither this login nor the superuser) is told, with what it holds, so that
// nobody else's link turns a file the user chose into another one unasked.
#include <sys/types.h>

#include <optional>
#include <string>

#include "store/KeptFolder.h"

// A link on the way that another login owns.
struct ForeignLink {
    // Where the link lies (its folder as its descriptor names it, and its name).
    std::string link;
    // What it holds, a path relative to its folder made whole.
    std::string leadsTo;
    uid_t owner = 0;
};

struct WalkedPath {
    // The folder the file the path leads to lies in, links followed; none when a folder on
    // the way is missing or cannot be passed.
    KeptFolder folder;
    // The file's name in `folder`: the path's own last name, or where a link at it leads;
    // the path's own name when a link there leads to nothing.
    std::string name;
    // Something lies at the path's name: a file, a folder, a link (one to nothing too).
    bool taken = false;
    // The path's own last name is a symbolic link.
    bool link = false;
    // The first link on the way owned by another login.
    std::optional<ForeignLink> foreign;
};

WalkedPath WalkPath(const std::string& path);
