// The words a message puts beside an error code: the codes users meet (a read-only or full
// disk, no rights, a file not there or in use) are said in words, any other code stays a bare
// number; SQLite's codes are named as SQLite names them, never "UNKNOWN_ERROR".
#include <gtest/gtest.h>

#include <cerrno>

#include "store/ErrorStream.h"
#include "store/ErrorWords.h"
#include "store/Frame.h"

TEST(ErrorWords, TheCodesUsersMeetAreSaidBesideTheNumber)
{
    const std::pair<int, const char*> cases[] = {
        {EROFS, "30 (dysk jest tylko do odczytu)"},
        {ENOSPC, "28 (na dysku brakuje miejsca)"},
        {EDQUOT, "122 (wyczerpał się przydział miejsca na dysku)"},
        {EACCES, "13 (brak uprawnień do zapisu lub odczytu)"},
        {EPERM, "1 (brak uprawnień do zapisu lub odczytu)"},
        {ENOENT, "2 (plik lub folder nie istnieje)"},
        {EBUSY, "16 (plik jest w tej chwili używany przez inny program)"},
        {EIO, "5 (wystąpił błąd odczytu lub zapisu dysku)"},
        // No words known: the number alone, never an empty bracket.
        {EPROTO, "71"},
        {0, "0"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ErrorCodeText(code), text) << code;
}

TEST(ErrorWords, SqliteCodesAreNamedAsSqliteNamesThemWithTheirWords)
{
    const std::pair<int, const char*> cases[] = {
        {26, "SQLITE_NOTADB (plik nie jest bazą danych programu)"},
        {11, "SQLITE_CORRUPT (plik jest uszkodzony)"},
        {5, "SQLITE_BUSY (plik jest w tej chwili używany przez inny program)"},
        {6, "SQLITE_LOCKED (plik jest w tej chwili używany przez inny program)"},
        {8, "SQLITE_READONLY (plik lub dysk jest tylko do odczytu)"},
        {13, "SQLITE_FULL (na dysku brakuje miejsca)"},
        // An extended code by its primary one: SQLITE_IOERR_WRITE, SQLITE_READONLY_DBMOVED.
        {778, "SQLITE_IOERR (wystąpił błąd odczytu lub zapisu dysku)"},
        {1032, "SQLITE_READONLY (plik lub dysk jest tylko do odczytu)"},
        {19, "SQLITE_CONSTRAINT"},
        {1000, "CPPSQLITE_ERROR"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(SqliteCodeText(code), text) << code;
}

// The stream and the log keep the layer's fixed name; a message shows SQLite's own. Text
// written into the stream after the failure reaches both.
TEST(ErrorWords, AStreamShowsADatabaseFailureBySqlitesNameAndTheNextTextByItself)
{
    ErrorStream es;
    FailDb(es, "SQL exception: \n", CppSQLite3Exception(26, "file is not a database"), nullptr);
    es << "\nx";
    EXPECT_EQ(es.str(), "SQL exception: \nUNKNOWN_ERROR\nx");
    EXPECT_EQ(es.shown(), "SQL exception: \nSQLITE_NOTADB (plik nie jest bazą danych programu)\nx");
    EXPECT_EQ(es.sqliteCode(), 26);
    es.str("Plik nie istnieje: \n/a");
    EXPECT_EQ(es.shown(), "Plik nie istnieje: \n/a");
    EXPECT_EQ(es.sqliteCode(), 0);
}
