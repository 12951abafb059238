/*
 * Exercises the SQLite wrapper from the outside: code names in error messages, the rules for
 * opening a file, query cursors, update counts, prepared and bound statements, locking, and the
 * round trip between UTF-8 in memory and Windows-1250 text in the file. Most cases use the
 * SqliteLayer fixture, which writes a two-row table t through RawExec and then opens its own
 * connection to that file. Checks of what was stored read the file by its path and compare hex()
 * of values, so they see the stored bytes rather than what the layer converts back. A statement or
 * query that is still held keeps the connection from closing, so cases release them before Close.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/Cp1250.h"
#include "store/CppSQLite3.h"
#include "store/SqlText.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/CallBound.h"
#include "tests/support/TempFolders.h"

namespace {

// Runs `action` and returns the code and message of the exception it throws.
template <typename Action>
CppSQLite3Exception Thrown(Action action)
{
    try {
        action();
    } catch (const CppSQLite3Exception& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    // After ADD_FAILURE records the miss, an exception built here lets the caller's own
    // comparisons run; its code matches none that the tests expect.
    return CppSQLite3Exception(-12345, "");
}

// SetUp must create the file before Open, because a plain Open refuses a missing file. Row order
// by rowid is (NULL, NULL) first and then ('x', 7), which the NULL-reading case depends on.
class SqliteLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folders.dataFile("t.sqlite");
        RawExec(path, "create table t( a TEXT, b INTEGER ); insert into t values( NULL, NULL ); "
                      "insert into t values( 'x', 7 );");
        db.Open(path);
    }
    // Declared before db, so db is destroyed first and its connection ends while the folders still
    // exist.
    TempFolders folders;
    std::string path;
    CppSQLite3DB db;
};

}  // namespace

// CodeName knows only codes 0 to 25, 100, 101 and 1000. Everything else gives UNKNOWN_ERROR,
// including 26, the extended code 266 and the gaps 99 and 102.
TEST(SqliteCodeName, NamesTheCodesOfTheTable)
{
    const std::pair<int, const char*> cases[] = {
        {0, "SQLITE_OK"},        {1, "SQLITE_ERROR"},       {2, "SQLITE_INTERNAL"},
        {3, "SQLITE_PERM"},      {4, "SQLITE_ABORT"},       {5, "SQLITE_BUSY"},
        {6, "SQLITE_LOCKED"},    {7, "SQLITE_NOMEM"},       {8, "SQLITE_READONLY"},
        {9, "SQLITE_INTERRUPT"}, {10, "SQLITE_IOERR"},      {11, "SQLITE_CORRUPT"},
        {12, "SQLITE_NOTFOUND"}, {13, "SQLITE_FULL"},       {14, "SQLITE_CANTOPEN"},
        {15, "SQLITE_PROTOCOL"}, {16, "SQLITE_EMPTY"},      {17, "SQLITE_SCHEMA"},
        {18, "SQLITE_TOOBIG"},   {19, "SQLITE_CONSTRAINT"}, {20, "SQLITE_MISMATCH"},
        {21, "SQLITE_MISUSE"},   {22, "SQLITE_NOLFS"},      {23, "SQLITE_AUTH"},
        {24, "SQLITE_FORMAT"},   {25, "SQLITE_RANGE"},      {100, "SQLITE_ROW"},
        {101, "SQLITE_DONE"},    {1000, "CPPSQLITE_ERROR"}, {26, "UNKNOWN_ERROR"},
        {266, "UNKNOWN_ERROR"},  {-1, "UNKNOWN_ERROR"},     {99, "UNKNOWN_ERROR"},
        {102, "UNKNOWN_ERROR"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(CppSQLite3Exception::CodeName(code), name) << code;
}

// The log names a code as SQLite does; the layer's established messages keep their names.
TEST(SqliteException, ReportNamesTheCodeAsSqliteDoes)
{
    // resultName also knows 26 to 28, but extended codes such as 266 still give UNKNOWN_ERROR.
    const std::pair<int, const char*> cases[] = {
        {26, "SQLITE_NOTADB"}, {27, "SQLITE_NOTICE"},  {28, "SQLITE_WARNING"},
        {13, "SQLITE_FULL"},   {10, "SQLITE_IOERR"},   {1000, "CPPSQLITE_ERROR"},
        {29, "UNKNOWN_ERROR"}, {266, "UNKNOWN_ERROR"}, {-1, "UNKNOWN_ERROR"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(CppSQLite3Exception::resultName(code), name) << code;
    // The same exception prints two ways: report() uses resultName, while Message() keeps
    // CodeName's UNKNOWN_ERROR for 26.
    const CppSQLite3Exception e(26, "file is not a database");
    EXPECT_EQ(e.report(), "SQLITE_NOTADB[26]: file is not a database");
    EXPECT_EQ(e.Message(), "UNKNOWN_ERROR[26]: file is not a database");
    EXPECT_EQ(e.Text(), "file is not a database");
}

TEST(SqliteException, MessageNamesCodeNumberAndText)
{
    EXPECT_EQ(CppSQLite3Exception(1000, "Database not open").Message(),
              "CPPSQLITE_ERROR[1000]: Database not open");
    // An empty text still gets the "NAME[code]: " prefix, ending in a space.
    EXPECT_EQ(CppSQLite3Exception(5, "").Message(), "SQLITE_BUSY[5]: ");
}

TEST(SqliteOpen, MissingFileIsNotCreatedUnlessAsked)
{
    TempFolders folders;
    const std::string path = folders.dataFile("missing.sqlite");
    CppSQLite3DB db;
    // Without OpenMode::Create, a missing path fails with SQLITE_CANTOPEN and leaves the
    // connection closed.
    EXPECT_EQ(Thrown([&] { db.Open(path); }).Code(), SQLITE_CANTOPEN);
    EXPECT_FALSE(db.IsOpen());
    db.Open(path, CppSQLite3DB::OpenMode::Create);
    EXPECT_TRUE(db.IsOpen());
    // A fresh connection starts with a busy timeout of 60000.
    EXPECT_EQ(db.BusyTimeout(), 60000);
}

TEST(SqliteOpen, PipesAndFoldersAreRefusedWithoutBeingRead)
{
    TempFolders folders;
    const std::string pipe = folders.root() + "/potok.sqset";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Bytes waiting in the pipe, so that no version of the layer can wait on it for ever.
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, std::string(200, 'x').data(), 200), 200);
    // Each path gets a new connection. The scalar query makes the file be read even if Open itself
    // succeeded, so the refusal may come from either call but must carry SQLITE_CANTOPEN.
    for (const std::string& path : {pipe, folders.root()}) {
        const CppSQLite3Exception e = Bounded("CppSQLite3DB::Open", path, [&] {
            return Thrown([&] {
                CppSQLite3DB db;
                db.Open(path);
                db.RunScalar("select count(*) from sqlite_master");
            });
        });
        EXPECT_EQ(e.Code(), SQLITE_CANTOPEN) << path;
    }
    ::close(fd);
}

TEST(SqliteOpen, ClosedConnectionRefusesWork)
{
    CppSQLite3DB db;
    const auto e = Thrown([&] { db.RunUpdate("create table x( a )"); });
    EXPECT_EQ(e.Code(), CPPSQLITE_ERROR);
    EXPECT_EQ(e.Message(), "CPPSQLITE_ERROR[1000]: Database not open");
    db.Close();  // harmless without a connection
    db.Close();
}

TEST_F(SqliteLayer, EmptySelectIsAtEndAtOnce)
{
    // No row matches b = 99, so the cursor is at its end at once. It still reports both columns of
    // t.
    CppSQLite3Query q = db.RunQuery("select * from t where b = 99");
    EXPECT_TRUE(q.AtEnd());
    EXPECT_EQ(q.ColumnCount(), 2);
}

TEST_F(SqliteLayer, CloseWithOpenStatementFailsAndDestructorSwallows)
{
    auto db2 = std::make_unique<CppSQLite3DB>();
    db2->Open(path);
    CppSQLite3Query q = db2->RunQuery("select * from t");
    // The open query q holds a statement, so Close fails and the connection stays open.
    const auto e = Thrown([&] { db2->Close(); });
    EXPECT_EQ(e.Code(), CPPSQLITE_ERROR);
    EXPECT_EQ(e.Message(), "CPPSQLITE_ERROR[1000]: Unable to close database");
    EXPECT_TRUE(db2->IsOpen());
    EXPECT_NO_THROW(db2.reset());  // the destructor tries again and swallows the failure
}

TEST_F(SqliteLayer, AssignmentMovesTheStatement)
{
    CppSQLite3Query target;
    CppSQLite3Query source = db.RunQuery("select * from t");
    target = std::move(source);
    EXPECT_FALSE(target.AtEnd());
    // Move assignment leaves source without a statement, and any use of it then throws.
    const auto e = Thrown([&] { (void)source.AtEnd(); });
    EXPECT_EQ(e.Message(), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
}

TEST_F(SqliteLayer, NullColumnsReadAsNullValueOrEmptyText)
{
    CppSQLite3Query q = db.RunQuery("select * from t order by rowid");
    // On the NULL row, IntByName and TextByName return the given default, while ColumnTextByName
    // gives an empty string.
    EXPECT_EQ(q.IntByName("b", -4), -4);
    EXPECT_EQ(q.TextByName("a", "null"), "null");
    EXPECT_EQ(q.ColumnTextByName("a"), "");
    q.Step();
    EXPECT_EQ(q.IntByName("b", -4), 7);
    EXPECT_EQ(q.ColumnTextByName("a"), "x");
    q.Step();
    EXPECT_TRUE(q.AtEnd());
}

TEST_F(SqliteLayer, ColumnLookupFailures)
{
    CppSQLite3Query q = db.RunQuery("select * from t");
    // Name lookup is case-sensitive: the column is "a", so "A" is not found. With two columns, 2
    // and -1 are both out of range.
    EXPECT_EQ(Thrown([&] { (void)q.ColumnIndex("A"); }).Message(),
              "CPPSQLITE_ERROR[1000]: Invalid field name requested");
    EXPECT_EQ(Thrown([&] { (void)q.ColumnType(2); }).Message(),
              "CPPSQLITE_ERROR[1000]: Invalid field index requested");
    EXPECT_EQ(Thrown([&] { (void)q.ColumnType(-1); }).Code(), CPPSQLITE_ERROR);
}

TEST_F(SqliteLayer, UpdateMatchingNothingReturnsZero)
{
    EXPECT_EQ(db.RunUpdate("update t set b = 1 where b = 99"), 0);
    // The count is the number of rows changed: 0 when nothing matches, 2 for the whole of t.
    EXPECT_EQ(db.RunUpdate("update t set b = 1"), 2);
}

TEST_F(SqliteLayer, StatementErrorsCarrySqliteCodes)
{
    EXPECT_EQ(Thrown([&] { db.RunUpdate("create table t( a )"); }).Code(), SQLITE_ERROR);
    EXPECT_EQ(Thrown([&] { db.RunQuery("select * from nowhere"); }).Code(), SQLITE_ERROR);
    // The select returns no row, and the layer refuses it with its own code rather than SQLite's.
    const auto e = Thrown([&] { db.RunScalar("select * from t where 0"); });
    EXPECT_EQ(e.Message(), "CPPSQLITE_ERROR[1000]: Invalid scalar query");
}

TEST_F(SqliteLayer, HasTableTakesAnyName)
{
    const std::string names[] = {"O'Neil", "back`quote", std::string(300, 'n'), "Żółć"};
    for (const std::string& name : names) {
        EXPECT_FALSE(db.HasTable(name)) << name;
        std::string quoted = "`";
        for (char c : name)
            quoted += c == '`' ? std::string("``") : std::string(1, c);
        db.RunUpdate("create table " + quoted + "`( a )");
        EXPECT_TRUE(db.HasTable(name)) << name;
    }
}

TEST_F(SqliteLayer, AllBytesRoundTripThroughTextColumn)
{
    db.RunUpdate("create table bytes( b INTEGER, v TEXT )");
    // One transaction around the 255 inserts.
    db.RunUpdate("begin transaction;");
    for (int b = 1; b < 256; ++b) {
        const std::string text = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
        // The apostrophe byte is spelled as the literal ''''. Every other character goes between
        // single quotes as it is.
        std::string literal = text == "'" ? "''''" : "'" + text + "'";
        db.RunUpdate("insert into bytes values( " + std::to_string(b) + ", " + literal + " )");
    }
    db.RunUpdate("commit transaction;");
    CppSQLite3Query q = db.RunQuery("select b, v, hex(v) as h from bytes order by b");
    // The loop steps the cursor together with b, so row n must hold byte n.
    for (int b = 1; b < 256; ++b, q.Step()) {
        ASSERT_FALSE(q.AtEnd());
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", b);
        EXPECT_EQ(q.TextByName("h"), hex) << b;  // one Windows-1250 byte on disk
        EXPECT_EQ(Utf8ToCp1250(q.TextByName("v")), std::string(1, static_cast<char>(b))) << b;
    }
}

TEST_F(SqliteLayer, BusyTimeoutAppliesToLockedFile)
{
    CppSQLite3DB holder;
    holder.Open(path);
    holder.RunUpdate("begin exclusive transaction;");
    // The holder's exclusive lock blocks writes, and a 50 timeout makes the insert give up quickly
    // with SQLITE_BUSY instead of waiting out the default.
    db.SetBusyTimeout(50);
    EXPECT_EQ(Thrown([&] { db.RunUpdate("insert into t values( 'y', 1 )"); }).Code(), SQLITE_BUSY);
    holder.RunUpdate("rollback transaction;");
}

TEST_F(SqliteLayer, APreparedStatementStoresTheBytesOfTheSameValuesSpelledIntoSql)
{
    db.RunUpdate("create table spelled( v TEXT )");
    db.RunUpdate("create table bound( v TEXT )");
    // Covers an empty string, Polish letters, quote characters, a literal question mark and a
    // value longer than 3000 bytes.
    const std::string values[] = {"", "żółć Ą ś", "O'Neil `x` \"y\"", "?",
                                  std::string(3000, 'a') + "ę"};
    CppSQLite3Statement insert = db.PrepareStatement("insert into bound values( ? )");
    for (const std::string& value : values) {
        db.RunUpdate("insert into spelled values( '" + DoubleApostrophes(value) + "' )");
        insert.BindText(1, value);
        EXPECT_EQ(insert.Execute(), 1);
    }
    // Comparing typeof as well as hex shows that the empty string is stored as text in both
    // tables.
    EXPECT_EQ(RawColumn(path, "select hex(v) || ':' || typeof(v) from bound order by rowid"),
              RawColumn(path, "select hex(v) || ':' || typeof(v) from spelled order by rowid"));
    // Pins the stored bytes of the second value, so both paths cannot agree on a wrong encoding.
    EXPECT_EQ(RawScalar(path, "select hex(v) from bound where rowid = 2"), "BFF3B3E620A5209C");

    // A failed run reports SQLite's code and leaves the statement ready for the next values;
    // a statement still held keeps the connection from closing.
    db.RunUpdate("create table once( v TEXT unique )");
    CppSQLite3Statement unique = db.PrepareStatement("insert into once values( ? )");
    unique.BindText(1, "a");
    unique.Execute();
    unique.BindText(1, "a");
    // The repeated "a" breaks the unique column. Binding "b" afterwards succeeds, so the failed
    // run left the statement reusable.
    EXPECT_EQ(Thrown([&] { unique.Execute(); }).Code(), SQLITE_CONSTRAINT);
    unique.BindText(1, "b");
    EXPECT_EQ(unique.Execute(), 1);
    insert.Release();
    // Releasing insert is not enough, because unique still holds a statement.
    EXPECT_EQ(Thrown([&] { db.Close(); }).Code(), CPPSQLITE_ERROR);
    unique.Release();
    db.Close();
    EXPECT_EQ(Thrown([&] { unique.Execute(); }).Message(),
              "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
}

TEST_F(SqliteLayer, ValuesBoundToRunUpdateAndRunQueryNeedNoQuoting)
{
    db.RunUpdate("create table named( k TEXT, v TEXT )");
    const std::string key = "O'Neil ż";
    EXPECT_EQ(db.RunUpdate("insert into named values( ?, ? )", {key, "'; drop table named; --"}),
              1);
    // The key is stored converted, and the apostrophe is kept as data rather than ending a
    // literal.
    EXPECT_EQ(RawScalar(path, "select hex(k) from named"), "4F274E65696C20BF");
    EXPECT_EQ(db.RunUpdate("update named set v=? where k=?", {"nowa", key}), 1);
    CppSQLite3Query query = db.RunQuery("select v from named where k=?", {key});
    ASSERT_FALSE(query.AtEnd());
    EXPECT_EQ(query.TextAt(0), "nowa");
    // Matching compares whole values, so "O'Neil" does not find "O'Neil ż".
    EXPECT_TRUE(db.RunQuery("select v from named where k=?", {"O'Neil"}).AtEnd());
    // The query must be released, or Close at the end would fail.
    query.Release();

    // A value count that differs from the parameters' fails before anything runs.
    EXPECT_EQ(Thrown([&] { db.RunUpdate("delete from named where k=?", {}); }).Code(),
              SQLITE_RANGE);
    EXPECT_EQ(Thrown([&] {
                  (void)db.RunQuery("select v from named where k=?", {key, key});
              }).Code(),
              SQLITE_RANGE);
    // One row remains, so the delete never ran.
    EXPECT_EQ(RawScalar(path, "select count(*) from named"), "1");
    db.Close();
}
