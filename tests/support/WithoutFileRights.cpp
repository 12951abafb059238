/*
 * Takes root's file-permission overrides away in two ways. A forked child drops every capability
 * before running the check. FileRightsSetAside clears just the two DAC bits from the calling
 * thread's effective set and saves the full sets so it can put them back. With pid 0 in the
 * header, capget and capset act on the calling thread alone.
 */
#include "tests/support/WithoutFileRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Clears every capability of this process; a process may always give its own up.
bool DropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Zeroed data empties the effective, permitted and inheritable sets, so the child cannot take
    // the rights up again.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FileRightsSetAside::FileRightsSetAside()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // When the sets cannot be read, nothing changes and setAside_ stays false, so the destructor
    // restores nothing.
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) {
        effective_[i] = data[i].effective;
        permitted_[i] = data[i].permitted;
        inheritable_[i] = data[i].inheritable;
    }
    // Both rights lie in the first word; kept permitted, so they may be taken up again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    setAside_ = syscall(SYS_capset, &header, data) == 0;
}

FileRightsSetAside::~FileRightsSetAside()
{
    if (!setAside_)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        data[i] = {effective_[i], permitted_[i], inheritable_[i]};
    // Puts back the saved sets; a failure here is ignored.
    syscall(SYS_capset, &header, data);
}

int RunWithoutFileRights(const std::function<int()>& check)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0)
        _exit(DropCapabilities() ? check() : 255);
    int status = 0;
    // Exit code 255 marks a failed drop, so a check that itself returns 255 is also reported as
    // -1, as is a child ended by a signal.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
