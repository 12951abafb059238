// Copies of SQLite files as SQLite reads them: a hot journal played back, commits found only
// in the write-ahead log taken in, an ignorable journal ignored, damage named, a full folder
// told apart from damage, the user's files never written; and a file replaced without a
// stale journal or log left beside it, settled by SQLite, never by deleting its side files.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "store/CertFile.h"
#include "store/DatabaseCopy.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/SqliteStates.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TracedCalls.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "PESEL02270803628";
constexpr const char* kLateTable = "PESEL85050554321";

std::vector<FieldRecord> StudentRows(int rows)
{
    std::vector<FieldRecord> records;
    for (int i = 0; i < rows; ++i)
        records.push_back({"KLASA I MUZYCZNA",
                           "ZMIENNA_Pole" + std::to_string(i) + "_STR1_DATA_EDIT",
                           "Zażółć gęślą jaźń " + std::string(300, 'x') + std::to_string(i)});
    return records;
}

class DatabaseCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        original = folders.root() + "/klasa.sqvlm";
        user = folders.root() + "/klasa 4b.sqvlm";
        target = folders.dataFile("kopia.sqtmp");
        ASSERT_EQ(iFunCheckIsStudentExists(es, original, kTable, true), 0) << es.str();
        ASSERT_TRUE(bFunSaveCertData(es, original, kTable, StudentRows(400))) << es.str();
    }

    std::vector<FieldRecord> Load(const std::string& file, const std::string& table)
    {
        std::vector<FieldRecord> rows;
        EXPECT_TRUE(bFunLoadCertData(es, file, table, rows)) << es.str();
        return rows;
    }

    TempFolders folders;
    ErrorStream es;
    std::string original;
    std::string user;
    std::string target;
};

}  // namespace

TEST_F(DatabaseCopy, AWriteCutOffIsPlayedBackFromItsJournal)
{
    CopyMidTransaction(original, user,
                       std::string("update ") + kTable + " set value = value || value || value");
    ASSERT_NE(QuickCheckOfMainFileAlone(user), "ok");
    const auto before = FilesBeside(user);
    ASSERT_EQ(before.size(), 2u);

    const DatabaseCopyResult copy = CopyDatabaseAsRead(user, target);

    EXPECT_EQ(copy.error, 0);
    EXPECT_EQ(copy.damage, "");
    EXPECT_EQ(QuickCheck(target), "ok");
    EXPECT_EQ(Load(target, kTable), StudentRows(400));
    EXPECT_EQ(RawColumn(target, std::string("select value from ") + kTable),
              RawColumn(original, std::string("select value from ") + kTable));
    EXPECT_EQ(FilesBeside(target).size(), 1u);
    EXPECT_TRUE(FilesBeside(user) == before);
}

