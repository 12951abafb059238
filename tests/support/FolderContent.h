#pragma once
// What a folder holds, to show that nothing in it changed: each entry's name with its type,
// mode, owner, group and bytes (a link's target).
#include <map>
#include <string>

std::map<std::string, std::string> FolderContent(const std::string& folder);

// When the folder's entries last changed (its modification and change times): a file made
// and removed again in it changes them.
std::string FolderTimes(const std::string& folder);

// "name name ..." of the entries whose name starts with `prefix`.
std::string NamesStartingWith(const std::string& folder, const std::string& prefix);
