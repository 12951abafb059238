/*
 * Puts two refusals of a database replace into user text naming the file: EBUSY, and EAGAIN with
 * an unsettled journal or log. Every other result gives an empty string.
 */
#include "store/ReplaceRefusal.h"

#include <cerrno>

#include "store/DatabaseCopy.h"

std::string ReplaceRefusalText(const DatabaseCopyResult& replace, const std::string& target)
{
    if (replace.error == EBUSY)
        return "Plik\n" + target +
               "\njest w tej chwili używany przez inny program. Zamknij go tam i spróbuj "
               "ponownie.";
    // An EAGAIN that names no file falls through to the empty text.
    if (replace.error == EAGAIN && !replace.unsettled.empty())
        return "Obok pliku\n" + target + "\nleży plik\n" + replace.unsettled +
               "\nz zapisem, którego SQLite nie może przenieść do pliku ani wycofać (folder "
               "tylko do odczytu, plik zablokowany albo uszkodzony). Plik nie został "
               "zastąpiony, bo przy następnym odczycie ten zapis cofnąłby zmianę.";
    return {};
}
