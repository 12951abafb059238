// A path followed once, component by component: where it leads, what lies at its name, and the
// first link on the way that another login owns.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "store/PathWalk.h"
#include "tests/support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

// Returns the uid of the "daemon" login, or 1 where there is none; the test gives the two links to
// it and later expects it back as their owner, so both uses agree.
uid_t OtherLogin()
{
    const passwd* daemon = ::getpwnam("daemon");
    return daemon ? daemon->pw_uid : 1;
}

// One walk and what WalkPath should report for it; paths are under the canonical root, and an
// empty folder means the walk reached no folder at all.
struct WalkCase {
    const char* what;
    // The path walked, under the test's root.
    const char* path;
    // The folder reached, under the root, and the name in it.
    const char* folder;
    const char* name;
    // By the rows, taken is set whenever something lies at the name, a link to nothing included,
    // and link whenever the name itself was a link that was followed.
    bool taken;
    bool link;
    // The link owned by another login, under the root; "" for none.
    const char* foreign;
};

constexpr WalkCase kWalks[] = {
    {"a file", "/a/plik", "/a", "plik", true, false, ""},
    {"no file", "/a/nowy", "/a", "nowy", false, false, ""},
    {"a missing folder", "/brak/plik", "", "plik", false, false, ""},
    {"through the user's link", "/moj/plik", "/a", "plik", true, false, ""},
    {"through another login's link", "/cudzy/plik", "/b", "plik", true, false, "/cudzy"},
    {"a relative link at the name", "/a/skrot", "/b", "plik", true, true, ""},
    {"another login's link at the name", "/a/cudzy skrot", "/b", "plik", true, true,
     "/a/cudzy skrot"},
    {"a link to nothing at the name", "/a/donikad", "/a", "donikad", true, true, ""},
    {"a link to a link", "/a/dalej", "/b", "plik", true, true, ""},
    {"dots on the way", "/a/./../b/plik", "/b", "plik", true, false, ""},
};

}  // namespace

TEST(PathWalk, FollowsEachNameOnceAndTellsAnotherLoginsLink)
{
    TempFolders folders;
    // Made canonical so the root holds no links of its own and compares equal to the folders the
    // walk reports.
    const std::string root = fs::canonical(folders.root()).string();
    for (const char* folder : {"/a", "/b"})
        fs::create_directories(root + folder);
    std::ofstream(root + "/a/plik") << "a";
    std::ofstream(root + "/b/plik") << "b";
    fs::create_directory_symlink(root + "/a", root + "/moj");
    fs::create_directory_symlink(root + "/b", root + "/cudzy");
    // A relative link resolves from its own folder, so "../b/plik" from /a reaches /b/plik;
    // "dalej" below reaches it through this link.
    fs::create_symlink("../b/plik", root + "/a/skrot");
    fs::create_symlink(root + "/b/plik", root + "/a/cudzy skrot");
    fs::create_symlink(root + "/nic", root + "/a/donikad");
    fs::create_symlink("skrot", root + "/a/dalej");
    // Only the superuser may give links to another owner; otherwise both links stay the user's,
    // and the foreign checks are skipped.
    const bool mayGiveLinks = ::geteuid() == 0;
    for (const char* link : {"/cudzy", "/a/cudzy skrot"}) {
        if (mayGiveLinks) {
            // lchown changes the link itself, not what it leads to; gid_t(-1) keeps the group.
            ASSERT_EQ(::lchown((root + link).c_str(), OtherLogin(), gid_t(-1)), 0);
        }
    }
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        const WalkedPath walked = WalkPath(root + c.path);
        EXPECT_EQ(walked.folder.valid() ? walked.folder.whereNow() : "",
                  *c.folder ? root + c.folder : "");
        EXPECT_EQ(walked.name, c.name);
        EXPECT_EQ(walked.taken, c.taken);
        EXPECT_EQ(walked.link, c.link);
        if (!mayGiveLinks)
            continue;
        EXPECT_EQ(walked.foreign ? walked.foreign->link : "", *c.foreign ? root + c.foreign : "");
        if (walked.foreign) {
            EXPECT_EQ(walked.foreign->owner, OtherLogin());
            // The link at "/cudzy" leads to the folder /b, the one at "/a/cudzy skrot" to the file
            // /b/plik.
            EXPECT_EQ(fs::weakly_canonical(walked.foreign->leadsTo).string(),
                      root + (std::string(c.foreign) == "/cudzy" ? "/b" : "/b/plik"));
        }
    }
}
