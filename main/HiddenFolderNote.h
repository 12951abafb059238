#pragma once
// The data folder lies by default below "~/.local", which file managers do not show: a
// message that sends the user there, or names a file there, says so and how to show it.
#include <string>

// The note, beginning with an empty line; "" when no folder on the way to `path` is hidden.
std::string HiddenFolderNote(const std::string& path);
