#pragma once
// The running test started again in a process of its own to play a role: the test's own
// executable run again by a fork followed at once by exec, the test's name in its filter, the
// role in kRoleVariable and the test's folders in kTestFoldersVariable (TempFolders then uses
// them). A fork that goes on with the test process's code would copy only its forking thread,
// and a lock one of Qt's other threads held (its thread pool's, the network's) would stay held
// in the copy for ever. In the new process the test's fixture plays the role (PlayedRole).
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kRoleVariable = "VLM_PROGRAM_ROLE";

enum class Traced { No, Yes };

// Another login a superuser's test plays: a real user of the system, in a process of its own,
// so files are to it what they are to that login (root reads and writes every file).
struct Login {
    uid_t uid = 0;
    gid_t gid = 0;
    // Groups it is in besides its own (an office group it shares a folder with).
    std::vector<gid_t> groups;
};

// The system's login `name` ("daemon", "nobody") as getpwnam finds it, in `groups` besides its
// own group; throws std::runtime_error when the system has no login of that name.
Login SystemLogin(const std::string& name, std::vector<gid_t> groups = {});

// The group an office's logins share: "users".
inline constexpr gid_t kOfficeGroup = 100;

// Starts the running test again in `role` on the folders under `root`; its alarm ends it after
// `seconds` (its start included). `Traced::Yes`: it asks to be traced before its exec, so it
// stops there. With `asUser`, a superuser's test plays the role as that login, with its user,
// group and groups and nothing of root's (it ends with exit code 126 when it could not become
// that login). It runs in a process group of its own, so that no hang-up of the test's group
// ends it while it stops itself. The process id; the process dies with the thread that
// started it.
pid_t StartTestAgain(const std::string& root, const std::string& role, Traced traced,
                     unsigned seconds, const std::optional<Login>& asUser = std::nullopt);

// The role this process plays; "" in the test process itself.
std::string PlayedRole();
