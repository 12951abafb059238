// A save's hold on a user's file: a second hold waits, then is left to the first; whatever
// lies under the hold's name (a hold a killed program left, another login's, a link, a
// folder, a pipe) never stops a save, is never followed and never has its mode changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
        const SaveHold first(file);
        ASSERT_FALSE(first.heldByAnother());
        // Open to every login whatever the umask, holding nothing.
        EXPECT_EQ(StatOf(hold).st_mode & 07777, 0444u);
        EXPECT_EQ(StatOf(hold).st_size, 0);
        for (const std::string& name : {file, link}) {
            const SaveHold second(name);
            EXPECT_TRUE(second.heldByAnother()) << name;
            EXPECT_EQ(second.holder(), ::geteuid());
        }
        EXPECT_TRUE(fs::exists(hold));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(hold)));
    const SaveHold later(link);
    EXPECT_FALSE(later.heldByAnother());
}

namespace {

struct UnderTheName {
    const char* what;
    std::function<void(const std::string& hold, const std::string& mine)> make;
    // A file a program left: taken as the hold and gone with it. Else it stays untouched.
    bool takenAndRemoved;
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
    {"a link to a file of the user's",
     [](const std::string& hold, const std::string& mine) { fs::create_symlink(mine, hold); },
     false},
    {"a link to nothing",
     [](const std::string& hold, const std::string& mine) {
         fs::create_symlink(mine + ".nowy", hold);
     },
     false},
    {"a second name of a file of the user's",
     [](const std::string& hold, const std::string& mine) { fs::create_hard_link(mine, hold); },
     true},
    {"a folder", [](const std::string& hold, const std::string&) { fs::create_directory(hold); },
     false},
    {"a FIFO",
     [](const std::string& hold, const std::string&) {
         ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
     },
     false},
};

}  // namespace

TEST_F(SaveHoldTest, WhatLiesUnderTheHoldsNameNeverStopsASaveNorIsFollowed)
{
    const std::string mineBytes = FileBytes(mine);
    for (const UnderTheName& c : kUnderTheName) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        c.make(hold, mine);
        const struct stat before = StatOf(hold);
        {
            const SaveHold save(file);
            EXPECT_FALSE(save.heldByAnother());
            if (c.takenAndRemoved && before.st_nlink == 1) {
                // Held as this login's own, so a save that waits names the right login.
                EXPECT_EQ(StatOf(hold).st_uid, ::geteuid());
            }
        }
        if (c.takenAndRemoved) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(hold)));
        } else {
            const struct stat after = StatOf(hold);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        EXPECT_EQ(FileBytes(mine), mineBytes);
        EXPECT_EQ(StatOf(mine).st_mode & 07777, 0600u);
        EXPECT_FALSE(fs::exists(mine + ".nowy"));
        fs::remove_all(hold);
    }
}
