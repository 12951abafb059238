#include "store/Frame.h"

#include <cerrno>

#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/SqlText.h"

void Fail(ErrorStream& es, const std::string& text, const char* logName)
{
    es.clear();
    es << text;
    if (logName)
        LogWrite(es, logName);
}

bool ReportMissingFile(ErrorStream& es, const std::string& path, const char* text,
                       const char* logName)
{
    if (FileExists(path))
        return false;
    Fail(es, text + path, logName);
    return true;
}

void FailDb(ErrorStream& es, const char* prefix, const CppSQLite3Exception& e, const char* logName)
{
    Fail(es, std::string(prefix) + CppSQLite3Exception::CodeName(e.Code()), nullptr);
    es.databaseFailure(e.Code(), prefix + SqliteCodeText(e.Code()));
    if (!logName)
        return;
    // The log keeps what SQLite said too: its code by SQLite's own name, and its text.
    ErrorStream logged;
    logged << es.str() << '\n' << e.report();
    LogWrite(logged, logName);
}

int FolderErrorOf(int sqliteCode)
{
    // The primary codes; an extended code keeps its primary one in the low byte.
    switch (sqliteCode & 0xff) {
    case kSqliteFull:
        return ENOSPC;
    case kSqliteIoErr:
        return EIO;
    default:
        return 0;
    }
}

void RollbackQuietly(CppSQLite3DB& db)
{
    try {
        if (db.IsOpen())
            db.RunUpdate("rollback transaction;");
    } catch (const CppSQLite3Exception&) {
    }
}

std::string SelectAllInWriteOrder(const std::string& table)
{
    return "select * from " + SqlIdent(table) + " order by rowid";
}
