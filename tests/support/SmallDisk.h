#pragma once
// A small file system (tmpfs) mounted on a folder for one test, so a copy into it runs out
// of room. Mounting needs root, or a machine that allows it: the test asks mounted() and
// skips with whyNotMounted() otherwise. Unmounted when the object goes; whatever the folder
// held before shows again then.
#include <cstdint>
#include <string>

class SmallDisk {
public:
    // The folder is created when missing; what it holds is copied onto the new file system.
    SmallDisk(const std::string& folder, std::uintmax_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNotMounted() const { return why_; }
    // Fills the file system with a file of its own until only `bytes` stay free.
    void leaveFree(std::uintmax_t bytes) const;
    // Removes what leaveFree wrote.
    void unfill() const;
    // Mounts it again read-only, as a stick whose switch was slid: every write fails with
    // EROFS. False when that did not happen.
    bool makeReadOnly() const;
    // Mounts it again writable, as the switch slid back. False when that did not happen.
    bool makeWritable() const;
    // Unmounts it as the desktop does before a stick is taken out: refused while anything
    // holds a file or folder on it open. 0, or why it was refused (EBUSY: busy).
    int unmount();

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};
