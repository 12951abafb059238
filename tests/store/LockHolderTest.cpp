// Who holds a lock is named while the system's table of locks is longer than a page and other
// processes take and drop locks all the while, as on an office computer where many programs
// keep files locked: the table read page by page then misses or repeats lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <deque>
#include <map>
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

// A lock table and processes' status files as a test sets them: the table's readings one after
// another (the last one over again), and the users of processes.
struct SetTables {
    std::vector<std::string> readings;
    std::map<pid_t, uid_t> users;
    std::size_t read = 0;

    LockTables tables()
    {
        return {[this] { return readings[std::min(read++, readings.size() - 1)]; },
                [this](pid_t pid) {
                    const auto user = users.find(pid);
                    return user == users.end() ? std::string()
                                               : "Name:\tx\nUid:\t" + std::to_string(user->second) +
                                                     "\t" + std::to_string(user->second) + "\n";
                }};
    }
};

struct stat LockedFile()
{
    struct stat locked {};
    locked.st_dev = ::makedev(0xfe, 0x01);
    locked.st_ino = 10952905;
    return locked;
}

std::string FlockLine(int number, pid_t pid, const char* where = "fe:01:10952905")
{
    return std::to_string(number) + ": FLOCK  ADVISORY  WRITE " + std::to_string(pid) + " " +
           where + " 0 EOF\n";
}

// The table, handed out a page at a time while locks come and go, may show a line twice: the
// one process holding the file is still named.
TEST(LockHolderTest, ALineShownTwiceIsOneHolder)
{
    SetTables set;
    const std::string line = FlockLine(2, 4242);
    set.readings = {FlockLine(1, 77, "fe:01:5") + line + line + FlockLine(3, 78, "fe:01:6")};
    set.users = {{4242, 1001}, {77, 1002}, {78, 1003}};
    EXPECT_EQ(LockHolderOf(LockedFile(), set.tables()), uid_t(1001));
    // Two processes holding it (a shared lock) name no one.
    set.readings = {line + FlockLine(4, 4343)};
    set.users[4343] = 1004;
    set.read = 0;
    EXPECT_EQ(LockHolderOf(LockedFile(), set.tables()), std::nullopt);
}

// The holder's process ended after the table named it, and its number went to a process of
// another user that holds nothing: the table read again after the process's user shows no one
// holding the file (or another process), and no one is named.
TEST(LockHolderTest, AProcessNumberReusedMeanwhileNamesNoOne)
{
    for (const std::string& after : {std::string(), FlockLine(5, 5151)}) {
        SetTables set;
        set.readings = {FlockLine(1, 4242), after};
        set.users = {{4242, 1005}, {5151, 1006}};
        EXPECT_EQ(LockHolderOf(LockedFile(), set.tables()), std::nullopt) << after;
    }
}

}  // namespace
