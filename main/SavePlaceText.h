#pragma once
// What a message adds when a save cannot write where it has to (store/SavePlace.h): which
// folder, why, and the way out. Each text begins with an empty line; "" when the place takes
// the save.
#include <string>

// The user's file `file` cannot be saved where it lies: "Zapisz jako" to another place.
std::string SavePlaceLines(const std::string& file);

// A save of the user's file `file` failed where it lies: why, that nothing is lost and
// "Zapisz jako"; the data folder is not named, its being hidden is no matter here.
std::string SaveRefusedLines(const std::string& file);

// The data folder, which holds the working copy `working`, takes no writes: which folder,
// that it is hidden, and what to do.
std::string DataFolderLines(const std::string& working);
