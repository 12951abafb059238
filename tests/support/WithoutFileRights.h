#pragma once
// Runs a check in a child process that has lost the right to read or write files whatever
// their mode (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), so an unreadable file can be
// tried by a suite that runs as root, as CI does. The check runs alone in the child; the
// caller gets its result, or -1 when the child could not be made.
#include <functional>

int RunWithoutFileRights(const std::function<int()>& check);

// The same without a child, for a test with Qt running (which must not fork): while it lives,
// the thread that made it has set those rights aside (its effective capabilities), so a
// command the test runs meanwhile meets a folder's mode as an ordinary user does. The
// program's file work runs on that thread. They come back when it goes.
class FileRightsSetAside {
public:
    FileRightsSetAside();
    ~FileRightsSetAside();
    FileRightsSetAside(const FileRightsSetAside&) = delete;
    FileRightsSetAside& operator=(const FileRightsSetAside&) = delete;

    bool setAside() const { return setAside_; }

private:
    unsigned effective_[2] = {};
    unsigned permitted_[2] = {};
    unsigned inheritable_[2] = {};
    bool setAside_ = false;
};
