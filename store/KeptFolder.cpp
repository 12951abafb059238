#include "store/KeptFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "store/Descriptor.h"

KeptFolder KeptFolder::Open(const std::string& path)
{
    KeptFolder folder;
    auto fd = std::make_shared<Descriptor>(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (fd->get() < 0 || ::fstat(fd->get(), &info) != 0)
        return folder;
    folder.fd_ = std::move(fd);
    folder.path_ = path;
    folder.device_ = info.st_dev;
    folder.inode_ = info.st_ino;
    return folder;
}

int KeptFolder::fd() const
{
    return fd_ ? fd_->get() : -1;
}

std::string KeptFolder::way(const std::string& name) const
{
    // The descriptor -1 names no folder: the path leads to nothing.
    return kKeptFolderWayPrefix + std::to_string(fd()) + "/" + name;
}

std::string KeptFolder::whereNow() const
{
    char now[PATH_MAX] = {};
    const std::string self = kKeptFolderWayPrefix + std::to_string(fd());
    const ssize_t length = valid() ? ::readlink(self.c_str(), now, sizeof now - 1) : -1;
    return length > 0 && now[0] == '/' ? std::string(now, std::size_t(length)) : path_;
}

bool SameFolder(const KeptFolder& a, const KeptFolder& b)
{
    return a.valid() && b.valid() && a.device() == b.device() && a.inode() == b.inode();
}
