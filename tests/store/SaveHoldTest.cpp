// A save's hold on a user's file: a second hold waits, then is left to the first. A hold file
// a killed program left is taken and removed; whatever else lies under the hold's name (a
// link, a folder, a pipe) holds the file, and is never followed nor changed. What a killed
// program left is removed only where no save holds it.
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "store/Descriptor.h"
#include "store/FileCopy.h"
#include "store/SaveHold.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

class SaveHoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(shared);
        std::ofstream(file, std::ios::binary) << "plik świadectw";
        std::ofstream(mine, std::ios::binary) << "prywatny plik";
        fs::permissions(mine, fs::perms(0600));
    }

    TempFolders folders;
    std::string shared = folders.root() + "/wspólne";
    std::string file = shared + "/klasa 4b.sqvlm";
    // A file of the user's elsewhere, which nothing under the hold's name may change.
    std::string mine = folders.root() + "/moja klasa.sqvlm";
    std::string hold = SaveHoldPath(file);
};

// The hold of the file `name` leads to, in its folder.
SaveHold HoldOf(const std::string& name)
{
    const std::string behind = FileBehindLinks(name);
    return SaveHold(KeptFolder::Open(FolderOf(behind)), behind);
}

}  // namespace

TEST_F(SaveHoldTest, LiesBesideTheFileALinkLeadsTo)
{
    const std::string link = folders.root() + "/skrót.sqvlm";
    fs::create_symlink(file, link);
    EXPECT_EQ(SaveHoldPath(link), hold);
    EXPECT_TRUE(hold.starts_with(shared + "/" + kSaveHoldPrefix)) << hold;
}

TEST_F(SaveHoldTest, ASecondSaveIsLeftOutWhileTheFirstHoldsThenTakesIt)
{
    const UmaskSet umask(077);
    const std::string link = folders.root() + "/skrót.sqvlm";
    fs::create_symlink(file, link);
    {
        const SaveHold first = HoldOf(file);
        ASSERT_FALSE(first.heldByAnother());
        // Open to every login whatever the umask, holding nothing.
        EXPECT_EQ(StatOf(hold).st_mode & 07777, 0444u);
        EXPECT_EQ(StatOf(hold).st_size, 0);
        for (const std::string& name : {file, link}) {
            const SaveHold second = HoldOf(name);
            EXPECT_TRUE(second.heldByAnother()) << name;
            EXPECT_EQ(second.holder(), ::geteuid());
        }
        EXPECT_TRUE(fs::exists(hold));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(hold)));
    const SaveHold later = HoldOf(link);
    EXPECT_FALSE(later.heldByAnother());
}

namespace {

struct UnderTheName {
    const char* what;
    std::function<void(const std::string& hold, const std::string& mine)> make;
    // A file a program left: taken as the hold and gone with it. Else it holds the file, and
    // stays untouched.
    bool taken;
    bool needsRoot = false;
};

const UnderTheName kUnderTheName[] = {
    {"a hold a killed program left",
     [](const std::string& hold, const std::string&) {
         std::ofstream(hold, std::ios::binary);
         fs::permissions(hold, fs::perms(0600));
     },
     true},
    {"another login's hold, left",
     [](const std::string& hold, const std::string&) {
         std::ofstream(hold, std::ios::binary);
         ASSERT_EQ(::chown(hold.c_str(), kOtherUser, kOtherUser), 0);
     },
     true, true},
    {"a second name of a file of the user's",
     [](const std::string& hold, const std::string& mine) { fs::create_hard_link(mine, hold); },
     true},
    {"a link to a file of the user's",
     [](const std::string& hold, const std::string& mine) { fs::create_symlink(mine, hold); },
     false},
    {"a link to nothing",
     [](const std::string& hold, const std::string& mine) {
         fs::create_symlink(mine + ".nowy", hold);
     },
     false},
    {"a folder", [](const std::string& hold, const std::string&) { fs::create_directory(hold); },
     false},
    {"a FIFO",
     [](const std::string& hold, const std::string&) {
         ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
     },
     false},
};

}  // namespace

