/*
 * Checks the calibration store against a SQLite file in a temporary folder. bFunCalibLoadData
 * reads one set table into CalibrationRecord values, bFunSqlCalibUpdateValue rewrites one row
 * found by its name, and bFunCalibLoadCertList names the tables in the file. The fixture builds
 * the file with one table, swiad_205, holding three rows, one of them with NULL cells. Each
 * failing call returns false, leaves its own message in the ErrorStream and adds a log row naming
 * the function. The tests compare these texts exactly, down to the SQL of a failed update. Missing
 * files are reported, and the calls leave them uncreated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "store/Calibration.h"
#include "store/Folders.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/TempFolders.h"

namespace {

// The columns shared by every set table: the element name, the rectangle corners, then the font
// settings. It is reused to create the extra tables in SetListNamesEveryTable.
const char* const kSetColumns = "( name TEXT, x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER, "
                                "font_name TEXT, font_size INTEGER, "
                                "font_align INTEGER, font_style_bold INTEGER, font_style_italic "
                                "INTEGER, font_style_underline INTEGER, "
                                "font_style_strike INTEGER )";

class Calibration : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = folders.dataFile("vlm_kalibracja.sqset");
        // Rows in table order: a label, an edit whose integer columns are all non-zero where the
        // label's are not, and a graphic row with NULL x1 and font_name that tests how NULL is
        // read.
        RawExec(file, std::string("create table swiad_205") + kSetColumns + ";" +
                          "insert into swiad_205 values( 'STALY_A_STR1_DATA_LABEL', 1, 2, 3, 4, "
                          "'Arial', 10, 0, 1, 0, 0, 0 );"
                          "insert into swiad_205 values( 'ZMIENNA_B_STR1_DATA_EDIT', 5, 6, 7, 8, "
                          "'Times New Roman', 12, 1, 0, 1, 1, 1 );"
                          "insert into swiad_205 values( 'GRAFIKA: ORZELEK', NULL, 6, 7, 8, NULL, "
                          "NULL, 2, 0, 0, 0, 0 );");
    }
    TempFolders folders;
    std::string file;
    // After each failing call, es.str() holds only that call's message. The loop in
    // NonDatabaseIsReportedAsADatabaseFailure relies on this when it compares every case with one
    // text.
    ErrorStream es;
};

}  // namespace

TEST_F(Calibration, LoadReplacesTheListInRowOrder)
{
    // The list starts with five entries, so getting exactly three shows that the load replaces the
    // list rather than appending to it.
    std::vector<CalibrationRecord> list(5);
    ASSERT_TRUE(bFunCalibLoadData(es, file, "swiad_205", list));
    ASSERT_EQ(list.size(), 3u);
    // The row stored as x1=5, y1=6, x2=7, y2=8 arrives as {5, 7, 6, 8}, because the record orders
    // the corners x1, x2, y1, y2.
    const CalibrationRecord second{
        "ZMIENNA_B_STR1_DATA_EDIT", 5, 7, 6, 8, "Times New Roman", 12, 1, 0, 1, 1, 1};
    EXPECT_EQ(list[1], second);  // the rectangle is held x1, x2, y1, y2
    EXPECT_EQ(list[2].x1, 0);    // NULL reads as 0
    EXPECT_EQ(list[2].font_name, "");
}

TEST_F(Calibration, MissingSetLeavesTheList)
{
    // Two entries beforehand. The failed load must leave them, unlike the missing-file case below,
    // where the certificate list is emptied.
    std::vector<CalibrationRecord> list(2);
    EXPECT_FALSE(bFunCalibLoadData(es, file, "swiad_999", list));
    EXPECT_EQ(es.str(), "Tablica nie istnieje: \nswiad_999");
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(LogRows().back().fun, "bFunCalibLoadData()");
}

TEST_F(Calibration, UpdateWritesEveryValue)
{
    CalibrationRecord r{
        "ZMIENNA_B_STR1_DATA_EDIT", 10, 30, 20, 40, "O'Font `x` ż", 9, 3, 1, 0, 1, 0};
    ASSERT_TRUE(bFunSqlCalibUpdateValue(es, file, "swiad_205", r)) << es.str();
    ASSERT_TRUE(bFunSqlCalibUpdateValue(es, file, "swiad_205", r));  // unchanged still matches
    std::vector<CalibrationRecord> list;
    ASSERT_TRUE(bFunCalibLoadData(es, file, "swiad_205", list));
    EXPECT_EQ(list[1], r);
}

TEST_F(Calibration, UpdateOfUnknownElementOrSet)
{
    const std::string before = FileBytes(file);
    CalibrationRecord r{"NIE_MA", 1, 2, 3, 4, "Arial", 9, 0, 0, 0, 0, 0};
    EXPECT_FALSE(bFunSqlCalibUpdateValue(es, file, "swiad_205", r));
    // In the record {1, 2, 3, 4}, x1=1, x2=2, y1=3 and y2=4, so the SQL sets y1 to '3' and x2 to
    // '2'. No row is named NIE_MA, so the update fails with this text.
    EXPECT_EQ(
        es.str(),
        "Błąd aktualizacji wpisu kalibracji.\n\nupdate `swiad_205` set `x1`='1', `y1`='3', "
        "`x2`='2', "
        "`y2`='4', `font_name`='Arial', `font_size`='9', `font_align`='0', `font_style_bold`='0', "
        "`font_style_italic`='0', `font_style_underline`='0', `font_style_strike`='0' where "
        "`name`='NIE_MA'");
    // A failed update leaves the file byte for byte as it was.
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_FALSE(bFunSqlCalibUpdateValue(es, file, "swiad_999", r));
    // An unknown table fails in SQLite itself, so the message is the exception name and its code
    // instead of the update text.
    EXPECT_EQ(es.str(), "SqlException\nSQLITE_ERROR");
    EXPECT_EQ(LogRows().back().fun, "bFunSqlCalibUpdateValue()");
}

TEST_F(Calibration, SetListNamesEveryTable)
{
    RawExec(file, std::string("create table swiad_205_bk") + kSetColumns +
                      "; create table arkusz_283_str2" + kSetColumns + ";");
    std::vector<std::string> items = {"old"};
    ASSERT_TRUE(bFunCalibLoadCertList(es, items));
    // The tables appear in creation order, not sorted, since arkusz_283_str2 comes last. The "old"
    // entry is dropped.
    EXPECT_EQ(items, (std::vector<std::string>{"swiad_205", "swiad_205_bk", "arkusz_283_str2"}));
}

TEST_F(Calibration, NonDatabaseIsReportedAsADatabaseFailure)
{
    {
        // Overwrites the fixture's database with plain text, so opening it as SQLite fails with
        // SQLITE_NOTADB.
        std::ofstream(file, std::ios::trunc)
            << "this is not a database, just some text long enough to be a header......";
    }
    std::vector<CalibrationRecord> list;
    std::vector<std::string> items;
    // Each case pairs a call with its stored text, the text shown to the user, and the function
    // name expected in the log. The two functions use different prefixes.
    const struct {
        std::function<bool()> call;
        std::string text;
        // What a message shows: SQLite's own name of the code, and its words.
        std::string shown;
        std::string logName;
    } cases[] = {
        {[&] { return bFunCalibLoadData(es, file, "swiad_205", list); },
         "SQLite exception: \nUNKNOWN_ERROR",
         "SQLite exception: \nSQLITE_NOTADB (plik nie jest bazą danych programu)",
         "bFunCalibLoadData()"},
        {[&] { return bFunCalibLoadCertList(es, items); }, "Sql exception: UNKNOWN_ERROR",
         "Sql exception: SQLITE_NOTADB (plik nie jest bazą danych programu)",
         "bFunCalibLoadCertList()"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.call()) << c.logName;
        EXPECT_EQ(es.str(), c.text);
        EXPECT_EQ(es.shown(), c.shown);
        // 26 is SQLite's numeric code for SQLITE_NOTADB, the name that the shown text gives.
        EXPECT_EQ(es.sqliteCode(), 26);
        EXPECT_EQ(LogRows().back().fun, c.logName);
    }
}

// There is no fixture here, so the calibration file is never created and every call meets a
// missing file.
TEST(CalibrationFile, MissingFilesAreReportedNotCreated)
{
    TempFolders folders;
    ErrorStream es;
    const std::string path = folders.dataFile("vlm_kalibracja.sqset");
    std::vector<std::string> items = {"old"};
    std::vector<CalibrationRecord> list;
    EXPECT_FALSE(bFunCalibLoadCertList(es, items));
    EXPECT_EQ(es.str(), "Plik nie istnieje: \n" + path);
    // The missing file empties the certificate list, including its "old" entry.
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(bFunCalibLoadData(es, path, "swiad_205", list));
    EXPECT_EQ(es.str(), "Plik nie istnieje: \n" + path);
    EXPECT_FALSE(bFunSqlCalibUpdateValue(es, path, "swiad_205", {}));
    // The update's missing-file message ends with a period before the newline, where the two loads
    // use a colon and a space.
    EXPECT_EQ(es.str(), "Plik nie istnieje.\n" + path);
    EXPECT_FALSE(FileExists(path));
}
