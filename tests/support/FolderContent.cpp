/*
 * Snapshots folders for before-and-after comparisons. FolderContent maps each entry's name to its
 * octal mode and owner:group, followed by a link's target or a regular file's bytes. FolderTimes
 * gives the folder's own modification and change times. NamesStartingWith lists the matching
 * names.
 */
#include "tests/support/FolderContent.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderContent(const std::string& folder)
{
    std::map<std::string, std::string> content;
    std::error_code error;
    // The error_code overload turns a folder that cannot be opened into an empty map instead of a
    // throw.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::ostringstream state;
        // Example: a regular file with mode 0100644 owned by 1000:100 starts with "100644 1000:100
        // ".
        state << std::oct << info.st_mode << std::dec << " " << info.st_uid << ":" << info.st_gid
              << " ";
        if (S_ISLNK(info.st_mode))
            state << fs::read_symlink(entry.path(), error).string();
        else if (S_ISREG(info.st_mode))
            state << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        content[entry.path().filename().string()] = state.str();
    }
    return content;
}

std::string FolderTimes(const std::string& folder)
{
    struct stat info {};
    ::stat(folder.c_str(), &info);
    // The format is "mtimeSec.mtimeNsec ctimeSec.ctimeNsec". Nanoseconds are not zero-padded, so
    // the text serves equality checks only.
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

std::string NamesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::string names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().string(); name.starts_with(prefix))
            names += name + " ";
    return names;
}
