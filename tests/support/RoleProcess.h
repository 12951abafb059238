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

inline constexpr const char* kRoleVariable = "VLM_PROGRAM_ROLE";

enum class Traced { No, Yes };
// `Dropped`: the process starts without root's capabilities (they leave the bounding set before
// the exec, so none of its threads has them), and files are to it what they are to a login
// with its user and group ids: a superuser's test can so play an ordinary login.
enum class FileRights { Kept, Dropped };

// Starts the running test again in `role` on the folders under `root`; its alarm ends it after
// `seconds` (its start included). `Traced::Yes`: it asks to be traced before its exec, so it
// stops there. `FileRights::Dropped`: it plays the role without a superuser's capabilities (it
// ends with exit code 126 when it could not drop them). With `asUser`, a superuser's test plays
// the role as that user (user and group number, no other groups): another login; with `inGroup`
// too, a member of that group as well (an office group sharing a folder). The process id; the
// process dies with the thread that started it.
pid_t StartTestAgain(const std::string& root, const std::string& role, Traced traced,
                     unsigned seconds, FileRights rights = FileRights::Kept,
                     std::optional<uid_t> asUser = std::nullopt,
                     std::optional<gid_t> inGroup = std::nullopt);

// The role this process plays; "" in the test process itself.
std::string PlayedRole();
