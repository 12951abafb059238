/*
 * Appends every row of the log's `error` table to the caller's vector.
 */
#include "store/Logs.h"

#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/Frame.h"

bool bFunSqlGetLogsData(ErrorStream& es, std::vector<LogRecord>& out)
{
    const std::string path = JoinPath(strFunGetMainDirPath(es), kLogFileName);
    // A missing log returns false before anything is written to `es`.
    if (!FileExists(path))
        return false;
    CppSQLite3DB db;
    return Guarded(es, {"Sql exception: ", "bFunSqlGetLogsData()", nullptr, &db}, [&] {
        db.Open(path);
        CppSQLite3Query query = db.RunQuery("select * from `error`");
        // Rows are appended, not replaced, so whatever `out` already holds stays in front.
        for (; !query.AtEnd(); query.Step())
            out.push_back({query.ColumnTextByName("datetime"), query.ColumnTextByName("fun"),
                           query.ColumnTextByName("info")});
        query.Release();
        db.Close();
        return true;
    });
}
