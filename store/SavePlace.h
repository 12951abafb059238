#pragma once
// Whether this login's program can save a file where it lies. A save writes a new file
// beside the old one and gives it the old one's name, so what counts is the folder: the disk
// it lies on must take writes, and this login must be let write in it. Where the folder lets
// only the file's owner replace it (the sticky bit), the save writes the file itself in place,
// which this login must then be let write (store/FileCopy.h, CopyFileInPlace).
#include <string>

enum class SavePlaceRefusal {
    None,
    ReadOnlyDisk,       // the disk takes no writes at all (a locked stick, a disk mounted so)
    NoRightsInFolder,   // the folder does not let this login write in it
    OnlyOwnerReplaces,  // the folder lets only the file's owner replace it, and the file does
                        // not let this login write it
};

// Why a save of the file `path` (a link followed: the file it leads to) cannot write there;
// None when it can, or when the folder cannot be told.
SavePlaceRefusal SavePlaceRefusalOf(const std::string& path);
