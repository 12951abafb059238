/*
 * Tests the certificate-data store functions against a temporary SQLite file. The fixture creates
 * a fresh file for each test; tests then save, load, replace, list, delete and read student
 * tables, checking return values, the Polish text left in the error stream and the function named
 * in the last log row. A record is a triple of section, component name and value, and the raw
 * bytes are checked to be Windows-1250. Lock tests hold a second connection on the file and count
 * busy waits instead of sleeping them. Failure tests use a missing file or a text file that is not
 * a database.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "store/CertFile.h"
#include "store/Cp1250.h"
#include "store/Folders.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/BusyWaits.h"
#include "tests/support/TempFolders.h"

namespace {

// Records every begin call with its info and step count, and counts advance calls. A test can then
// tell how many rows a writer reported and whether it set a range itself.
class CountingProgress : public ProgressSink {
public:
    void begin(const std::string& info, int steps) override { stages.push_back({info, steps}); }
    void advance() override { ++position; }
    std::vector<std::pair<std::string, int>> stages;
    int position = 0;
};

// The memo value holds apostrophes, backticks, Polish letters, a CRLF break and doubled quotes, so
// every save goes through quoting and encoding.
std::vector<FieldRecord> Student(const std::string& surname, const std::string& firstName)
{
    return {
        {"DANE UCZNIA", "Nazwisko_DATA_EDIT", surname},
        {"DANE UCZNIA", "Imie_DATA_EDIT", firstName},
        {"KLASA I MUZYCZNA", "ZMIENNA_Uwagi_STR2_DATA_MEMO", "O'Neil `x` żółć\r\ndruga linia ''"},
    };
}

class CertFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A stream of its own keeps any text from creating the file out of es, which the tests
        // compare whole.
        ErrorStream setUpErrors;
        file = DataTmpPath(setUpErrors);
        // With the last argument true, the call leaves an existing file holding no table and
        // reports 0. With false, the tests expect 1 when the table exists and -1 when the file is
        // missing or unreadable.
        ASSERT_EQ(iFunCheckIsStudentExists(setUpErrors, file, "PESEL1", true), 0);
    }
    std::vector<FieldRecord> Load(const std::string& table)
    {
        std::vector<FieldRecord> list;
        // EXPECT rather than ASSERT lets the caller go on comparing whatever list came back, with
        // the error text printed on failure.
        EXPECT_TRUE(bFunLoadCertData(es, file, table, list)) << es.str();
        return list;
    }
    TempFolders folders;
    std::string file;
    ErrorStream es;
};

}  // namespace

TEST_F(CertFile, SaveAndLoadKeepEveryCharacterAndStoreWindows1250)
{
    const auto records = Student("Żółkiewska-O'Brien", "Łucja");
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", records));
    EXPECT_EQ(Load("PESEL1"), records);
    // hex() gives the stored bytes as uppercase hex digits. A letter such as 'Ż' is one byte in
    // Windows-1250 but two in UTF-8, so text stored as UTF-8 would give a longer string and fail
    // the comparison.
    const std::string hex =
        RawScalar(file, "select hex(value) from PESEL1 where comp_name='Nazwisko_DATA_EDIT'");
    std::string expected;
    for (unsigned char c : Utf8ToCp1250("Żółkiewska-O'Brien")) {
        char h[3];
        // Two hex digits plus the terminator fill the three-byte buffer.
        std::snprintf(h, sizeof h, "%02X", c);
        expected += h;
    }
    EXPECT_EQ(hex, expected);
    EXPECT_TRUE(es.empty());
}

TEST_F(CertFile, SavingOverAnExistingTableIsRefused)
{
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", Student("A", "B")));
    EXPECT_FALSE(bFunSaveCertData(es, file, "PESEL1", Student("C", "D")));
    EXPECT_EQ(es.str(), "Tablica już istnieje: PESEL1");
    EXPECT_EQ(Load("PESEL1")[0].value, "A");
}

TEST_F(CertFile, EmptyRecordListMakesAnEmptyTable)
{
    // An empty list still creates the table, so the existence check below reports 1.
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", {}));
    EXPECT_EQ(iFunCheckIsStudentExists(es, file, "PESEL1", false), 1);
    EXPECT_TRUE(Load("PESEL1").empty());
}

TEST_F(CertFile, ProgressAdvancesOncePerRow)
{
    CountingProgress progress;
    ASSERT_TRUE(ReplaceStudentTable(es, file, "PESEL1", Student("A", "B"), &progress));
    // Three records give three advances. No begin call is made.
    EXPECT_EQ(progress.position, 3);
    EXPECT_TRUE(progress.stages.empty());  // the caller sets the range
}

TEST_F(CertFile, ReplaceWritesTheNewRowsOnly)
{
    ASSERT_TRUE(ReplaceStudentTable(es, file, "PESEL1", Student("A", "B")));
    const std::vector<FieldRecord> second = {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Nowak"}};
    // The second replace drops all three earlier rows, leaving only the single new one.
    ASSERT_TRUE(ReplaceStudentTable(es, file, "PESEL1", second));
    EXPECT_EQ(Load("PESEL1"), second);
}

TEST_F(CertFile, ReplaceInterruptedByALockKeepsThePreviousTable)
{
    const auto first = Student("Kowalska", "Anna");
    ASSERT_TRUE(ReplaceStudentTable(es, file, "PESEL1", first));
    {
        // While the lock object lives, the file is held by another connection; it is released at
        // the closing brace, before Load reads again.
        HeldWriteLock lock(file);
        EXPECT_FALSE(ReplaceStudentTable(es, file, "PESEL1", Student("Nowak", "Jan")));
    }
    EXPECT_EQ(es.str(), "SQLite exception: SQLITE_BUSY");
    ASSERT_FALSE(LogRows().empty());
    // The failure is logged under bFunSaveCertData(), so the replace writes through that function.
    EXPECT_EQ(LogRows().back().fun, "bFunSaveCertData()");
    EXPECT_EQ(Load("PESEL1"), first);
}

// Another program holds the file: a data function waits out the busy timeout (60 s,
// counted, not slept) at most once, whichever lock it meets, and fails; the file keeps
// what it held.
TEST_F(CertFile, ALockedFileCostsOneBusyWaitAtMost)
{
    const auto kowalska = Student("Kowalska", "Anna");
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", kowalska));
    std::vector<FieldRecord> records;
    std::vector<StudentEntry> students;
    std::vector<std::string> tables;
    std::string name;
    // The lock the other program holds: a read, a write begun, the whole file.
    const char* locks[] = {"begin;", "begin immediate;", "begin exclusive;"};
    // Each case pairs a call with whether it succeeds under each lock, indexed like locks[].
    // Readers pass under a plain or immediate transaction and fail under an exclusive one; writers
    // fail under all three.
    const struct {
        const char* function;
        std::function<bool()> call;
        std::array<bool, 3> succeedsUnder;
    } cases[] = {
        {"bFunLoadCertData",
         [&] { return bFunLoadCertData(es, file, "PESEL1", records); },
         {true, true, false}},
        {"bFunGetStudentsList",
         [&] { return bFunGetStudentsList(es, file, students); },
         {true, true, false}},
        {"bFunGetTableList",
         [&] { return bFunGetTableList(es, file, tables); },
         {true, true, false}},
        {"ReadStudentName",
         [&] { return ReadStudentName(es, file, "PESEL1", name); },
         {true, true, false}},
        {"iFunCheckIsStudentExists",
         [&] { return iFunCheckIsStudentExists(es, file, "PESEL1", false) == 1; },
         {true, true, false}},
        {"bFunDeleteTable",
         [&] { return bFunDeleteTable(es, file, "PESEL1"); },
         {false, false, false}},
        {"bFunSaveCertData",
         [&] { return bFunSaveCertData(es, file, "PESEL2", Student("Nowak", "Jan")); },
         {false, false, false}},
        {"ReplaceStudentTable",
         [&] { return ReplaceStudentTable(es, file, "PESEL1", Student("Nowak", "Jan")); },
         {false, false, false}},
    };
    for (int lock = 0; lock < 3; ++lock) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.function) + " under " + locks[lock]);
            CountedBusyWaits waits;
            CppSQLite3DB holder;
            holder.Open(file);
            holder.RunUpdate(locks[lock]);
            // A deferred "begin;" takes no lock until its first statement, so this read makes the
            // holder actually hold a shared lock.
            holder.RunScalar("select count(*) from sqlite_master;");
            // Waits counted while the holder set up its lock are discarded, so only the tested
            // call's waits remain.
            waits.reset();

            const bool succeeded = c.call();

            EXPECT_EQ(succeeded, c.succeedsUnder[lock]) << es.str();
            // A failed call costs exactly one 60000 ms busy timeout; a successful one costs none.
            EXPECT_EQ(waits.milliseconds(), succeeded ? 0 : 60000);
            if (!succeeded) {
                EXPECT_TRUE(es.str().ends_with("SQLITE_BUSY")) << es.str();
            }
            // Rolling back frees the file, so each case starts with only the lock it is meant to
            // meet.
            holder.RunUpdate("rollback;");
        }
    }
    // After all 24 attempts the first table still holds its rows, and the save of PESEL2 never
    // took effect.
    EXPECT_EQ(Load("PESEL1"), kowalska);
    EXPECT_EQ(iFunCheckIsStudentExists(es, file, "PESEL2", false), 0);
}

TEST_F(CertFile, MissingFileMessages)
{
    const std::string missing = folders.dataFile("nic.sqvlm");
    std::vector<FieldRecord> records;
    std::vector<std::string> tables;
    std::vector<StudentEntry> students;
    std::string name;
    struct Case {
        std::function<bool()> call;
        std::string text;
        std::string logName;
    };
    // Messages differ per function: the two list functions add a colon after the newline,
    // bFunGetStudentsList logs under bFunGetTableList, and save and replace both log as
    // bFunSaveCertData().
    const Case cases[] = {
        {[&] { return bFunLoadCertData(es, missing, "PESEL1", records); }, "Plik nie istnieje: \n",
         "bFunLoadCertData"},
        {[&] { return bFunDeleteTable(es, missing, "PESEL1"); }, "Plik nie istnieje: \n",
         "bFunDeleteTable"},
        {[&] { return bFunSaveCertData(es, missing, "PESEL1", {}); }, "Plik nie istnieje: \n",
         "bFunSaveCertData()"},
        {[&] { return ReplaceStudentTable(es, missing, "PESEL1", {}); }, "Plik nie istnieje: \n",
         "bFunSaveCertData()"},
        {[&] { return bFunGetTableList(es, missing, tables); },
         "Plik nie istnieje: \n:", "bFunGetTableList"},
        {[&] { return bFunGetStudentsList(es, missing, students); },
         "Plik nie istnieje: \n:", "bFunGetTableList"},
        {[&] { return ReadStudentName(es, missing, "PESEL1", name); }, "Plik nie istnieje: \n",
         "ReadStudentName"},
        {[&] { return iFunCheckIsStudentExists(es, missing, "PESEL1", false) == 0; },
         "Plik nie istnieje: \n", "iFunCheckIsStudentExists"},
    };
    for (const Case& c : cases) {
        // es starts each case holding earlier text, so the equality below shows each message
        // replaces what the stream held.
        es = StreamWithOldText();
        EXPECT_FALSE(c.call()) << c.logName;
        EXPECT_EQ(es.str(), c.text + missing);
        EXPECT_EQ(LogRows().back().fun, c.logName);
        EXPECT_EQ(LogRows().back().info, c.text + missing);
    }
    // For a missing file the existence check gives -1, which is why the case above compares with
    // 0.
    EXPECT_EQ(iFunCheckIsStudentExists(es, missing, "PESEL1", false), -1);
    // None of the calls creates the missing file.
    EXPECT_FALSE(FileExists(missing));
}

TEST_F(CertFile, LoadingAMissingTableOrANonDatabase)
{
    std::vector<FieldRecord> list;
    EXPECT_FALSE(bFunLoadCertData(es, file, "PESEL9", list));
    EXPECT_EQ(es.str(), "Tablica nie istnieje: \nPESEL9");
    const std::string text = folders.dataFile("text.sqvlm");
    {
        // The temporary stream is flushed and closed at the end of the block, before the file is
        // opened as a database.
        std::ofstream(text)
            << "this is not a database, just some text long enough to be a header......";
    }
    EXPECT_FALSE(bFunLoadCertData(es, text, "PESEL1", list));
    // The non-database fails on its first statement with a different prefix and log name than the
    // missing table.
    EXPECT_EQ(es.str(), "SQL exception: \nUNKNOWN_ERROR");
    EXPECT_EQ(LogRows().back().fun, "bFunLoadCertData()");
}

// A file that is no database opens, and its first statement fails inside the region.
TEST_F(CertFile, NonDatabaseFailsInsideEveryFunctionAsItsDatabaseFailure)
{
    const std::string text = folders.dataFile("text.sqvlm");
    {
        std::ofstream(text)
            << "this is not a database, just some text long enough to be a header......";
    }
    std::vector<std::string> tables;
    std::vector<StudentEntry> students;
    std::string name;
    struct Case {
        std::function<int()> call;
        int result;
        std::string prefix;
        std::string logName;
    };
    // Each case expects its own prefix and log name; bool results convert to 0 for the comparison.
    // The save's prefix has no newline.
    const Case cases[] = {
        {[&] { return iFunCheckIsStudentExists(es, text, "PESEL1", false); }, -1,
         "SQLite exception: \n", "iFunCheckIsStudentExists"},
        {[&] { return bFunGetTableList(es, text, tables); }, 0, "SQLite exception: \n",
         "bFunGetTableList"},
        {[&] { return bFunGetStudentsList(es, text, students); }, 0, "SQL exception: \n",
         "bFunGetStudentsList"},
        {[&] { return ReadStudentName(es, text, "PESEL1", name); }, 0, "SQL exception: \n",
         "ReadStudentName"},
        {[&] { return bFunDeleteTable(es, text, "PESEL1"); }, 0, "SQL exception: \n",
         "bFunDeleteTable()"},
        {[&] { return bFunSaveCertData(es, text, "PESEL1", Student("A", "B")); }, 0,
         "SQLite exception: ", "bFunSaveCertData()"},
    };
    for (const Case& c : cases) {
        es = StreamWithOldText();
        EXPECT_EQ(c.call(), c.result) << c.logName;
        EXPECT_EQ(es.str(), c.prefix + "UNKNOWN_ERROR") << c.logName;
        EXPECT_EQ(LogRows().back().fun, c.logName);
        // The log names the code as SQLite does, with SQLite's text.
        EXPECT_EQ(LogRows().back().info,
                  c.prefix + "UNKNOWN_ERROR\nSQLITE_NOTADB[26]: file is not a database");
    }
    // The failing list calls leave their outputs empty.
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(students.empty());
}

TEST_F(CertFile, DeleteTableWhetherOrNotItExists)
{
    // Deleting an absent table succeeds and writes no log row.
    EXPECT_TRUE(bFunDeleteTable(es, file, "PESEL1"));
    EXPECT_TRUE(LogRows().empty());
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", Student("A", "B")));
    EXPECT_TRUE(bFunDeleteTable(es, file, "PESEL1"));
    EXPECT_EQ(iFunCheckIsStudentExists(es, file, "PESEL1", false), 0);
}

TEST_F(CertFile, StudentsListSkipsWhatIsNotAStudent)
{
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", Student("Kowalska", "Anna")));
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL2", {{"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"}}));
    // Adds objects that are not student tables, plus PESEL3 whose first surname row is NULL.
    RawExec(file,
            "create table broken( a TEXT );"  // no id column
            "create table seq( id INTEGER PRIMARY KEY AUTOINCREMENT, comp_name TEXT, value TEXT );"
            "insert into seq( comp_name ) values( 'x' );"
            "create view v as select 1;"
            "create index i on PESEL1( id );"
            "create table PESEL3( id TEXT, comp_name TEXT, value TEXT );"
            "insert into PESEL3 values( 'DANE UCZNIA', 'Nazwisko_DATA_EDIT', NULL );"
            "insert into PESEL3 values( 'DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'Second' );");
    std::vector<StudentEntry> students;
    EXPECT_TRUE(bFunGetStudentsList(es, file, students));
    // "broken" cannot be read and is skipped; sqlite_sequence (made by "seq"), the view and the
    // index are no students
    const std::vector<StudentEntry> expected = {
        {"Kowalska Anna", "PESEL1"}, {" Jan", "PESEL2"}, {" ", "seq"}, {" ", "PESEL3"}};
    EXPECT_EQ(students, expected);
    // The call still returns true, yet the error met reading "broken" stays in es.
    EXPECT_EQ(es.str(), "SQL exception: \nSQLITE_ERROR");
    EXPECT_EQ(LogRows().back().fun, "bFunGetStudentsList");

    std::vector<std::string> tables;
    EXPECT_TRUE(bFunGetTableList(es, file, tables));
    // Eight objects: PESEL1, PESEL2, broken, seq, sqlite_sequence, v, i and PESEL3.
    EXPECT_EQ(tables.size(), 8u);  // every schema object
}

TEST_F(CertFile, OneStudentsNameIsTheOneTheListGives)
{
    ASSERT_TRUE(bFunSaveCertData(es, file, "PESEL1", Student("Kowalska", "Anna")));
    RawExec(file, "create table PESEL3( id TEXT, comp_name TEXT, value TEXT );"
                  "insert into PESEL3 values( 'DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'First' );"
                  "insert into PESEL3 values( 'DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'Second' );"
                  "create table broken( a TEXT );");
    // PESEL3 shows the name comes from the first surname row; "broken" has no such columns, so the
    // read fails and leaves the name empty.
    const struct {
        const char* table;
        bool read;
        const char* name;
    } cases[] = {
        {"PESEL1", true, "Kowalska Anna"},
        {"PESEL3", true, "First "},  // the first row of a field, no first name
        {"broken", false, ""},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(ReadStudentName(es, file, c.table, name), c.read) << c.table;
        EXPECT_EQ(name, c.name) << c.table;
    }
    EXPECT_EQ(es.str(), "SQL exception: \nSQLITE_ERROR");
    EXPECT_EQ(LogRows().back().fun, "ReadStudentName");
}

TEST_F(CertFile, EmptyFileHasNoStudents)
{
    std::vector<StudentEntry> students;
    std::vector<std::string> tables;
    EXPECT_TRUE(bFunGetStudentsList(es, file, students));
    EXPECT_TRUE(bFunGetTableList(es, file, tables));
    EXPECT_TRUE(students.empty());
    EXPECT_TRUE(tables.empty());
}

TEST_F(CertFile, TableNamesWithQuotesWork)
{
    // A backtick and an apostrophe in the name test identifier quoting in each function that
    // builds SQL with it.
    const std::string table = "PESEL`1'2";
    ASSERT_TRUE(ReplaceStudentTable(es, file, table, Student("A", "B"))) << es.str();
    EXPECT_EQ(iFunCheckIsStudentExists(es, file, table, false), 1);
    EXPECT_EQ(Load(table).size(), 3u);
    std::vector<StudentEntry> students;
    EXPECT_TRUE(bFunGetStudentsList(es, file, students));
    ASSERT_EQ(students.size(), 1u);
    EXPECT_EQ(students[0], (StudentEntry{"A B", table}));
    EXPECT_TRUE(bFunDeleteTable(es, file, table));
}

TEST_F(CertFile, NullColumnsLoadAsEmptyText)
{
    RawExec(file, "create table PESEL5( id TEXT, comp_name TEXT, value TEXT );"
                  "insert into PESEL5 values( NULL, 'a', NULL );");
    // A NULL in a column loads as an empty string rather than failing the load.
    EXPECT_EQ(Load("PESEL5"), (std::vector<FieldRecord>{{"", "a", ""}}));
}
