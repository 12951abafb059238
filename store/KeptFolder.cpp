/*
 * Holds a folder open through a shared O_PATH descriptor and records its device and inode, so file
 * calls can reach it by descriptor instead of by its path. Copies share one descriptor;
 * remembered() drops it while keeping the identity that SameFolder compares.
 */
#include "store/KeptFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "store/Descriptor.h"

KeptFolder KeptFolder::Open(const std::string& path)
{
    return Adopt(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), path);
}

KeptFolder KeptFolder::Adopt(int fd, const std::string& path)
{
    KeptFolder folder;
    auto held = std::make_shared<Descriptor>(fd);
    struct stat info {};
    // A descriptor of -1 fails here without fstat being called; one that is open but not a folder
    // also leaves the result unknown and invalid.
    if (held->get() < 0 || ::fstat(held->get(), &info) != 0 || !S_ISDIR(info.st_mode))
        return folder;
    folder.fd_ = std::move(held);
    folder.path_ = path;
    folder.device_ = info.st_dev;
    folder.inode_ = info.st_ino;
    folder.known_ = true;
    return folder;
}

KeptFolder KeptFolder::remembered() const
{
    // The copy shares the descriptor, so the reset drops only its own share and this folder stays
    // open.
    KeptFolder identity = *this;
    identity.fd_.reset();
    return identity;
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
    // readlink writes no terminating zero, so the buffer is zeroed and given one byte less; only
    // an absolute answer is trusted, otherwise the opened path stands.
    const ssize_t length = valid() ? ::readlink(self.c_str(), now, sizeof now - 1) : -1;
    return length > 0 && now[0] == '/' ? std::string(now, std::size_t(length)) : path_;
}

bool SameFolder(const KeptFolder& a, const KeptFolder& b)
{
    return a.known() && b.known() && a.device() == b.device() && a.inode() == b.inode();
}
