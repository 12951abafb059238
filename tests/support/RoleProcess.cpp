#include "tests/support/RoleProcess.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "tests/support/TempFolders.h"

pid_t StartTestAgain(const std::string& root, const std::string& role, Traced traced,
                     unsigned seconds, FileRights rights, std::optional<uid_t> asUser,
                     std::optional<gid_t> inGroup)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // This very executable, even when a build has replaced its file since.
    std::vector<std::string> arguments = {"/proc/self/exe",
                                          std::string("--gtest_filter=") + test->test_suite_name() +
                                              "." + test->name(),
                                          "--gtest_brief=1"};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name(*variable);
        if (!name.starts_with(std::string(kRoleVariable) + "=") &&
            !name.starts_with(std::string(kTestFoldersVariable) + "="))
            variables.emplace_back(name);
    }
    variables.push_back(std::string(kRoleVariable) + "=" + role);
    variables.push_back(std::string(kTestFoldersVariable) + "=" + root);
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(variables);
    // Everything is made before the fork: the copy of this multi-threaded process makes only
    // system calls until its exec.
    const gid_t groups[] = {inGroup.value_or(0)};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asUser && (::setgroups(inGroup ? 1 : 0, groups) != 0 || ::setgid(*asUser) != 0 ||
                       ::setuid(*asUser) != 0))
            ::_exit(126);
        // After the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        if (rights == FileRights::Dropped)
            for (int capability = 0; capability <= CAP_LAST_CAP; ++capability)
                if (::prctl(PR_CAPBSET_DROP, capability) != 0)
                    ::_exit(126);
        if (traced == Traced::Yes)
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::alarm(seconds);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

std::string PlayedRole()
{
    const char* role = getenv(kRoleVariable);
    return role ? role : "";
}
