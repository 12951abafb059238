#pragma once
// Runs a check in a child process that has lost the right to read or write files whatever
// their mode (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), so an unreadable file can be
// tried by a suite that runs as root, as CI does. The check runs alone in the child; the
// caller gets its result, or -1 when the child could not be made.
#include <functional>

int RunWithoutFileRights(const std::function<int()>& check);
