#pragma once
// One case of a fuzz run in a child process that an alarm ends, so a crash or a hang fails
// that case instead of the whole run. What the child writes on disk stays. A forked child
// starts as a copy of the test process, which must then run one thread only; a test with Qt
// running has its cases played by the test started again instead (RoleProcess.h).
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RoleProcess.h"

// Runs `body` in a child ended after `seconds`. Returns what went wrong: the text `body`
// returned, an exception that escaped it, an assertion that failed in it, a signal, the
// alarm or an end before the case finished; "" when nothing did.
std::string RunInBoundedChild(const std::function<std::string()>& body, unsigned seconds);

// Runs the running test again in `role` on the folders under `root`, ended after `seconds`,
// as `asUser` in `groups` when given (StartTestAgain); that process ends with EndRoleWith, and
// must then be able to write `root`. Returns what went wrong as RunInBoundedChild does.
std::string RunRoleInBoundedProcess(const std::string& root, const std::string& role,
                                    unsigned seconds,
                                    const std::optional<Login>& asUser = std::nullopt);
// In the process of a role: the assertions that fail from here on go into its report.
void CollectRoleFailures();
// Ends the process of a role with the report of `body` (what RunInBoundedChild's body reports).
[[noreturn]] void EndRoleWith(const std::function<std::string()>& body);

// The failures of a run's cases, one a line ("" for none), to compare with "" in one check
// that shows them all.
std::string Joined(const std::vector<std::string>& failures);
