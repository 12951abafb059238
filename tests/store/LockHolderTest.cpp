// Who holds a lock is named while the system's table of locks is longer than a page and other
// processes take and drop locks all the while, as on an office computer where many programs
// keep files locked: the table read page by page then misses or repeats lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <string>
#include <vector>

#include "store/Descriptor.h"
#include "store/LockHolder.h"
#include "tests/support/TempFolders.h"

namespace {

constexpr int kHeldElsewhere = 150;
constexpr int kChurners = 3;
constexpr int kChurnedEach = 40;
constexpr int kAsked = 1000;

// A process that locks and unlocks `count` files of its own in `folder` until killed; returned
// once it is at it.
pid_t StartChurner(const std::string& folder, int number, int count)
{
    int started[2];
    if (::pipe(started) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child != 0) {
        ::close(started[1]);
        char byte = 0;
        if (child < 0 || ::read(started[0], &byte, 1) != 1)
            ADD_FAILURE() << "no churner started";
        ::close(started[0]);
        return child;
    }
    std::vector<int> files;
    for (int n = 0; n < count; ++n)
        files.push_back(
            ::open((folder + "/c" + std::to_string(number) + "-" + std::to_string(n)).c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    for (bool told = false;; told = true) {
        if (!told && ::write(started[1], "1", 1) != 1)
            ::_exit(1);
        for (const int fd : files)
            ::flock(fd, LOCK_EX);
        for (const int fd : files)
            ::flock(fd, LOCK_UN);
    }
}

TEST(LockHolderTest, TheHolderIsNamedWhileOtherLocksComeAndGo)
{
    TempFolders folders;
    std::deque<Descriptor> heldElsewhere;
    for (int n = 0; n < kHeldElsewhere; ++n) {
        heldElsewhere.emplace_back(::open((folders.root() + "/h" + std::to_string(n)).c_str(),
                                          O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_EQ(::flock(heldElsewhere.back().get(), LOCK_EX), 0);
    }
    const Descriptor held(
        ::open((folders.root() + "/zapis").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    struct stat locked {};
    ASSERT_EQ(::fstat(held.get(), &locked), 0);
    std::vector<pid_t> churners;
    for (int n = 0; n < kChurners; ++n)
        churners.push_back(StartChurner(folders.root(), n, kChurnedEach));

    int unnamed = 0;
    for (int n = 0; n < kAsked; ++n)
        if (LockHolderOf(locked) != ::geteuid())
            ++unnamed;
    for (const pid_t churner : churners) {
        ::kill(churner, SIGKILL);
        ::waitpid(churner, nullptr, 0);
    }
    EXPECT_EQ(unnamed, 0) << "of " << kAsked;

    ASSERT_EQ(::flock(held.get(), LOCK_UN), 0);
    EXPECT_EQ(LockHolderOf(locked), std::nullopt);
}

}  // namespace
