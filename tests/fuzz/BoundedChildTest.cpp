// A fuzz case runs in a forked child, or in the test started again in the case's role:
// everything that goes wrong there must reach the run, or a broken case would pass.
#include "tests/support/BoundedChild.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RoleProcess.h"
#include "tests/support/TempFolders.h"

namespace {

struct Case {
    const char* what;
    std::function<std::string()> body;
    std::string reported;  // the start of the report
};

// The cases, for a child ended after `seconds`.
std::vector<Case> Cases(unsigned seconds)
{
    return {
        {"nothing", [] { return std::string(); }, ""},
        {"the case's own failure", [] { return std::string("value lost"); }, "value lost"},
        {"an exception", []() -> std::string { throw std::runtime_error("bad file"); },
         "an exception escaped: bad file"},
        {"a failed assertion",
         [] {
             EXPECT_EQ(1 + 1, 3);
             return std::string();
         },
         "failed assertions: "},
        {"an end before the report", []() -> std::string { ::_exit(0); },
         "ended without finishing its case"},
        {"a crash", []() -> std::string { std::abort(); },
         "killed by signal " + std::to_string(SIGABRT)},
        {"a hang",
         []() -> std::string {
             for (;;)
                 ::pause();
         },
         "still running after " + std::to_string(seconds) + " s"},
    };
}

void ExpectReported(const Case& c, const std::string& reported)
{
    EXPECT_EQ(reported.substr(0, c.reported.size()), c.reported) << c.what << ": " << reported;
    EXPECT_EQ(reported.empty(), c.reported.empty()) << c.what;
}

}  // namespace

TEST(BoundedChild, ReportsWhateverWentWrongInTheChild)
{
    for (const Case& c : Cases(1))
        ExpectReported(c, RunInBoundedChild(c.body, 1));
}

TEST(BoundedChild, ReportsWhateverWentWrongInTheProcessOfARole)
{
    // More than a start of the test's executable takes on a loaded machine.
    constexpr unsigned kSeconds = 10;
    const std::vector<Case> cases = Cases(kSeconds);
    if (const std::string role = PlayedRole(); !role.empty())
        EndRoleWith(cases[std::stoul(role)].body);
    const TempFolders folders;
    for (std::size_t i = 0; i < cases.size(); ++i)
        ExpectReported(cases[i],
                       RunRoleInBoundedProcess(folders.root(), std::to_string(i), kSeconds));
}
