#include "main/WorkingCopyFailure.h"

#include "main/OpenSet.h"
#include "platform/DialogService.h"
#include "store/CppSQLite3.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"

std::string WorkingCopyFailureText(const ErrorStream& es, const OpenSet& set)
{
    if ((es.sqliteCode() & 0xff) != kSqliteNotADatabase)
        return es.shown();
    ErrorStream unused;
    const std::string working = DataTmpPath(unused);
    // The open found the file so: the file the user chose is what SQLite cannot read.
    if (!set.knownDamage(working).empty())
        return es.shown() + "\n\nPlik\n" + set.knownFile().path +
               "\nnie jest plikiem świadectw, więc program nie może w nim zapisać ani "
               "odczytać danych uczniów. Otwórz plik świadectw zapisany przez program albo "
               "zacznij nowy plik (\"Nowy plik\").";
    return es.shown() + "\n\nKopia robocza danych\n" + working +
           "\nw folderze danych programu nie jest już plikiem świadectw: zastąpił ją lub "
           "uszkodził inny program. Zmiany, które nie zostały zapisane w pliku, przepadły; "
           "otwórz plik świadectw ponownie.";
}

void ShowWorkingCopyFailure(const QString& sentence, const ErrorStream& es, const OpenSet& set)
{
    DialogService::instance().message(sentence +
                                          QString::fromStdString(WorkingCopyFailureText(es, set)),
                                      "Błąd", MsgIcon::Error, MsgButtons::Ok);
}
