/*
 * Turns error codes into the Polish clauses a message puts beside them. ErrorWords maps system
 * codes, and ErrorCodeText puts the number in front. SqliteCodeText reduces a SQLite code to its
 * primary one, names it through CppSQLite3Exception::resultName, and borrows the system words for
 * the SQLite codes that mean the same disk condition.
 */
#include "store/ErrorWords.h"

#include <cerrno>

#include "store/CppSQLite3.h"

std::string ErrorWords(int error)
{
    switch (error) {
    case EROFS:
        return "dysk jest tylko do odczytu";
    case ENOSPC:
        return "na dysku brakuje miejsca";
    case EDQUOT:
        return "wyczerpał się przydział miejsca na dysku";
    case EACCES:
    case EPERM:
        return "brak uprawnień do zapisu lub odczytu";
    case ENOENT:
        return "plik lub folder nie istnieje";
    case EBUSY:
    case ETXTBSY:
        return "plik jest w tej chwili używany przez inny program";
    case EIO:
        return "wystąpił błąd odczytu lub zapisu dysku";
    case ENXIO:
    case ENODEV:
        return "dysk jest niedostępny, mógł zostać odłączony";
    case ENOTDIR:
        return "część ścieżki nie jest folderem";
    case EISDIR:
        return "w miejscu pliku leży folder";
    case EEXIST:
        return "plik już istnieje";
    case ENAMETOOLONG:
        return "nazwa jest zbyt długa";
    case ELOOP:
        return "nazwa prowadzi przez zapętlone dowiązania symboliczne";
    case EFBIG:
        return "plik jest zbyt duży";
    case EMFILE:
    case ENFILE:
        return "otwarto zbyt wiele plików naraz";
    case ENOMEM:
        return "zabrakło pamięci";
    default:
        // An empty result means no words: ErrorCodeText then gives the bare number, so a code of
        // 9999 becomes just "9999".
        return {};
    }
}

std::string ErrorCodeText(int error)
{
    const std::string words = ErrorWords(error);
    return std::to_string(error) + (words.empty() ? "" : " (" + words + ")");
}

bool FolderUnwritable(int error)
{
    return error == EROFS || error == EACCES || error == EPERM;
}

namespace {

std::string SqliteWords(int primary)
{
    switch (primary) {
    case kSqliteNotADatabase:
        return "plik nie jest bazą danych programu";
    case kSqliteCorrupt:
        return "plik jest uszkodzony";
    case kSqliteBusy:
    case kSqliteLocked:
        return "plik jest w tej chwili używany przez inny program";
    case kSqliteReadOnly:
        return "plik lub dysk jest tylko do odczytu";
    case kSqliteCantOpen:
        return "pliku nie można otworzyć";
    // These SQLite codes reuse the system table, so a full or failing disk reads the same whether
    // the system or SQLite reported it.
    case kSqliteFull:
        return ErrorWords(ENOSPC);
    case kSqliteIoErr:
        return ErrorWords(EIO);
    case kSqlitePerm:
    case kSqliteAuth:
        return ErrorWords(EACCES);
    case kSqliteNoMem:
        return ErrorWords(ENOMEM);
    default:
        return {};
    }
}

}  // namespace

std::string SqliteCodeText(int code)
{
    // An extended code keeps its primary one in the low byte; the layer's own code (1000) and
    // SQLite's row codes (100, 101) have names of their own.
    const bool extended = code > 255 && code != CPPSQLITE_ERROR;
    // For example, the extended code 266 keeps 10 in its low byte and is named and described as
    // SQLITE_IOERR; without the exclusion, the layer's 1000 would become 232.
    const int named = extended ? code & 0xff : code;
    const std::string words = SqliteWords(named);
    return std::string(CppSQLite3Exception::resultName(named)) +
           (words.empty() ? "" : " (" + words + ")");
}
