// Whole-file copies: old file or whole new one, any name length, pipes refused without
// waiting, a full disk reported with its own code, a copy always writable by its owner,
// temporaries left by cut-off copies kept while they are newer than their target.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <unistd.h>

#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "tests/support/CallBound.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TracedCalls.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FileCopyTest, TargetIsEitherTheOldFileOrTheWholeNewOne)
{
    TempFolders folders;
    const std::string source = folders.root() + "/zrodlo";
    const std::string target = folders.root() + "/cel";
    std::ofstream(source, std::ios::binary) << std::string(200000, 'n');
    std::ofstream(target, std::ios::binary) << "stary";

    EXPECT_EQ(CopyFileReplacing(folders.root() + "/brak", target), ENOENT);
    EXPECT_EQ(CopyFileReplacing(folders.root(), target), EISDIR);
    EXPECT_EQ(fs::file_size(target), 5u);
    EXPECT_EQ(CopyFileIfAbsent(source, target), EEXIST);
    EXPECT_EQ(fs::file_size(target), 5u);

    EXPECT_EQ(CopyFileReplacing(source, target), 0);
    EXPECT_EQ(fs::file_size(target), 200000u);
    const std::string fresh = folders.root() + "/nowy";
    EXPECT_EQ(CopyFileIfAbsent(source, fresh), 0);
    EXPECT_EQ(fs::file_size(fresh), 200000u);
    EXPECT_EQ(FolderEntries(folders.root()),
              (std::vector<std::string>{"cel", "data", "nowy", "program", "zrodlo"}));
}

TEST(FileCopyTest, NamesAsLongAsTheSystemAllowsAreCopiedTo)
{
    TempFolders folders;
    const std::string source = folders.root() + "/zrodlo";
    std::ofstream(source, std::ios::binary) << "dane";
    for (const std::size_t length : {246u, 255u}) {
        const std::string target = folders.root() + "/" + std::string(length - 6, 'a') + ".sqvlm";
        EXPECT_EQ(CopyFileReplacing(source, target), 0) << length;
        EXPECT_EQ(fs::file_size(target), 4u) << length;
    }
}

TEST(FileCopyTest, PipesAndDevicesAreRefusedWithoutWaitingForThem)
{
    TempFolders folders;
    const std::string pipe = folders.root() + "/potok.sqvlm";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string target = folders.root() + "/cel";
    std::ofstream(target, std::ios::binary) << "stary";
    // Nobody writes into the pipe: a copy that opened it for reading would wait for ever, and
    // one that read the device would never end.
    for (const std::string& source : {pipe, std::string("/dev/zero")})
        EXPECT_EQ(
            Bounded("CopyFileReplacing", source, [&] { return CopyFileReplacing(source, target); }),
            EINVAL)
            << source;
    EXPECT_EQ(fs::file_size(target), 5u);
    EXPECT_FALSE(IsRegularFile(pipe));
    EXPECT_FALSE(IsRegularFile(folders.root()));
    EXPECT_TRUE(IsRegularFile(target));
}

TEST(FileCopyTest, CopyOfAReadOnlyFileIsWritableByItsOwner)
{
    TempFolders folders;
    const std::string factory = folders.programFile("vlm_kalibracja.sqset");
    std::ofstream(factory, std::ios::binary) << "fabryczny";
    fs::permissions(factory, fs::perms(0444));
    const std::string user = folders.dataFile("vlm_kalibracja.sqset");
    const UmaskSet umask(022);
    for (bool replacing : {false, true}) {
        ErrorStream es;
        ASSERT_TRUE(bFunCopyFile(es, factory, user, !replacing)) << es.str();
        EXPECT_EQ(fs::status(user).permissions() & fs::perms(0777), fs::perms(0644)) << replacing;
    }
}

