#pragma once
// What a message adds when a save cannot write where it has to (store/SavePlace.h): which
// folder, why, and the way out. Each text begins with an empty line; "" when the place takes
// the save.
#include <string>

// The user's file `file` cannot be saved where it lies: "Zapisz jako" to another place.
std::string SavePlaceLines(const std::string& file);

// The working copy `working`, named in a failed save's message: what it is, where it lies
// (a hidden folder), and that the changes are still in it.
std::string WorkingCopyLines(const std::string& working);

// The data folder, which holds the working copy `working`, takes no writes: which folder,
// that it is hidden, and what to do.
std::string DataFolderLines(const std::string& working);
