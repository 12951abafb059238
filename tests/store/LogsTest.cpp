/*
 * Tests reading the error log written by LogWrite: rows come back in the order written, a missing
 * log fails quietly without creating the file, and a log without its error table fails and records
 * that failure in the log itself.
 */
#include <gtest/gtest.h>

#include "store/Folders.h"
#include "store/Log.h"
#include "store/Logs.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/TempFolders.h"

TEST(LogReading, RowsInOrder)
{
    TempFolders folders;
    ErrorStream es;
    // Each row stores the stream's current text and the given function name; the apostrophe checks
    // the text comes back exactly as written.
    for (const char* text : {"pierwszy", "drugi 'z' apostrofem", "trzeci"}) {
        es.str(text);
        LogWrite(es, "f()");
    }
    std::vector<LogRecord> rows;
    ASSERT_TRUE(bFunSqlGetLogsData(es, rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].info, "drugi 'z' apostrofem");
    EXPECT_EQ(rows[2].fun, "f()");
}

// StreamWithOldText's message survives, so a missing log adds nothing to the stream.
TEST(LogReading, MissingLogIsSilent)
{
    TempFolders folders;
    ErrorStream es = StreamWithOldText();
    std::vector<LogRecord> rows;
    EXPECT_FALSE(bFunSqlGetLogsData(es, rows));
    EXPECT_EQ(es.str(), "older message");
    EXPECT_FALSE(FileExists(folders.dataFile("logs.sqdb")));
}

TEST(LogReading, LogWithoutErrorTableIsLoggedThere)
{
    TempFolders folders;
    RawExec(folders.dataFile("logs.sqdb"), "create table other( a );");
    ErrorStream es;
    std::vector<LogRecord> rows;
    EXPECT_FALSE(bFunSqlGetLogsData(es, rows));
    EXPECT_EQ(es.str(), "Sql exception: SQLITE_ERROR");
    const auto logged = LogRows();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].fun, "bFunSqlGetLogsData()");
    // The logged text adds SQLite's code, number and message below the short text the caller
    // receives.
    EXPECT_EQ(logged[0].info, "Sql exception: SQLITE_ERROR\nSQLITE_ERROR[1]: no such table: error");
}
