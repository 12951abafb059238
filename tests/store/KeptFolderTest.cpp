// A save reaches its file only through the folder kept when the name was checked. With that
// folder moved aside and a link to another folder, holding a file of the same name, put at
// its path, every step of the save (SQLite settling a journal or log, the copy a cut-off save
// left, the temporary, the rename, the group and mode given back) happens in the kept folder,
// and the folder behind the link keeps every file and byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/NameLead.h"
#include "store/SavesUnderWay.h"
#include "store/UserFileSave.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/FolderContent.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SqliteStates.h"
#include "tests/support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

// What lies beside the file in both folders when the save starts.
enum class Beside { Nothing, HotJournal, CommitInLog, LeftCopy };

struct FolderSwapCase {
    const char* what;
    Beside beside;
};

void PrintTo(const FolderSwapCase& c, std::ostream* os)
{
    *os << c.what;
}

constexpr FolderSwapCase kFolderSwaps[] = {
    {"the file alone", Beside::Nothing},
    {"a write cut off, its journal beside", Beside::HotJournal},
    {"a commit in the log beside", Beside::CommitInLog},
    {"a copy a cut-off save left beside", Beside::LeftCopy},
};

// Keeps every copy it is asked about, and notes the names it is told.
class KeepingQuestions : public LeftCopyQuestions {
public:
    void tellIncomplete(const std::string& file, const std::vector<std::string>&) override
    {
        told.push_back(file);
    }
    bool removeWholeCopy(const std::string& file, const LeftCopy& copy,
                         const std::string& keptName) override
    {
        told.insert(told.end(), {file, copy.path, keptName});
        return false;
    }
    void tellNotKept(const std::string& copy, const std::string&, int) override
    {
        told.push_back(copy);
    }
    void tellKeptByAnother(const std::string&, const std::vector<std::string>&) override {}
    void tellRemovedByAnother(const std::string&, const std::string&, const std::string&) override
    {
    }
    void tellRecordedWithoutFolder(const std::vector<std::string>&) override {}

    std::vector<std::string> told;
};

class KeptFolderSave : public ::testing::TestWithParam<FolderSwapCase> {
protected:
    // A file like the user's, in `folder`, with what the case puts beside it.
    void MakeUsersFile(const std::string& folder, const std::string& pupil)
    {
        fs::create_directories(folder);
        const std::string file = folder + "/" + kName;
        const std::string original = folders.root() + "/oryginal-" + pupil + ".sqvlm";
        RawExec(original, "create table uczniowie(nazwisko TEXT); insert into uczniowie "
                          "with recursive n(i) as (select 1 union all select i + 1 from n "
                          "where i < 3000) select '" +
                              pupil + "' || printf('%0200d', i) from n");
        switch (GetParam().beside) {
        case Beside::HotJournal:
            CopyMidTransaction(original, file, "update uczniowie set nazwisko = nazwisko || 'x'");
            break;
        case Beside::CommitInLog:
            CopyWithCommitInLog(original, file, "insert into uczniowie values('późny')");
            break;
        default:
            fs::copy_file(original, file);
        }
        if (GetParam().beside == Beside::LeftCopy) {
            ASSERT_NE(LeaveCopy(source, file), "");
        }
    }

    static constexpr const char* kName = "klasa 4b.sqvlm";
    TempFolders folders;
    std::string source = folders.root() + "/z programu.sqvlm";
    std::string shared = folders.root() + "/wspolny";
    std::string opened = shared + "/klasa";
    std::string aside = shared + "/klasa odlozona";
    std::string other = folders.root() + "/prywatny";
};

}  // namespace

TEST_P(KeptFolderSave, WritesOnlyInTheFolderKeptAtTheCheck)
{
    RawExec(source, "create table uczniowie(nazwisko TEXT); insert into uczniowie "
                    "values('Zapisany')");
    MakeUsersFile(opened, "szkolny");
    MakeUsersFile(other, "prywatny");
    const std::string file = opened + "/" + kName;
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool mayGiveGroups = ::geteuid() == 0;
    if (mayGiveGroups) {
        ASSERT_EQ(::chown(file.c_str(), uid_t(-1), 100), 0);
    }
    const NameLead checked = LeadOf(file);
    ASSERT_TRUE(checked.folder.valid());

    fs::rename(opened, aside);
    fs::create_directory_symlink(other, opened);
    const auto untouched = FolderContent(other);
    EXPECT_TRUE(FolderElsewhere(checked, LeadOf(file)));
    EXPECT_FALSE(FolderElsewhere(checked, LeadOf(aside + "/" + kName)));

    KeepingQuestions questions;
    const UserFileSaveResult save = SaveUserFile(source, SaveTargetOf(checked), questions);

    EXPECT_TRUE(save.saved()) << save.replace.error << " " << save.replace.sqliteReport;
    EXPECT_TRUE(FolderContent(other) == untouched) << "the folder behind the link was written";
    const std::string written = aside + "/" + kName;
    EXPECT_EQ(FileBytes(written), FileBytes(source));
    struct stat info {};
    ASSERT_EQ(::stat(written.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    if (mayGiveGroups) {
        EXPECT_EQ(info.st_gid, 100u);
    }
    for (const char* side : {"-journal", "-wal"})
        EXPECT_FALSE(fs::exists(written + side)) << side;
    // Asked about under the folder's path as checked; kept in the kept folder.
    for (const std::string& name : questions.told)
        EXPECT_TRUE(name.starts_with(opened + "/")) << name;
    EXPECT_EQ(questions.told.size(), GetParam().beside == Beside::LeftCopy ? 3u : 0u);
    EXPECT_EQ(KeptCopiesOf(written, 0).size(), GetParam().beside == Beside::LeftCopy ? 1u : 0u);
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
}

INSTANTIATE_TEST_SUITE_P(FolderSwappedBeforeTheSave, KeptFolderSave,
                         ::testing::ValuesIn(kFolderSwaps),
                         [](const ::testing::TestParamInfo<FolderSwapCase>& swap) {
                             return std::to_string(swap.index);
                         });
