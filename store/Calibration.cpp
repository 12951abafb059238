/*
 * Reads, updates, compares and checks calibration sets stored as tables of an SQLite file, one
 * CalibrationRecord per row. kCalibrationColumns maps each column, by name, to a record member.
 * Loading, updating and listing report failures through the ErrorStream via Guarded and Fail. The
 * comparison of factory and user files returns an empty count instead, and the file check returns
 * a reason. IsCalibrationFile checks, in order: the file's integrity, each set's table, its
 * columns, then its values.
 */
#include "store/Calibration.h"

#include <set>
#include <string_view>

#include "store/CalibrationTable.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/Frame.h"
#include "store/SqlText.h"

namespace {

// The calibration row the query stands on, each column read by its name.
CalibrationRecord CalibrationRecordAt(const CppSQLite3Query& query)
{
    CalibrationRecord r;
    for (const CalibrationColumn& column : kCalibrationColumns) {
        // A column with no text member is read as an integer into its number member.
        if (column.text)
            r.*column.text = query.ColumnTextByName(column.name);
        else
            r.*column.number = query.IntByName(column.name);
    }
    return r;
}

}  // namespace

bool bFunCalibLoadData(ErrorStream& es, const std::string& file, const std::string& set,
                       std::vector<CalibrationRecord>& out)
{
    // A missing file is reported and gives false before any database is opened.
    if (ReportMissingFile(es, file, "Plik nie istnieje: \n", "bFunCalibLoadData()"))
        return false;
    CppSQLite3DB db;
    db.Open(file);
    return Guarded(es, {"SQLite exception: \n", "bFunCalibLoadData()"}, [&] {
        // A missing set is reported, and `out` keeps what it held.
        if (!db.HasTable(set)) {
            db.Close();
            Fail(es, "Tablica nie istnieje: \n" + set, "bFunCalibLoadData()");
            return false;
        }
        out.clear();
        // The set name is a table name, so it is quoted with SqlIdent instead of being bound as a
        // parameter.
        CppSQLite3Query query = db.RunQuery("select * from " + SqlIdent(set));
        for (; !query.AtEnd(); query.Step())
            out.push_back(CalibrationRecordAt(query));
        query.Release();
        db.Close();
        return true;
    });
}

namespace {

// The set's rows in table order; nothing when the file has no such set.
std::optional<std::vector<CalibrationRecord>> SetRows(CppSQLite3DB& db, const std::string& set)
{
    if (!db.HasTable(set))
        return std::nullopt;
    std::vector<CalibrationRecord> rows;
    CppSQLite3Query query = db.RunQuery("select * from " + SqlIdent(set));
    for (; !query.AtEnd(); query.Step())
        rows.push_back(CalibrationRecordAt(query));
    return rows;
}

}  // namespace

// Counts the named sets whose rows differ between the two files, comparing rows in table order. A
// set missing from either file counts as differing. With three sets, one absent from the user file
// and one edited, the result is 2. The result is empty when either file is missing or cannot be
// read.
std::optional<int> CalibrationSetsDiffering(const std::string& factoryFile,
                                            const std::string& userFile,
                                            std::span<const std::string_view> sets)
{
    if (!FileExists(factoryFile) || !FileExists(userFile))
        return std::nullopt;
    try {
        CppSQLite3DB factory, user;
        factory.Open(factoryFile, CppSQLite3DB::OpenMode::ReadOnly);
        user.Open(userFile, CppSQLite3DB::OpenMode::ReadOnly);
        int differing = 0;
        for (std::string_view set : sets) {
            const std::string name(set);
            const auto factoryRows = SetRows(factory, name);
            const auto userRows = SetRows(user, name);
            if (!factoryRows || !userRows || *factoryRows != *userRows)
                ++differing;
        }
        factory.Close();
        user.Close();
        return differing;
    } catch (const CppSQLite3Exception&) {
        // Not the frame: an unreadable file only leaves the count untold.
        return std::nullopt;
    }
}

bool bFunSqlCalibUpdateValue(ErrorStream& es, const std::string& file, const std::string& set,
                             const CalibrationRecord& r)
{
    if (ReportMissingFile(es, file, "Plik nie istnieje.\n", "bFunSqlCalibUpdateValue()"))
        return false;
    // The values come from the record and are bound to the statement, not spliced into its text.
    const std::string update = UpdateCalibrationRowSql(set);
    const std::vector<std::string> texts = CalibrationUpdateValues(r);
    const std::vector<std::string_view> values(texts.begin(), texts.end());
    CppSQLite3DB db;
    return Guarded(es, {"SqlException\n", "bFunSqlCalibUpdateValue()"}, [&] {
        db.Open(file);
        const int changed = db.RunUpdate(update, values);
        db.Close();
        // No matching row changed counts as failure, reported with the statement spelled out with
        // its values.
        if (changed == 0) {
            Fail(es, "Błąd aktualizacji wpisu kalibracji.\n\n" + SpelledSql(update, values),
                 "bFunSqlCalibUpdateValue()");
            return false;
        }
        return true;
    });
}

