/*
 * Keeps named margin sets in the `margin` table of a SQLite file: a name, four pages of two corner
 * points each, and A4 and Portrait flags. Reading, inserting, deleting and restoring from a
 * factory file all build on ReadMarginSet and the shared insert. Column names come from one table,
 * so the read order and the bind order agree. OwnMarginSets compares the two files to find the
 * sets a user added or changed.
 */
#include "store/Margins.h"

#include <algorithm>

#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/Frame.h"
#include "store/SqlText.h"

namespace {

// Row p holds page p+1. The X1, Y1, X2, Y2 order must match the order InsertMarginSet binds, or
// coordinates would land in the wrong columns.
const char* const kPageColumns[4][4] = {
    {"Page1X1", "Page1Y1", "Page1X2", "Page1Y2"},
    {"Page2X1", "Page2Y1", "Page2X2", "Page2Y2"},
    {"Page3X1", "Page3Y1", "Page3X2", "Page3Y2"},
    {"Page4X1", "Page4Y1", "Page4X2", "Page4Y2"},
};

bool MissingFile(ErrorStream& es, const std::string& file, const char* logName)
{
    return ReportMissingFile(es, file, "Plik nie istnieje.\n", logName);
}

// Runs one insert or delete (`change` returns the rows it changed) on the file; no
// changed row fails with `noRowText`.
template <class Change>
bool ChangeRows(ErrorStream& es, const std::string& file, Change change,
                const std::string& noRowText, const char* exceptionPrefix, const char* logName)
{
    if (MissingFile(es, file, logName))
        return false;
    CppSQLite3DB db;
    db.Open(file);
    return Guarded(es, {exceptionPrefix, logName}, [&] {
        const int changed = change(db);
        db.Close();
        // Deleting a name that no row has changes 0 rows and is reported as a failure.
        if (changed == 0) {
            Fail(es, noRowText, logName);
            return false;
        }
        return true;
    });
}

MarginSet ReadMarginSet(const CppSQLite3Query& query)
{
    MarginSet set;
    set.name = query.ColumnTextByName("name");
    for (int p = 0; p < 4; ++p) {
        set.page[p].X1 = query.IntByName(kPageColumns[p][0]);
        set.page[p].Y1 = query.IntByName(kPageColumns[p][1]);
        set.page[p].X2 = query.IntByName(kPageColumns[p][2]);
        set.page[p].Y2 = query.IntByName(kPageColumns[p][3]);
    }
    set.A4 = query.IntByName("A4");
    set.Portrait = query.IntByName("Portrait");
    return set;
}

// The insert of one set with all nineteen columns, filled by InsertMarginSet.
CppSQLite3Statement PrepareMarginInsert(CppSQLite3DB& db)
{
    // Makes 19 columns (the name, 16 page values, A4 and Portrait), matched by 19 placeholders.
    std::string columns = "`name`";
    std::string values = "?";
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 4; ++i) {
            columns += ", " + SqlIdent(kPageColumns[p][i]);
            values += ", ?";
        }
    columns += ", `A4`, `Portrait`";
    values += ", ?, ?";
    return db.PrepareStatement("insert into `margin`( " + columns + " ) values( " + values + " )");
}

// Numbers are stored as their decimal text; returns the rows added.
int InsertMarginSet(CppSQLite3Statement& insert, const MarginSet& set)
{
    // SQLite parameters count from 1: the name is 1, page 1's X1 is 2, page 4's Y2 is 17, A4 is 18
    // and Portrait is 19.
    int parameter = 1;
    insert.BindText(parameter++, set.name);
    for (int p = 0; p < 4; ++p)
        for (int number : {set.page[p].X1, set.page[p].Y1, set.page[p].X2, set.page[p].Y2})
            insert.BindText(parameter++, std::to_string(number));
    insert.BindText(parameter++, std::to_string(set.A4));
    insert.BindText(parameter++, std::to_string(set.Portrait));
    return insert.Execute();
}

}  // namespace

