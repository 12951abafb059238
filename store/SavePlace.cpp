/*
 * Tells why a save cannot write beside a file. It checks, for the effective user, the folder's
 * write and search rights first, then tells a read-only disk from missing rights by the failure's
 * errno.
 */
#include "store/SavePlace.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "store/FileCopy.h"

SavePlaceRefusal SavePlaceRefusalOf(const std::string& path)
{
    const std::string file = FileBehindLinks(path);
    const std::string folder = FolderOf(file);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return OnlyOwnerMayReplace(file) &&
                       ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0
                   ? SavePlaceRefusal::OnlyOwnerReplaces
                   : SavePlaceRefusal::None;
    // The errno is kept at once, since the statvfs call below may change it.
    const int refusal = errno;
    struct statvfs disk {};
    if (refusal == EROFS || (::statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY)))
        return SavePlaceRefusal::ReadOnlyDisk;
    if (refusal == EACCES || refusal == EPERM)
        return SavePlaceRefusal::NoRightsInFolder;
    return SavePlaceRefusal::None;
}
