/*
 * Mounts a size-limited tmpfs over a test folder and copies the folder's prior content onto it.
 * Later calls fill it to a chosen free space, remount it read-only or writable, or unmount it. The
 * remounts and unmount do nothing when mounted_ is false, and the destructor detaches whatever is
 * still mounted.
 */
#include "tests/support/SmallDisk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

SmallDisk::SmallDisk(const std::string& folder, std::uintmax_t bytes)
    : folder_(folder)
{
    fs::create_directories(folder_);
    // A stale copy from an earlier run is cleared first, because fs::copy refuses existing files.
    // The copy aside is removed whether or not the mount succeeds.
    const std::string held = folder_ + ".przed";
    fs::remove_all(held);
    fs::copy(folder_, held, fs::copy_options::recursive);
    const std::string options = "size=" + std::to_string(bytes);
    // Example: bytes 65536 gives "size=65536". The mount hides the folder's own files, which is
    // why they are copied back onto it.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) {
        why_ = std::string("this machine does not let the test mount a file system (") +
               std::strerror(errno) + ")";
    } else {
        fs::copy(held, folder_, fs::copy_options::recursive);
    }
    fs::remove_all(held);
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::unfill() const
{
    std::error_code ignored;
    fs::remove(folder_ + "/wypelnienie", ignored);
}

bool SmallDisk::makeReadOnly() const
{
    return mounted_ &&
           ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallDisk::makeWritable() const
{
    return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT, nullptr) == 0;
}

int SmallDisk::unmount()
{
    if (!mounted_)
        return EINVAL;
    // Without MNT_DETACH, a busy file system makes umount2 fail with EBUSY, which is returned.
    // mounted_ then stays true, so the destructor still detaches it.
    if (::umount2(folder_.c_str(), 0) != 0)
        return errno;
    mounted_ = false;
    return 0;
}

void SmallDisk::leaveFree(std::uintmax_t bytes) const
{
    struct statvfs info {};
    if (::statvfs(folder_.c_str(), &info) != 0)
        return;
    // f_bavail counts blocks free to unprivileged users in f_frsize units; for example, 1000
    // blocks of 4096 bytes make 4096000 bytes.
    const std::uintmax_t free = std::uintmax_t(info.f_bavail) * info.f_frsize;
    if (free <= bytes)
        return;
    // Appending makes a second call add to the fill file rather than replace it; unfill removes
    // that file.
    std::ofstream(folder_ + "/wypelnienie", std::ios::binary | std::ios::app)
        << std::string(free - bytes, 'w');
}
