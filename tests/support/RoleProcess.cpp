#include "tests/support/RoleProcess.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TempFolders.h"

Login SystemLogin(const std::string& name, std::vector<gid_t> groups)
{
    const passwd* entry = ::getpwnam(name.c_str());
    if (!entry)
        throw std::runtime_error("the system has no login " + name);
    return {entry->pw_uid, entry->pw_gid, std::move(groups)};
}

pid_t StartTestAgain(const std::string& root, const std::string& role, Traced traced,
                     unsigned seconds, const std::optional<Login>& asUser)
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
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asUser && (::setgroups(asUser->groups.size(), asUser->groups.data()) != 0 ||
                       ::setgid(asUser->gid) != 0 || ::setuid(asUser->uid) != 0))
            ::_exit(126);
        // After the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // A process group of its own, which the test holds: it stops itself while it waits for
        // the test, and the system hangs up (SIGHUP) a group with a stopped process at the
        // moment it loses its last member whose parent is outside it, as the test's group does
        // when the shell that started the tests in the background ends first.
        ::setpgid(0, 0);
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
