#include "main/WorkingCopyFailure.h"

#include "platform/DialogService.h"
#include "store/CppSQLite3.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"

std::string WorkingCopyFailureText(const ErrorStream& es)
{
    if ((es.sqliteCode() & 0xff) != kSqliteNotADatabase)
        return es.shown();
    ErrorStream unused;
    const std::string working = DataTmpPath(unused);
    return es.shown() + "\n\nKopia robocza danych\n" + working +
           "\nw folderze danych programu nie jest już plikiem świadectw: zastąpił ją lub "
           "uszkodził inny program. Zmiany, które nie zostały zapisane w pliku, przepadły; "
           "otwórz plik świadectw ponownie.";
}

void ShowWorkingCopyFailure(const QString& sentence, const ErrorStream& es)
{
    DialogService::instance().message(sentence + QString::fromStdString(WorkingCopyFailureText(es)),
                                      "Błąd", MsgIcon::Error, MsgButtons::Ok);
}
