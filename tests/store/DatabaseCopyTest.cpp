// Copies of SQLite files as SQLite reads them: a hot journal played back, commits found only
// in the write-ahead log taken in, an ignorable journal ignored, damage named, a full folder
// told apart from damage, the user's files never written; and a file replaced without a
// stale journal or log left beside it, settled by SQLite, never by deleting its side files.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "store/CertFile.h"
#include "store/DatabaseCopy.h"
#include "store/Folders.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/SqliteStates.h"
#include "tests/support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "PESEL02270803628";
constexpr const char* kLateTable = "PESEL85050554321";

std::vector<FieldRecord> Student(int rows)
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
        ASSERT_TRUE(bFunSaveCertData(es, original, kTable, Student(400))) << es.str();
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
    EXPECT_EQ(Load(target, kTable), Student(400));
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
    EXPECT_EQ(Load(target, kTable), Student(400));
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
        EXPECT_EQ(Load(target, kTable), Student(400));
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
        ASSERT_TRUE(bFunSaveCertData(es, other, kLateTable, Student(3))) << es.str();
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
        EXPECT_EQ(Load(user, kLateTable), Student(3));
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
