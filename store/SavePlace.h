#pragma once
// Whether this login's program can save a file where it lies. Every save writes a new file
// beside the old one and gives it the old one's name, so what counts is the folder: the disk
// it lies on must take writes, and this login must be let write in it.
#include <string>

enum class SavePlaceRefusal {
    None,
    ReadOnlyDisk,      // the disk takes no writes at all (a locked stick, a disk mounted so)
    NoRightsInFolder,  // the folder does not let this login write in it
};

// Why a save of the file `path` (a link followed: the file it leads to) cannot write there;
// None when it can, or when the folder cannot be told.
SavePlaceRefusal SavePlaceRefusalOf(const std::string& path);