bool bFunMarginReadData(ErrorStream& es, const std::string& file, std::vector<MarginSet>& out)
{
    if (MissingFile(es, file, "bFunMarginReadData()"))
        return false;
    // `out` is cleared only once the file is found, so a missing file leaves it as it was.
    out.clear();
    CppSQLite3DB db;
    db.Open(file);
    return Guarded(es, {"SqlException\n", "bFunMarginReadData()"}, [&] {
        CppSQLite3Query query = db.RunQuery("select * from `margin`");
        for (; !query.AtEnd(); query.Step())
            out.push_back(ReadMarginSet(query));
        query.Release();
        db.Close();
        return true;
    });
}

bool bFunMarginWriteNewSettings(ErrorStream& es, const std::string& file, const MarginSet& set)
{
    const auto insert = [&](CppSQLite3DB& db) {
        CppSQLite3Statement statement = PrepareMarginInsert(db);
        return InsertMarginSet(statement, set);
    };
    return ChangeRows(es, file, insert, "Bład podczas próby dodania wpisu.",
                      "Sql exception: ", "bFunMarginWriteNewSettings()");
}

bool bFunMarginDeleteSettings(ErrorStream& es, const std::string& file, const std::string& name)
{
    const auto remove = [&](CppSQLite3DB& db) {
        // Every row with this name is removed, so duplicate names all go.
        return db.RunUpdate("delete from `margin` where `name`=?", {name});
    };
    return ChangeRows(es, file, remove, "Błąd podczas próby skasowania ustawień " + name,
                      "SqlException\n", "bFunMarginDeleteSettings()");
}

bool bFunMarginRestoreOriginal(ErrorStream& es, const std::string& factoryFile,
                               const std::string& userFile)
{
    if (MissingFile(es, factoryFile, "bFunMarginRestoreOriginal()"))
        return false;
    if (MissingFile(es, userFile, "bFunMarginRestoreOriginal()"))
        return false;
    CppSQLite3DB factory;
    CppSQLite3DB user;
    factory.Open(factoryFile);
    user.Open(userFile);
    return Guarded(es, {"Sql exception: ", "bFunMarginRestoreOriginal()", &user}, [&] {
        // The delete and all the inserts are committed together, so the user file changes only at
        // the commit.
        user.RunUpdate("begin transaction;");
        // `where 1` matches every row, emptying the table.
        user.RunUpdate("delete from `margin` where 1");
        {
            // The insert is prepared once and reused for each factory row. The braces end the
            // statement and the query before the commit and the closes.
            CppSQLite3Statement insert = PrepareMarginInsert(user);
            CppSQLite3Query query = factory.RunQuery("select * from `margin`");
            for (; !query.AtEnd(); query.Step())
                InsertMarginSet(insert, ReadMarginSet(query));
        }
        user.RunUpdate("commit transaction;");
        factory.Close();
        user.Close();
        return true;
    });
}

std::optional<std::vector<std::string>> OwnMarginSets(const std::string& factoryFile,
                                                      const std::string& userFile)
{
    ErrorStream es;
    std::vector<MarginSet> factory, user;
    // Messages go to a local stream and are dropped; a failure to read either file gives nullopt.
    if (!bFunMarginReadData(es, factoryFile, factory) || !bFunMarginReadData(es, userFile, user))
        return std::nullopt;
    std::vector<std::string> own;
    // A user set equal (by MarginSet's ==) to none of the factory's counts as own, including a
    // factory name whose margins were changed.
    for (const MarginSet& set : user)
        if (std::find(factory.begin(), factory.end(), set) == factory.end())
            own.push_back(set.name);
    return own;
}

std::string PaperMarginSettingKey(int a4, int portrait)
{
    // Any non-zero `a4` means A4 and zero means A3. For example, (1, 0) gives
    // "print_margin_a4_landscape".
    return std::string("print_margin_") + (a4 ? "a4" : "a3") +
           (portrait ? "_portrait" : "_landscape");
}
