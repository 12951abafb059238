/*
 * Turns the refusal that SavePlaceRefusalOf reports for a path into message text: which folder,
 * why the save cannot happen there, and the way out. SavePlaceLines and SaveRefusedLines share
 * PlaceReason for the user's own file and differ only in their closing advice. DataFolderLines
 * words the data folder's cases itself and adds the hidden-folder note. Login names come from the
 * effective user and, for the owner case, from the file's owner.
 */
#include "main/SavePlaceText.h"

#include <sys/stat.h>
#include <unistd.h>

#include "main/HiddenFolderNote.h"
#include "main/SaveTargetQuestions.h"
#include "store/FileCopy.h"
#include "store/Logins.h"
#include "store/SavePlace.h"

namespace {

std::string ThisLogin()
{
    // Names the effective user, the one whose rights decide the refusal.
    return LoginNameOf(::geteuid());
}

std::string OwnerLogin(const std::string& file)
{
    struct stat info {};
    // If stat fails, the owner is shown as "?" and the message still reads whole.
    return ::stat(file.c_str(), &info) == 0 ? LoginNameOf(info.st_uid) : std::string("?");
}

}  // namespace

namespace {

// Why the user's file `file` cannot be saved where it lies, beginning with an empty line and
// ending with the file's name or a full stop; "" when the place takes the save.
std::string PlaceReason(const std::string& file, SavePlaceRefusal refusal)
{
    switch (refusal) {
    case SavePlaceRefusal::None:
        return {};
    case SavePlaceRefusal::ReadOnlyDisk:
        return "\n\nPlik\n" + file +
               "\nleży na dysku tylko do odczytu (na przykład na pendrivie z zablokowanym "
               "zapisem), więc program nie może zapisać w nim zmian.";
    case SavePlaceRefusal::NoRightsInFolder:
        // The folder named is the one behind links, where the write would really land, while the
        // file keeps the name the user knows.
        return "\n\nW folderze\n" + FolderOf(FileBehindLinks(file)) + "\nużytkownik " +
               ThisLogin() +
               " nie może zapisywać plików, więc program nie może zapisać zmian w pliku\n" + file;
    case SavePlaceRefusal::OnlyOwnerReplaces:
        return "\n\nFolder\n" + FolderOf(FileBehindLinks(file)) + "\npozwala zastąpić plik\n" +
               file + "\ntylko jego właścicielowi, użytkownikowi " + OwnerLogin(file) +
               ", a użytkownik " + ThisLogin() +
               " nie ma prawa zapisu w tym pliku, więc program nie może zapisać w nim zmian.";
    }
    // This is reached only for a value outside the listed cases, and gives no text.
    return {};
}

}  // namespace

std::string SavePlaceLines(const std::string& file)
{
    const SavePlaceRefusal refusal = SavePlaceRefusalOf(file);
    if (refusal == SavePlaceRefusal::None)
        return {};
    return PlaceReason(file, refusal) +
           (refusal == SavePlaceRefusal::NoRightsInFolder ? "\n" : " ") +
           "Zapisz dane w innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim "
           "folderze domowym.";
}

std::string SaveRefusedLines(const std::string& file)
{
    const SavePlaceRefusal refusal = SavePlaceRefusalOf(file);
    if (refusal == SavePlaceRefusal::None)
        return {};
    // Closes with SaveRefusedWayOut after an empty line, telling that nothing is lost, instead of
    // the shorter advice.
    return PlaceReason(file, refusal) + "\n\n" + SaveRefusedWayOut();
}

std::string DataFolderLines(const std::string& working)
{
    const std::string keeps = ", a program zapisuje w nim każdą zmianę danych uczniów (w kopii "
                              "roboczej pliku), więc dane nie zostały zapisane.";
    switch (SavePlaceRefusalOf(working)) {
    // The working copy is this login's own file.
    case SavePlaceRefusal::None:
    case SavePlaceRefusal::OnlyOwnerReplaces:
        return {};
    case SavePlaceRefusal::ReadOnlyDisk:
        // Each data-folder text ends with what to do about the folder itself, since "Zapisz jako"
        // cannot move the working copy.
        return "\n\nFolder danych programu\n" + FolderOf(working) +
               "\nleży na dysku tylko do odczytu" + keeps + HiddenFolderNote(working) +
               "\n\nPoczekaj, aż dysk z folderem danych znów pozwoli na zapis.";
    case SavePlaceRefusal::NoRightsInFolder:
        return "\n\nW folderze danych programu\n" + FolderOf(working) + "\nużytkownik " +
               ThisLogin() + " nie może zapisywać plików" + keeps + HiddenFolderNote(working) +
               "\n\nPrzywróć temu użytkownikowi prawo zapisu w folderze danych albo poproś o "
               "to osobę, która opiekuje się komputerami w szkole.";
    }
    return {};
}