TEST_F(SaveHoldTest, WhatLiesUnderTheHoldsNameIsTakenOrHoldsTheFileNeverFollowed)
{
    const std::string mineBytes = FileBytes(mine);
    for (const UnderTheName& c : kUnderTheName) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        c.make(hold, mine);
        const struct stat before = StatOf(hold);
        {
            const SaveHold save(KeptFolder::Open(shared), file);
            EXPECT_EQ(save.heldByAnother(), !c.taken);
            // No lock names a login.
            EXPECT_FALSE(save.holder().has_value());
        }
        if (c.taken) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(hold)));
        } else {
            const struct stat after = StatOf(hold);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            // Nothing a save could not hold is removed.
            RemoveLeftSaveHolds(KeptFolder::Open(shared), file);
            EXPECT_TRUE(fs::exists(fs::symlink_status(hold)));
        }
        EXPECT_EQ(FileBytes(mine), mineBytes);
        EXPECT_EQ(StatOf(mine).st_mode & 07777, 0600u);
        EXPECT_FALSE(fs::exists(mine + ".nowy"));
        fs::remove_all(hold);
    }
}

// A killed program may leave a hold file, or one it was making under a name of its own: the
// next save of the file, or the next start (RemoveLeftSaveHolds), removes each once it holds
// its lock, so never one a living save holds or makes.
TEST_F(SaveHoldTest, WhatAKilledSaveLeftOfItsHoldGoesNeverWhatALiveOneHolds)
{
    const std::string leftMaking = hold + kSaveHoldMaking + "17";
    const std::string liveMaking = hold + kSaveHoldMaking + "42";
    const UmaskSet umask(077);
    for (const std::string& name : {hold, leftMaking, liveMaking})
        std::ofstream(name, std::ios::binary);
    const Descriptor making(::open(liveMaking.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(making.get(), LOCK_EX | LOCK_NB), 0);
    {
        const SaveHold save(KeptFolder::Open(shared), file);
        ASSERT_FALSE(save.heldByAnother());
        EXPECT_FALSE(fs::exists(leftMaking));
        EXPECT_TRUE(fs::exists(liveMaking));
        // A start meanwhile leaves the hold a save holds.
        RemoveLeftSaveHolds(KeptFolder::Open(shared), file);
        EXPECT_TRUE(fs::exists(hold));
    }
    EXPECT_FALSE(fs::exists(hold));
    std::ofstream(hold, std::ios::binary);
    RemoveLeftSaveHolds(KeptFolder::Open(shared), file);
    EXPECT_FALSE(fs::exists(hold));
    EXPECT_TRUE(fs::exists(liveMaking));
}

#if defined(__x86_64__)
// A save opens the hold file another save holds, and before its lock is tried that save ends
// (removing the file) and a third makes a new one at the name and holds it. The lock the first
// then gets is of a file no longer at the name: it holds nothing, and the save waits for the
// third and is left out. The saving child is traced and stopped on entering its first flock.
TEST_F(SaveHoldTest, ALockOfAHoldFileNoLongerAtItsNameHoldsNothing)
{
    // Forked before the first hold, which the child must not share.
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        const SaveHold second(KeptFolder::Open(shared), file);
        ::_exit(second.heldByAnother() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    std::optional<SaveHold> first(std::in_place, KeptFolder::Open(shared), file);
    ASSERT_FALSE(first->heldByAnother());
    std::optional<SaveHold> third;
    while (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) == 0 &&
           ::waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        if (WSTOPSIG(status) != (SIGTRAP | 0x80))
            continue;
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        // On entering a call its result is not there yet.
        const bool entering = regs.rax == static_cast<unsigned long long>(-ENOSYS);
        if (entering && regs.orig_rax == SYS_flock && !third) {
            first.reset();
            third.emplace(KeptFolder::Open(shared), file);
            ASSERT_FALSE(third->heldByAnother());
        }
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(third.has_value()) << "the saving child never tried a lock";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock of a removed hold file held the file";
}
#endif