// Lists the names of every table in the calibration file, i.e. every set. `items` is cleared
// before the file check, so a missing file leaves it empty.
bool bFunCalibLoadCertList(ErrorStream& es, std::vector<std::string>& items)
{
    const std::string path = CalibrationFilePath(es, false);
    items.clear();
    if (ReportMissingFile(es, path, "Plik nie istnieje: \n", "bFunCalibLoadCertList()"))
        return false;
    CppSQLite3DB db;
    return Guarded(es, {"Sql exception: ", "bFunCalibLoadCertList()"}, [&] {
        db.Open(path);
        CppSQLite3Query query = db.RunQuery("SELECT * FROM sqlite_master WHERE type='table'");
        for (; !query.AtEnd(); query.Step())
            items.push_back(query.ColumnTextByName("name"));
        query.Release();
        db.Close();
        return true;
    });
}

namespace {

// The page every rectangle must lie on (page units) and the font sizes a page can print.
constexpr int kPageWidth = 885;
constexpr int kPageHeight = 1314;
constexpr int kSmallestFontSize = 4;
constexpr int kLargestFontSize = 96;

// The first row of the set whose values cannot print: its rectangle leaves the page or is
// turned inside out, or its font size is absurd. False with the row named in `reason`.
bool ValuesPrint(CppSQLite3DB& db, const std::string& set, std::string& reason)
{
    CppSQLite3Query rows = db.RunQuery("select * from " + SqlIdent(set));
    for (; !rows.AtEnd(); rows.Step()) {
        const CalibrationRecord r = CalibrationRecordAt(rows);
        const int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        const int size = r.font_size;
        const std::string row = "zestaw \"" + set + "\", wiersz \"" + r.name + "\": ";
        // Bounds are inclusive: a rectangle may touch the page's edge (x2 = 885) and may have zero
        // width or height (x1 = x2).
        if (x1 < 0 || y1 < 0 || x2 > kPageWidth || y2 > kPageHeight || x1 > x2 || y1 > y2) {
            reason = row + "prostokąt (" + std::to_string(x1) + ", " + std::to_string(y1) + ", " +
                     std::to_string(x2) + ", " + std::to_string(y2) + ") nie leży na stronie " +
                     std::to_string(kPageWidth) + " × " + std::to_string(kPageHeight);
            return false;
        }
        // Sizes 4 and 96 themselves pass.
        if (size < kSmallestFontSize || size > kLargestFontSize) {
            reason = row + "rozmiar czcionki " + std::to_string(size) + " jest spoza zakresu " +
                     std::to_string(kSmallestFontSize) + "–" + std::to_string(kLargestFontSize);
            return false;
        }
    }
    return true;
}

std::set<std::string> ColumnsOf(CppSQLite3DB& db, const std::string& table)
{
    std::set<std::string> columns;
    // table_info yields one row per column of the table, with the column's name in its "name"
    // field.
    CppSQLite3Query query = db.RunQuery("pragma table_info(" + SqlIdent(table) + ")");
    for (; !query.AtEnd(); query.Step())
        columns.insert(query.TextAt(query.ColumnIndex("name")));
    return columns;
}

}  // namespace

// The first failed check sets `reason` and gives false. Extra columns beyond kCalibrationColumns
// are allowed.
bool IsCalibrationFile(const std::string& file, std::span<const std::string_view> sets,
                       std::string& reason)
{
    if (!FileExists(file)) {
        reason = "plik nie istnieje";
        return false;
    }
    try {
        CppSQLite3DB db;
        db.Open(file, CppSQLite3DB::OpenMode::ReadOnly);
        {
            CppSQLite3Query check = db.RunQuery("pragma integrity_check");
            // SQLite's integrity_check returns a single row "ok" for a sound file; otherwise its
            // rows describe the damage.
            if (check.AtEnd() || check.TextAt(0) != "ok") {
                reason = "plik jest uszkodzony";
                return false;
            }
        }
        for (std::string_view set : sets) {
            const std::string name(set);
            if (!db.HasTable(name)) {
                reason = "brak zestawu \"" + name + "\"";
                return false;
            }
            const std::set<std::string> columns = ColumnsOf(db, name);
            for (const CalibrationColumn& column : kCalibrationColumns)
                if (!columns.count(column.name)) {
                    reason = "zestaw \"" + name + "\" nie ma kolumny \"" + column.name + "\"";
                    return false;
                }
            if (!ValuesPrint(db, name, reason))
                return false;
        }
        db.Close();
        return true;
    } catch (const CppSQLite3Exception&) {
        // Not the frame: the answer is a reason for the caller, not a reported failure.
        reason = "plik nie jest bazą danych kalibracji lub jest uszkodzony";
        return false;
    }
}
