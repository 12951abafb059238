#include "tests/support/BoundedChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tests/support/RoleProcess.h"
#include "tests/support/TempFolders.h"

namespace {

// The first byte of every report: a child that ends without it did not finish its case.
constexpr char kReported = '=';

// Collects the assertions that fail in the child: the test's own record of them goes with
// the child's memory.
class FailureCollector : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        failures += (failures.empty() ? "" : "; ") +
                    std::string(result.file_name() ? result.file_name() : "?") + ":" +
                    std::to_string(result.line_number()) + ": " + result.summary();
    }
    std::string failures;
};

void WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += std::size_t(written);
    }
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        text.append(buffer, std::size_t(got));
    }
    return text;
}

// The collector of the failed assertions, installed in a child at its first use.
FailureCollector& Collector()
{
    static FailureCollector* collector = [] {
        auto* installed = new FailureCollector;  // owned by the listener list
        ::testing::UnitTest::GetInstance()->listeners().Append(installed);
        return installed;
    }();
    return *collector;
}

// In a child: the report of `body`, what it returned, an exception that escaped it and the
// assertions that failed in the child.
std::string Report(const std::function<std::string()>& body)
{
    Collector();
    std::string result;
    try {
        result = body();
    } catch (const std::exception& e) {
        result = std::string("an exception escaped: ") + e.what();
    } catch (...) {
        result = "an exception escaped";
    }
    if (!Collector().failures.empty())
        result += (result.empty() ? "" : "; ") + std::string("failed assertions: ") +
                  Collector().failures;
    return kReported + result;
}

int EndOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// What went wrong in a child that ended with `status` after `reported`.
std::string Outcome(int status, const std::string& reported, unsigned seconds)
{
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "still running after " + std::to_string(seconds) + " s"
                                           : "killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (reported.empty() || reported.front() != kReported)
        return "ended without finishing its case";
    return reported.substr(1);
}

// Where a case played in a process of its own leaves its report.
std::string ReportFile(const std::string& root)
{
    return root + "/case-report";
}

}  // namespace

std::string RunInBoundedChild(const std::function<std::string()>& body, unsigned seconds)
{
    int channel[2];
    // Close-on-exec: a program the case starts must not hold the pipe open past the child.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return "no pipe for the child";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
        WriteAll(channel[1], Report(body));
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::string reported = ReadAll(channel[0]);
    ::close(channel[0]);
    return Outcome(EndOf(child), reported, seconds);
}

std::string RunRoleInBoundedProcess(const std::string& root, const std::string& role,
                                    unsigned seconds, FileRights rights,
                                    std::optional<uid_t> asUser, const std::vector<gid_t>& groups)
{
    const std::string report = ReportFile(root);
    std::filesystem::remove(report);
    const pid_t child = StartTestAgain(root, role, Traced::No, seconds, rights, asUser, groups);
    if (child < 0)
        return "no child process";
    const int status = EndOf(child);
    // Read after the end: the report is written whole before the process ends.
    std::ifstream in(report, std::ios::binary);
    const std::string reported{std::istreambuf_iterator<char>(in), {}};
    return Outcome(status, reported, seconds);
}

void CollectRoleFailures()
{
    Collector();
}

void EndRoleWith(const std::function<std::string()>& body)
{
    const std::string report = Report(body);
    const char* root = getenv(kTestFoldersVariable);
    {
        std::ofstream out(ReportFile(root ? root : "."), std::ios::binary | std::ios::trunc);
        out << report;
    }
    std::cout.flush();
    std::fflush(nullptr);
    ::_exit(0);
}

std::string Joined(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& failure : failures)
        text += failure + "\n";
    return text;
}
