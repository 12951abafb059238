#include "tests/kill/KillHarness.h"

#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string StudentSql(int n)
{
    const std::string table = "`PESEL" + std::to_string(90000000000LL + n) + "`";
    std::string sql = "create table " + table + "(id TEXT, comp_name TEXT, value TEXT);" +
                      "insert into " + table + " values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', " +
                      "'Uczeń" + std::to_string(n) + "'), ('DANE UCZNIA', 'Imie_DATA_EDIT', " +
                      "'Jan');";
    for (int i = 0; i < 60; ++i)
        sql += "insert into " + table + " values('KLASA I MUZYCZNA', 'ZMIENNA_Pole" +
               std::to_string(i) + "_STR1_DATA_EDIT', '" + std::string(300, 'x') + "');";
    return sql;
}

std::set<std::string> StudentsRead(const std::string& path, std::string& problem, bool readOnly)
{
    std::set<std::string> names;
    if (!fs::exists(path)) {
        problem = "the file is gone";
        return names;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        problem = "cannot open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return names;
    }
    auto rows = [&](const std::string& sql, auto each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            problem = sql + ": " + sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            each(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    };
    rows("pragma integrity_check", [&](const char* line) {
        if (std::string(line) != "ok")
            problem += std::string("integrity: ") + line + "; ";
    });
    std::vector<std::string> tables;
    rows("select name from sqlite_master where type = 'table'",
         [&](const char* name) { tables.push_back(name); });
    for (const std::string& table : tables)
        rows("select value from `" + table + "` where comp_name = 'Nazwisko_DATA_EDIT'",
             [&](const char* name) { names.insert(name); });
    sqlite3_close(db);
    return names;
}

std::string Listing(const std::string& folder)
{
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + " (" +
                 std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " B) ";
    return names;
}