TEST(FileCopyTest, FullDiskIsReportedWithItsOwnCodeAndLeavesNoPartialFile)
{
    TempFolders folders;
    const std::string disk = folders.root() + "/maly";
    SmallDisk small(disk, 64 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    const std::string source = folders.programFile("grafika.jpg");
    std::ofstream(source, std::ios::binary) << std::string(256 * 1024, 'g');
    const std::string target = disk + "/grafika.jpg";

    ErrorStream es;
    EXPECT_FALSE(bFunCopyFile(es, source, target, true));
    EXPECT_EQ(es.str(), "Błąd podczas kopiowania pliku.\n\nZ: " + source + "\ndo: " + target +
                            "\n\n Kod błędu: " + ErrorCodeText(ENOSPC));
    EXPECT_TRUE(FolderEntries(disk).empty());
    EXPECT_EQ(CopyFileReplacing(source, target), ENOSPC);
    EXPECT_TRUE(FolderEntries(disk).empty());
}

// Run twice: as the test, which starts this same test program under strace, and as that
// traced program, which only makes the copy named in its environment.
TEST(FileCopyTest, TheFolderIsSyncedAfterTheRename)
{
    if (const char* traced = std::getenv("VLM_TRACED_COPY")) {
        const std::string folder = traced;
        EXPECT_EQ(CopyFileReplacing(folder + "/zrodlo", folder + "/cel"), 0);
        return;
    }
    if (std::system("strace -V > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TempFolders folders;
    std::ofstream(folders.root() + "/zrodlo", std::ios::binary) << "dane";
    const std::string log = folders.root() + "/strace.log";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        "VLM_TRACED_COPY=" + folders.root() + " strace -f -qq -y -o " + log +
        " -e trace=fsync,rename,renameat,renameat2 " + self +
        " --gtest_filter=FileCopyTest.TheFolderIsSyncedAfterTheRename > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(log))
        GTEST_SKIP() << "this machine does not let strace trace a program";
    ASSERT_EQ(ReadText(folders.root() + "/cel"), "dane");

    // The temporary's bytes are on disk before its rename puts it in the target's place, and
    // the folder is synced after it.
    std::ifstream calls(log);
    const std::string temporaryPrefix = folders.root() + "/.vlm-kopia-";
    std::vector<std::string> syncedTemporaries;
    std::string renamedTemporary;
    bool renamed = false, folderSynced = false;
    for (std::string line; std::getline(calls, line);) {
        const std::size_t temporary = line.find(temporaryPrefix);
        const std::string name =
            temporary == std::string::npos
                ? std::string()
                : line.substr(temporary, line.find_first_of("\">", temporary) - temporary);
        if (line.find("rename") != std::string::npos &&
            line.find(folders.root() + "/cel") != std::string::npos) {
            renamed = true;
            renamedTemporary = name;
        } else if (line.find("fsync(") != std::string::npos) {
            if (renamed && line.find("<" + folders.root() + ">") != std::string::npos)
                folderSynced = true;
            else if (!renamed && !name.empty())
                syncedTemporaries.push_back(name);
        }
    }
    EXPECT_TRUE(renamed);
    EXPECT_FALSE(renamedTemporary.empty()) << "the target was not renamed from a temporary";
    EXPECT_NE(std::find(syncedTemporaries.begin(), syncedTemporaries.end(), renamedTemporary),
              syncedTemporaries.end())
        << "the temporary " << renamedTemporary << " was not synced before its rename";
    EXPECT_TRUE(folderSynced);
}

namespace {

void SetModified(const std::string& path, fs::file_time_type::duration shift)
{
    fs::last_write_time(path, fs::last_write_time(path) + shift);
}

}  // namespace

// What a copy into a target left behind may be the only whole copy of a save that was cut
// off, whatever its time: another save, a restore or any program may have written the target
// after it. Only a copy holding the target's own bytes is swept; each other one is returned,
// marked newer when the target does not hold what came after it. Only the target's own are
// touched, and one a live copy holds (this or another instance) never.
TEST(FileCopyTest, LeftCopiesAreSweptOnlyWhenTheTargetHoldsTheirBytes)
{
    TempFolders folders;
    const std::string target = folders.root() + "/klasa.sqvlm";
    const std::string other = folders.root() + "/inna.sqvlm";
    const std::string newer = folders.root() + "/nowsza";
    const std::string same = folders.root() + "/taka sama";
    std::ofstream(target, std::ios::binary) << "stary plik";
    std::ofstream(other, std::ios::binary) << "inny plik";
    std::ofstream(newer, std::ios::binary) << "nowy plik";
    std::ofstream(same, std::ios::binary) << "stary plik";
    using std::chrono::hours;
    struct Case {
        const char* what;
        std::string source, target;
        fs::file_time_type::duration shift;  // of the left copy's time against the target's
        bool removed, newer;
    } cases[] = {
        {"newer, other content", newer, target, hours(1), false, true},
        // Written in the same step of a coarse clock as the target: no proof it is older.
        {"as old, other content", newer, target, hours(0), false, true},
        // The target written after the copy was left (another user's save, a restore).
        {"older, other content", newer, target, -hours(1), false, false},
        {"newer, the target's content", same, target, hours(1), true, true},
        {"older, the target's content", same, target, -hours(1), true, false},
        {"another target's", newer, other, hours(1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string left = LeaveCopy(c.source, c.target);
        ASSERT_FALSE(left.empty());
        fs::last_write_time(left, fs::last_write_time(target) + c.shift);
        EXPECT_EQ(LeftCopiesOf(c.target), std::vector<std::string>{left});
        const std::vector<LeftCopy> kept = SweepLeftCopiesOf(target);
        EXPECT_EQ(fs::exists(left), !c.removed);
        if (c.target == target && !c.removed) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].path, left);
            EXPECT_EQ(kept[0].newer, c.newer);
        } else {
            EXPECT_TRUE(kept.empty());
        }
        fs::remove(left);
    }

    // The target gone: what is left may be all there is.
    const std::string left = LeaveCopy(newer, target);
    SetModified(left, -hours(1));
    fs::rename(target, target + ".gdzie indziej");
    const std::vector<LeftCopy> withoutTarget = SweepLeftCopiesOf(target);
    ASSERT_EQ(withoutTarget.size(), 1u);
    EXPECT_TRUE(withoutTarget[0].newer);
    fs::rename(target + ".gdzie indziej", target);

    // Held by a live copy: neither listed nor removed, not even as the program's own.
    const int holder = ::open(left.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_TRUE(LeftCopiesOf(target).empty());
    RemoveLeftCopiesOf(target);
    EXPECT_TRUE(fs::exists(left));
    ::close(holder);

    // A whole copy into the target removes its own temporary only: what others left stays,
    // older than the new file as it now is.
    const std::string otherLeft = LeaveCopy(newer, other);
    EXPECT_EQ(CopyFileReplacing(newer, target), 0);
    EXPECT_EQ(ReadText(target), "nowy plik");
    EXPECT_TRUE(fs::exists(left));
    EXPECT_TRUE(fs::exists(otherLeft));
    EXPECT_EQ(LeftCopiesOf(target), std::vector<std::string>{left});

    // A file of the program's own: every copy left of it goes, no other file's.
    RemoveLeftCopiesOf(target);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(otherLeft));
}

// A whole new content written the way of a copy: old or new, no temporary left.
TEST(FileCopyTest, WrittenWholeLeavesTheNewContentAndNoTemporary)
{
    TempFolders folders;
    const std::string target = folders.root() + "/lista";
    for (const std::string& content :
         {std::string("pierwsza"), std::string(200000, 'd'), std::string()}) {
        EXPECT_EQ(WriteFileWhole(target, content), 0);
        EXPECT_TRUE(ReadText(target) == content);
    }
    EXPECT_EQ(FolderEntries(folders.root()),
              (std::vector<std::string>{"data", "lista", "program"}));
    EXPECT_EQ(WriteFileWhole(folders.root() + "/brak/lista", "x"), ENOENT);
}

// A file written in place (in a folder where this login may not replace it) keeps its old
// content beside it first: killed on entering each of its file-changing calls, the copy leaves
// the old file, or the whole new one with nothing beside it, or the old content whole beside
// a file that lacks its header (which no reader takes for a whole file). Uninterrupted, the
// file itself, its owner and mode, holds the new content and nothing is left beside it.
TEST(FileCopyTest, AFileWrittenInPlaceKeepsItsOldContentBesideItFirst)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    TempFolders folders;
    const std::string source = folders.root() + "/zrodlo";
    const std::string target = folders.root() + "/cel.sqvlm";
    // The new content is shorter than the old, so a file not yet cut to its length shows too.
    const std::string oldBytes =
        "SQLite format 3" + std::string(1, '\0') + std::string(300000, 's');
    const std::string newBytes =
        "SQLite format 3" + std::string(1, '\0') + std::string(200000, 'n');
    std::ofstream(source, std::ios::binary) << newBytes;
    const auto prepare = [&] {
        std::ofstream(target, std::ios::binary | std::ios::trunc) << oldBytes;
        fs::permissions(target, fs::perms(0640));
    };
    prepare();
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const TracedRun whole = RunKilledAt([&] { return CopyFileInPlace(source, target, {}); }, 0);
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_TRUE(ReadText(target) == newBytes);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(LeftCopiesOf(target).empty());
    std::map<std::string, int> outcomes;
    for (int k = 1; k <= int(whole.calls.size()); ++k) {
        prepare();
        const TracedRun run = RunKilledAt([&] { return CopyFileInPlace(source, target, {}); }, k);
        ASSERT_TRUE(run.killed);
        const std::string where = std::to_string(k) + " " + run.calls.back().name + " " +
                                  fs::path(run.calls.back().path).filename().string();
        const std::string now = ReadText(target);
        const std::vector<std::string> left = LeftCopiesOf(target);
        std::string outcome = "lost";
        if (now == oldBytes)
            outcome = "old";
        else if (now == newBytes && left.empty())
            outcome = "new";
        else if (!now.starts_with("SQLite format 3") && left.size() == 1 &&
                 ReadText(left[0]) == oldBytes)
            outcome = "cut off, the old beside it";
        else if (now == newBytes && left.size() == 1 && ReadText(left[0]) == oldBytes)
            outcome = "new, the old beside it";
        EXPECT_NE(outcome, "lost") << where;
        ++outcomes[outcome];
        for (const std::string& copy : left)
            fs::remove(copy);
    }
    EXPECT_GT(outcomes["cut off, the old beside it"], 0);
}