TEST_F(DatabaseCopy, CommitsFoundOnlyInTheLogAreTakenIn)
{
    const std::string late = std::string("create table ") + kLateTable +
                             "(id TEXT, comp_name TEXT, value TEXT); insert into " + kLateTable +
                             " values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'Późna')";
    CopyWithCommitInLog(original, user, late);
    ASSERT_TRUE(fs::exists(user + "-wal"));
    const auto before = FilesBeside(user);

    const DatabaseCopyResult copy = CopyDatabaseAsRead(user, target);

    EXPECT_EQ(copy.error, 0);
    EXPECT_EQ(copy.damage, "");
    EXPECT_EQ(Load(target, kLateTable),
              (std::vector<FieldRecord>{{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Późna"}}));
    EXPECT_EQ(Load(target, kTable), StudentRows(400));
    // A single file in rollback-journal mode: nothing of it lives in a log any more.
    EXPECT_EQ(RawScalar(target, "pragma journal_mode"), "delete");
    EXPECT_EQ(FilesBeside(target).size(), 1u);
    EXPECT_TRUE(FilesBeside(user) == before);
}

// The user reads the damage in Polish; SQLite's own report, a few lines of it, is for the
// log.
TEST_F(DatabaseCopy, DamageIsNamedInPolishAndSqlitesReportKeptForTheLog)
{
    CopyMidTransaction(original, user,
                       std::string("update ") + kTable + " set value = value || value || value");
    fs::remove(user + "-journal");
    const std::string notADatabase = folders.root() + "/tekst.sqvlm";
    std::ofstream(notADatabase, std::ios::binary) << std::string(4096, 'x');

    const DatabaseCopyResult copy = CopyDatabaseAsRead(user, target);
    EXPECT_EQ(copy.error, 0);
    EXPECT_TRUE(copy.damage.starts_with("kontrola SQLite znajduje w nim błędy struktury"))
        << copy.damage;
    EXPECT_TRUE(copy.sqliteReport.starts_with("pragma quick_check:\n")) << copy.sqliteReport;
    EXPECT_LE(std::count(copy.sqliteReport.begin(), copy.sqliteReport.end(), '\n'), 6)
        << copy.sqliteReport;
    EXPECT_TRUE(fs::exists(target));

    const DatabaseCopyResult text = CopyDatabaseAsRead(notADatabase, target);
    EXPECT_EQ(text.error, 0);
    EXPECT_EQ(text.damage, "plik nie jest bazą danych SQLite albo jego nagłówek jest zniszczony");
    EXPECT_EQ(text.sqliteReport, "SQLITE_NOTADB[26]: file is not a database");
}

// What other SQLite programs leave after a finished write in journal modes that keep the
// file: SQLite ignores it, and so does the copy.
TEST_F(DatabaseCopy, AnEmptyOrZeroedJournalIsIgnored)
{
    const auto sound = FilesBeside(original);
    for (const std::string& journal : {std::string(), std::string(512, '\0')}) {
        fs::copy_file(original, user, fs::copy_options::overwrite_existing);
        std::ofstream(user + "-journal", std::ios::binary) << journal;
        EXPECT_FALSE(JournalIsLive(user + "-journal"));

        const DatabaseCopyResult copy = CopyDatabaseAsRead(user, target);

        EXPECT_EQ(copy.error, 0);
        EXPECT_EQ(copy.damage, "");
        EXPECT_EQ(FilesBeside(target).size(), 1u);
        EXPECT_EQ(Load(target, kTable), StudentRows(400));
    }
}

// Settling needs SQLite to move the log into the file; when it cannot (here the log's name
// is taken by a folder), nothing is deleted and the replace is refused, naming the log.
TEST_F(DatabaseCopy, ATargetWhoseLogCannotBeSettledIsNotReplaced)
{
    const std::string other = folders.root() + "/inna.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
    fs::copy_file(original, user);
    fs::create_directory(user + "-wal");
    const std::string before = FileBytes(user);

    const DatabaseCopyResult replace = ReplaceDatabaseFile(other, user);

    EXPECT_EQ(replace.error, EAGAIN);
    EXPECT_EQ(replace.unsettled, user + "-wal");
    EXPECT_NE(replace.sqliteReport, "");
    EXPECT_TRUE(FileBytes(user) == before);
    EXPECT_TRUE(fs::is_directory(user + "-wal"));
}

// A full folder is no damage: the copy fails with its own code, says how much it needs and
// leaves nothing behind; the user's files are only read.
TEST_F(DatabaseCopy, AFullFolderFailsTheCopyAndIsNoDamage)
{
    const std::string disk = folders.root() + "/maly";
    SmallDisk small(disk, 32 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    std::string change;
    for (int i = 0; i < 6; ++i)
        change += std::string("insert into ") + kTable + " select * from " + kTable + ";";
    CopyWithCommitInLog(original, user, change);
    ASSERT_GT(fs::file_size(user + "-wal"), 4u * 1024 * 1024);
    const auto before = FilesBeside(user);
    // Room for the files, not for the log's pages moved into the copy: SQLite's own
    // SQLITE_FULL, not the copy's.
    small.leaveFree(fs::file_size(user) + fs::file_size(user + "-wal") + 256 * 1024);

    const DatabaseCopyResult copy = CopyDatabaseAsRead(user, disk + "/kopia.sqtmp");

    EXPECT_EQ(copy.error, ENOSPC) << copy.sqliteReport;
    EXPECT_EQ(copy.damage, "");
    EXPECT_GE(copy.needed, fs::file_size(user) + fs::file_size(user + "-wal"));
    EXPECT_EQ(FilesBeside(disk + "/kopia.sqtmp").size(), 0u);
    EXPECT_TRUE(FilesBeside(user) == before);
}

// Just too little room for SQLite's shared-memory index of the log, which it reports as an
// I/O error: still the full folder, at the open's copy and at the settling before a replace;
// with room enough, each succeeds.
TEST_F(DatabaseCopy, TooLittleRoomForTheLogsIndexIsAFullFolder)
{
    const std::string disk = folders.root() + "/maly";
    SmallDisk small(disk, 16 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    const std::string change = std::string("update ") + kTable + " set value = value || 'y'";
    const std::string copy = disk + "/kopia.sqtmp";
    const std::string other = folders.root() + "/inna.sqvlm";
    fs::copy_file(original, other);
    for (const std::uintmax_t extra : {0u, 8u * 1024, 16u * 1024, 24u * 1024, 40u * 1024}) {
        SCOPED_TRACE(std::to_string(extra) + " bytes more than the files");
        RemoveDatabaseFiles(copy);
        small.unfill();
        CopyWithCommitInLog(original, user, change);
        const auto before = FilesBeside(user);
        small.leaveFree(fs::file_size(user) + fs::file_size(user + "-wal") + extra);
        const DatabaseCopyResult opened = CopyDatabaseAsRead(user, copy);
        EXPECT_TRUE(opened.error == 0 || opened.error == ENOSPC)
            << opened.error << " " << opened.sqliteReport;
        EXPECT_EQ(opened.damage, "");
        EXPECT_TRUE(FilesBeside(user) == before);

        // The file to be replaced lies in the small folder with its log, without the index.
        RemoveDatabaseFiles(copy);
        small.unfill();
        CopyWithCommitInLog(original, copy, change);
        fs::remove(copy + "-shm");
        small.leaveFree(extra);
        const DatabaseCopyResult replaced = ReplaceDatabaseFile(other, copy);
        EXPECT_TRUE(replaced.error == 0 || replaced.error == ENOSPC)
            << replaced.error << " " << replaced.sqliteReport;
    }
}

TEST_F(DatabaseCopy, NoFileNoCopy)
{
    EXPECT_EQ(CopyDatabaseAsRead(folders.root() + "/brak.sqvlm", target).error, ENOENT);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(CopyDatabaseAsRead(folders.root(), target).error, EISDIR);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DatabaseCopy, AReplacedFileKeepsNoStaleJournalOrLog)
{
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "journal");
        const std::string other = folders.root() + "/inna.sqvlm";
        ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
        ASSERT_TRUE(bFunDeleteTable(es, other, kLateTable)) << es.str();
        ASSERT_TRUE(bFunSaveCertData(es, other, kLateTable, StudentRows(3))) << es.str();
        const std::string change =
            std::string("update ") + kTable + " set value = value || value || value";
        if (log)
            CopyWithCommitInLog(original, user, change);
        else
            CopyMidTransaction(original, user, change);

        EXPECT_EQ(ReplaceDatabaseFile(other, user).error, 0);

        EXPECT_EQ(FilesBeside(user).size(), 1u);
        EXPECT_EQ(QuickCheck(user), "ok");
        EXPECT_TRUE(FileBytes(user) == FileBytes(other));
        EXPECT_EQ(Load(user, kLateTable), StudentRows(3));
        fs::remove(other);
    }
}

TEST_F(DatabaseCopy, AFileAnotherProgramHoldsIsNotReplaced)
{
    const std::string other = folders.root() + "/inna.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
    const std::string before = FileBytes(original);
    {
        WriterInAnotherProcess writer(original);
        EXPECT_TRUE(DatabaseInUse(original));
        EXPECT_EQ(ReplaceDatabaseFile(other, original).error, EBUSY);
        EXPECT_TRUE(FileBytes(original) == before);
    }
    EXPECT_FALSE(DatabaseInUse(original));
    EXPECT_EQ(ReplaceDatabaseFile(other, original).error, 0);
}

namespace {

bool IsTemporaryOf(const std::string& path, const std::string& folder)
{
    return fs::path(path).parent_path() == fs::path(folder) &&
           fs::path(path).filename().string().starts_with(".vlm-kopia-");
}

}  // namespace

// A journal or log another program writes beside the target after the settling, while the
// new file is being written, is a write under way: the replace is refused right before its
// rename and the old file stays, so the next reader never plays that journal into the new file.
TEST_F(DatabaseCopy, ASideFileAppearingBeforeTheRenameRefusesTheReplace)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    const std::string other = folders.root() + "/inna.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
    const std::string change = std::string("update ") + kTable + " set value = value || 'z'";
    const std::string writer = folders.root() + "/pisarz.sqvlm";
    CopyMidTransaction(original, writer, change);
    CopyWithCommitInLog(original, writer + ".log", change);
    const struct {
        const char* suffix;
        std::string bytes;
    } sideFiles[] = {{"-journal", FileBytes(writer + "-journal")},
                     {"-wal", FileBytes(writer + ".log-wal")}};
    for (const auto& side : sideFiles) {
        SCOPED_TRACE(side.suffix);
        RemoveDatabaseFiles(user);
        fs::copy_file(original, user);
        const std::string before = FileBytes(user);
        bool planted = false;
        const TracedRun run = RunTraced(
            [&] { return ReplaceDatabaseFile(other, user).error; },
            [&](const ChangingCall& call, int) {
                // The new file's bytes are synced: its rename comes next.
                if (!planted && call.name == "fsync" && IsTemporaryOf(call.path, folders.root())) {
                    std::ofstream(user + side.suffix, std::ios::binary) << side.bytes;
                    planted = true;
                }
                return AtCall::GoOn;
            });
        ASSERT_TRUE(planted);
        EXPECT_EQ(run.exitCode, EBUSY);
        EXPECT_TRUE(FileBytes(user) == before);
        EXPECT_TRUE(FileBytes(user + side.suffix) == side.bytes);
    }
}

// Another program that opens the file after the check that nobody holds it, while SQLite
// settles its log, makes the settling wait and fail busy: told as a file in use (EBUSY), not
// as a log SQLite cannot settle, and nothing is written.
TEST_F(DatabaseCopy, AFileTakenDuringTheSettlingIsToldAsInUse)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    const std::string other = folders.root() + "/inna.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
    CopyWithCommitInLog(original, user, std::string("update ") + kTable + " set value = 'z'");
    const auto before = FilesBeside(user);
    std::unique_ptr<WriterInAnotherProcess> taken;
    const TracedRun run = RunTraced(
        [&] {
            const DatabaseCopyResult replace = ReplaceDatabaseFile(other, user);
            return replace.unsettled.empty() ? replace.error : 255;
        },
        [&](const ChangingCall& call, int) {
            // SQLite opens the file to settle it: the other program takes it first.
            if (!taken && call.name == "open for writing" && call.path == user)
                taken = std::make_unique<WriterInAnotherProcess>(user);
            return AtCall::GoOn;
        });
    ASSERT_TRUE(taken);
    taken.reset();
    EXPECT_EQ(run.exitCode, EBUSY);
    EXPECT_TRUE(FileBytes(user) == before.at(""));
    EXPECT_TRUE(FileBytes(user + "-wal") == before.at("-wal"));
}

// The room a settling needs is the log's pages moved into the file and SQLite's index of the
// log. A folder with too little room for the index, though more than half of what the
// settling needs, is full: SQLite's I/O error there is told as a full folder, not as a log
// it cannot settle.
TEST_F(DatabaseCopy, LessRoomThanTheSettlingNeedsIsAFullFolder)
{
    const std::string disk = folders.root() + "/maly";
    SmallDisk small(disk, 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    const std::string other = folders.root() + "/inna.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, other, kLateTable, true), 0) << es.str();
    const std::string sound = folders.root() + "/mala.sqvlm";
    ASSERT_EQ(iFunCheckIsStudentExists(es, sound, kTable, true), 0) << es.str();
    ASSERT_TRUE(bFunSaveCertData(es, sound, kTable, StudentRows(2))) << es.str();
    const std::string full = disk + "/klasa.sqvlm";
    // The same file with the same commit in its log each time.
    auto makeTarget = [&] {
        small.unfill();
        RemoveDatabaseFiles(full);
        const std::string writer = folders.root() + "/pisarz.sqvlm";
        RemoveDatabaseFiles(writer);
        fs::copy_file(sound, writer);
        CopyWithCommitInLog(writer, full, std::string("update ") + kTable + " set value = 'z'");
        fs::remove(full + "-shm");
    };
    makeTarget();
    const std::uintmax_t needed = SettlingNeeds(full);
    // Whole pages of the small disk, above half of the need, below the index's first step.
    constexpr std::uintmax_t kPage = 4096, kIndex = 32 * 1024;
    std::vector<std::uintmax_t> rooms;
    for (std::uintmax_t room = (needed / 2 / kPage + 1) * kPage; room < std::min(needed, kIndex);
         room += kPage)
        rooms.push_back(room);
    ASSERT_FALSE(rooms.empty()) << needed;
    for (const std::uintmax_t room : rooms) {
        SCOPED_TRACE(std::to_string(room) + " B free of " + std::to_string(needed) + " B needed");
        makeTarget();
        small.leaveFree(room);
        ASSERT_EQ(FreeBytesIn(disk), room);
        const DatabaseCopyResult replaced = ReplaceDatabaseFile(other, full);
        EXPECT_EQ(replaced.error, ENOSPC) << replaced.sqliteReport;
        EXPECT_EQ(replaced.unsettled, "");
        EXPECT_EQ(replaced.needed, needed);
    }
}
