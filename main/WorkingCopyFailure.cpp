/*
 * Builds and shows the error message for a data function that failed on the working copy. To the
 * error stream's own text it adds an explanation chosen by the SQLite primary result code.
 */
#include "main/WorkingCopyFailure.h"

#include "main/SavePlaceText.h"
#include "platform/DialogService.h"
#include "store/CppSQLite3.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"

std::string WorkingCopyFailureText(const ErrorStream& es)
{
    // DataTmpPath takes a stream of its own; the path only names the working copy in the text.
    ErrorStream unused;
    const std::string working = DataTmpPath(unused);
    // Masking with 0xff keeps the primary code of an extended SQLite result code, so an extended
    // I/O error still lands under kSqliteIoErr.
    switch (es.sqliteCode() & 0xff) {
    case kSqliteNotADatabase:
        return es.shown() + "\n\nKopia robocza danych\n" + working +
               "\nw folderze danych programu nie jest już plikiem świadectw: zastąpił ją lub "
               "uszkodził inny program. Zmiany, które nie zostały zapisane w pliku, przepadły; "
               "otwórz plik świadectw ponownie.";
    // What SQLite meets where it may not write the working copy or the journal beside it.
    case kSqliteReadOnly:
    case kSqliteCantOpen:
    case kSqlitePerm:
    case kSqliteIoErr:
        return es.shown() + DataFolderLines(working);
    default:
        return es.shown();
    }
}

void ShowWorkingCopyFailure(const QString& sentence, const ErrorStream& es, const char* after)
{
    DialogService::instance().message(
        sentence + QString::fromStdString(WorkingCopyFailureText(es)) + QString::fromUtf8(after),
        "Błąd", MsgIcon::Error, MsgButtons::Ok);
}
