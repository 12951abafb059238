// What a name leads to, kept when a file is opened or chosen: a save asks before it writes
// through a link put at the name since, and follows a link still leading where it led.
// Files written by the save itself never go through a link at their name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "store/FileCopy.h"
#include "store/NameLead.h"
#include "store/NewFileMode.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

void MakeFileWith(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

struct Change {
    const char* what;
    // Makes the name what it was at the open, then what it is at the save.
    std::function<void(const std::string&)> then, now;
    bool elsewhere;
};

void AFile(const std::string& name)
{
    MakeFileWith(name, "plik");
}

void ALinkTo(const std::string& name, const std::string& target)
{
    fs::remove(name);
    fs::create_symlink(target, name);
}

}  // namespace

TEST(NameLead, ALinkPutAtTheNameSinceLeadsElsewhere)
{
    TempFolders folders;
    const std::string name = folders.root() + "/klasa.sqvlm";
    const std::string a = folders.root() + "/a.sqvlm";
    const std::string b = folders.root() + "/b.sqvlm";
    const Change changes[] = {
        {"the same file", AFile, [](const std::string&) {}, false},
        {"another save's file at the name", AFile,
         [](const std::string& n) {
             MakeFileWith(n + ".new", "nowy");
             fs::rename(n + ".new", n);
         },
         false},
        {"a link to another file", AFile, [&](const std::string& n) { ALinkTo(n, b); }, true},
        {"the file moved aside, a link to it", AFile,
         [&](const std::string& n) {
             fs::rename(n, a);
             fs::create_symlink(a, n);
         },
         false},
        {"a link still leading where it led, its file saved anew",
         [&](const std::string& n) { ALinkTo(n, a); },
         [&](const std::string&) {
             MakeFileWith(a + ".new", "nowy");
             fs::rename(a + ".new", a);
         },
         false},
        {"a link leading to another file", [&](const std::string& n) { ALinkTo(n, a); },
         [&](const std::string& n) { ALinkTo(n, b); }, true},
        {"a link that became a file of its own", [&](const std::string& n) { ALinkTo(n, a); },
         [](const std::string& n) {
             fs::remove(n);
             MakeFileWith(n, "plik");
         },
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        for (const std::string& path : {name, a, b})
            fs::remove(path);
        MakeFileWith(a, "a");
        MakeFileWith(b, "b");
        c.then(name);
        const NameLead then = LeadOf(name);
        ASSERT_TRUE(then.file);
        c.now(name);
        EXPECT_EQ(LeadsElsewhere(then, LeadOf(name)), c.elsewhere);
    }
}

TEST(NameLead, ALinkToNothingIsTakenAndLeadsToItself)
{
    TempFolders folders;
    const std::string name = folders.root() + "/nowy.sqvlm";
    EXPECT_FALSE(LeadOf(name).taken);
    EXPECT_TRUE(SaveTargetOf(LeadOf(name)).newFile);
    fs::create_symlink(folders.root() + "/nic", name);
    const NameLead lead = LeadOf(name);
    EXPECT_TRUE(lead.taken);
    EXPECT_TRUE(lead.link);
    EXPECT_FALSE(lead.file);
    EXPECT_EQ(lead.behind, name);
    EXPECT_FALSE(SaveTargetOf(lead).newFile);
}

// A file a save checked is written itself: a link put at its name since is replaced, and a
// new file is never made through a link that appeared at its name, one to nothing included.
TEST(NameLead, TheSavesCopyNeverWritesThroughALinkAtTheName)
{
    TempFolders folders;
    const std::string source = folders.root() + "/zrodlo";
    const std::string name = folders.root() + "/klasa.sqvlm";
    const std::string kept = folders.root() + "/prywatny";
    const std::string nothing = folders.root() + "/nic";
    MakeFileWith(source, "dane z programu");
    MakeFileWith(kept, "prywatne");

    // The linked file's mode and group are its own: the file made at the name takes neither.
    ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    const bool mayGiveGroups = ::geteuid() == 0;
    if (mayGiveGroups) {
        ASSERT_EQ(::chown(kept.c_str(), uid_t(-1), 100), 0);
    }
    fs::create_symlink(kept, name);
    EXPECT_EQ(CopyFileIfAbsent(source, name), EEXIST);
    EXPECT_TRUE(fs::is_symlink(name));
    EXPECT_EQ(CopyFileOnto(source, name, {}), 0);
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(FileBytes(name), "dane z programu");
    EXPECT_EQ(FileBytes(kept), "prywatne");
    struct stat made {};
    ASSERT_EQ(::lstat(name.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, NewFileMode() | S_IRUSR | S_IWUSR);
    if (mayGiveGroups) {
        EXPECT_EQ(made.st_gid, ::getegid());
    }

    fs::remove(name);
    fs::create_symlink(nothing, name);
    EXPECT_EQ(CopyFileIfAbsent(source, name), EEXIST);
    EXPECT_FALSE(fs::exists(fs::symlink_status(nothing)));
    EXPECT_TRUE(fs::is_symlink(name));
}
