/*
 * Shows the left-copy questions as modal messages under one caption, and wraps the store's save
 * and left-copy routines so each call gets a fresh LeftCopyDialogs object. The store calls the
 * overrides while it sorts the copies. Incomplete copies are only announced. Whole ones are
 * offered for removal, with keeping them as the default. Copies already kept or removed elsewhere
 * are reported. The remaining functions word the messages about the record of saves under way;
 * both add the hidden-folder note for the record's path.
 */
#include "main/LeftCopyDialogs.h"

#include <cerrno>

#include "main/HiddenFolderNote.h"
#include "platform/DialogService.h"
#include "store/FileCopy.h"
#include "store/Logins.h"
#include "store/ErrorStream.h"
#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/RemovedCopyNotes.h"
#include "store/SavesUnderWay.h"

namespace {

// Caption of every left-copy message and question; the message about an unreadable record uses its
// own caption.
constexpr const char* kLeftCopyCaption = "Kopia po przerwanym zapisie";

QString Local(const std::string& text)
{
    return QString::fromStdString(text);
}

// Shows a message with only an OK button; its answer is not used.
void Tell(const std::string& text, const char* caption, MsgIcon icon)
{
    DialogService::instance().message(Local(text), caption, icon, MsgButtons::Ok);
}

// Puts each name on its own line with a newline after it, so an empty list gives an empty string
// and the text that follows starts on a new line.
std::string Lines(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

}  // namespace

// Chooses singular or plural wording by the number of copies; with one copy it reads only
// copies[0]. The message only announces their removal and asks nothing.
void LeftCopyDialogs::tellIncomplete(const std::string& file,
                                     const std::vector<std::string>& copies)
{
    const std::string text =
        copies.size() == 1
            ? "Niepełna kopia pozostała po przerwanym zapisie pliku\n" + file + ":\n" + copies[0] +
                  "\n\nZapis przerwano, zanim kopia została zapisana w całości: nie zawiera ona "
                  "kompletnych danych i zostanie usunięta."
            : "Niepełne kopie pozostałe po przerwanych zapisach pliku\n" + file + ":\n" +
                  Lines(copies) +
                  "\nZapisy przerwano, zanim kopie zostały zapisane w całości: nie zawierają one "
                  "kompletnych danych i zostaną usunięte.";
    Tell(text, kLeftCopyCaption, MsgIcon::Information);
}

// Returns true only when the user answers Yes; the default button is No, so pressing Enter keeps
// the copy under `keptName`.
bool LeftCopyDialogs::removeWholeCopy(const std::string& file, const LeftCopy& copy,
                                      const std::string& keptName)
{
    // Whether the target file exists picks the whole wording: a copy lying beside an existing
    // file, or a save cut off before the file was made.
    const bool fileThere = FileExists(file);
    // When this gives a name, the question warns that removal may destroy that user's work; an
    // empty name adds nothing.
    const std::string owner = OtherLoginNameOf(copy.owner);
    const std::string choice = (owner.empty() ? std::string()
                                              : "\nKopia należy do użytkownika " + owner +
                                                    ": jej usunięcie może zniszczyć pracę tego "
                                                    "użytkownika.") +
                               "\n\nTak – usuń tę kopię.\nNie – zachowaj ją " +
                               std::string(fileThere ? "obok pliku " : "") + "pod nazwą\n" +
                               keptName + "\n\nCzy usunąć kopię?";
    // targetCutOff is checked before newer, so a cut-off file is described as incomplete whatever
    // the copy's age.
    const std::string text =
        fileThere
            ? "Obok pliku\n" + file + "\nleży kopia pozostała po przerwanym zapisie:\n" +
                  copy.path +
                  (copy.targetCutOff
                       ? "\nPlik jest niepełny, bo jego zapis przerwano; kopia zawiera jego "
                         "poprzednią zawartość."
                   : copy.newer
                       ? "\nKopia jest nowsza niż plik i może zawierać dane, których plik nie ma."
                       : "\nKopia jest starsza niż plik, ale może zawierać dane, których plik "
                         "nie ma: plik mógł później zapisać inny użytkownik lub inny program.") +
                  choice
            : "Zapis pliku\n" + file +
                  "\nprzerwano, zanim plik powstał. Pozostała po nim kopia:\n" + copy.path +
                  "\nKopia może zawierać dane, których nie ma w żadnym innym pliku." + choice;
    return DialogService::instance().message(Local(text), kLeftCopyCaption, MsgIcon::Question,
                                             MsgButtons::YesNo, Answer::No) == Answer::Yes;
}

void LeftCopyDialogs::tellNotKept(const std::string& copy, const std::string& keptName, int error)
{
    // The copy's name is hidden, and on a read-only disk it can only be copied away.
    const std::string remedy =
        FolderUnwritable(error)
            ? "W folderze\n" + FolderOf(copy) +
                  "\nnie można teraz niczego zapisać ani przenieść, więc skopiuj ją"
            : std::string("Przenieś ją");
    Tell("Nie udało się zachować kopii pod nazwą\n" + keptName + "\nKod błędu: " +
             ErrorCodeText(error) + "\n\nKopia pozostaje obok pliku pod nazwą\n" + copy +
             "\nTo plik ukryty: jego nazwa zaczyna się od kropki (menedżer plików pokazuje "
             "takie pliki po naciśnięciu Ctrl+H). " +
             remedy +
             " w bezpieczne miejsce; program zapyta o nią ponownie przy następnym otwarciu "
             "pliku.",
         kLeftCopyCaption, MsgIcon::Warning);
}

void LeftCopyDialogs::tellKeptByAnother(const std::string& file,
                                        const std::vector<std::string>& kept)
{
    // The size of `kept` picks "nazwą" for one name or "jedną z nazw" for several; the names
    // follow one per line.
    Tell("Zapis pliku\n" + file +
             "\nzostał przerwany podczas wcześniejszej pracy programu. Kopię, którą zostawił, "
             "zachował obok pliku inny użytkownik lub inny program, pod " +
             (kept.size() == 1 ? "nazwą:\n" : "jedną z nazw:\n") + Lines(kept) +
             "\nKopia może zawierać dane, których nie ma w pliku: otwórz ją i sprawdź.",
         kLeftCopyCaption, MsgIcon::Information);
}

void LeftCopyDialogs::tellRemovedByAnother(const std::string& file, const std::string& copy,
                                           const std::string& login)
{
    Tell("Zapis pliku\n" + file +
             "\nzostał przerwany podczas wcześniejszej pracy programu. Kopię, którą zostawił:\n" +
             copy + "\nusunięto później na polecenie użytkownika " + login +
             ".\n\nKopia mogła zawierać dane, których nie ma w pliku: otwórz plik i sprawdź, "
             "czy niczego w nim nie brakuje.",
         kLeftCopyCaption, MsgIcon::Information);
}

void LeftCopyDialogs::tellRecordedWithoutFolder(const std::vector<std::string>& names)
{
    // For records that hold only a file name: the message can name the file but not the copy's
    // folder, so it sends the user to open the file, where the program asks about the copy.
    Tell("Podczas wcześniejszej pracy programu przerwano zapis pliku o nazwie:\n" + Lines(names) +
             "\nTamta wersja programu zanotowała tylko nazwę, bez folderu, więc program nie "
             "wie, gdzie leży kopia, którą zapis zostawił. Kopia leży obok tego pliku jako "
             "plik ukryty o nazwie zaczynającej się od \".vlm-kopia-\" i może zawierać dane, "
             "których nie ma w pliku. Otwórz plik w programie: program zapyta o tę kopię.",
         kLeftCopyCaption, MsgIcon::Information);
}

// Runs SaveUserFile with a local question object. A non-zero forgetError means the save's entry
// stayed in the record; that is written into `es` and logged under `fun`, and the result still
// goes back whole to the caller.
UserFileSaveResult SaveUserFileAsking(ErrorStream& es, const char* fun, const std::string& source,
                                      const SaveTarget& target, const SaveSteps& steps)
{
    LeftCopyDialogs questions;
    const UserFileSaveResult save = SaveUserFile(source, target, questions, steps);
    if (save.forgetError != 0) {
        es.str("Nie udało się usunąć zapisu pliku\n" + target.file + "\nz pliku\n" +
               SavesRecordPath() + "\nKod błędu: " + ErrorCodeText(save.forgetError));
        LogWrite(es, fun);
    }
    return save;
}

// LeftCopiesAsked::All has the store ask about every copy found beside the file.
void AskAboutCopiesBeside(const std::string& file)
{
    LeftCopyDialogs questions;
    AskAboutLeftCopies(file, LeftCopiesAsked::All, questions);
}

int OfferCopiesOfCutOffSaves()
{
    LeftCopyDialogs questions;
    return OfferCopiesOfRecordedSaves(questions);
}

namespace {

// What to do about the record, the same wherever it is told. A record the program may not
// read is given its rights back, never removed: its entries may be all that finds the copy
// of a save cut off.
std::string RecordRemedy(int error)
{
    // A full disk and an exceeded quota share one remedy. Any error not listed falls to moving the
    // record away, so that it is made anew.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "Zwolnij miejsce na dysku, na którym leży folder danych.";
    case EACCES:
    case EPERM:
        return "Przywróć prawo odczytu i zapisu tego pliku oraz prawo zapisu w folderze danych: "
               "w menedżerze plików kliknij plik prawym przyciskiem myszy, wybierz "
               "„Właściwości” i na karcie „Uprawnienia” pozwól właścicielowi na odczyt i "
               "zapis; to samo zrób z folderem danych. Nie usuwaj tego pliku: zapisane w nim "
               "notatki pozwalają odnaleźć kopię danych po przerwanym zapisie. Jeśli nie "
               "możesz zmienić uprawnień, poproś o pomoc osobę, która opiekuje się "
               "komputerami w szkole.";
    case EROFS:
        return "Poczekaj, aż dysk z folderem danych znów pozwoli na zapis.";
    default:
        return "Przenieś ten plik w inne miejsce, na przykład na pulpit, w menedżerze plików; "
               "program założy go na nowo przy następnym zapisie.";
    }
}

}  // namespace

void TellUnreadableRecord(int error)
{
    // Zero means the record was read, so nothing is shown.
    if (error == 0)
        return;
    // The record's path is fetched once and used both in the text and for the hidden-folder note.
    const std::string record = SavesRecordPath();
    Tell("Nie można odczytać pliku\n" + record +
             "\nw folderze danych programu: " + SavesRecordTrouble(error) +
             ".\n\nW tym pliku program notuje zapisy plików, które są w toku, aby po przerwanym "
             "zapisie odnaleźć kopię danych. Dopóki nie będzie mógł go odczytać, nie zapisze "
             "żadnego pliku świadectw ani pliku kalibracji.\n\n" +
             RecordRemedy(error) + HiddenFolderNote(record),
         "Uwaga", MsgIcon::Warning);
}

// The closing words depend on whether `target` exists: then it is said to be left unchanged,
// otherwise only that nothing was saved.
std::string RecordRefusalText(const std::string& target, int error)
{
    const std::string record = SavesRecordPath();
    return "Nie można zapisać pliku\n" + target +
           "\n\nPrzed każdym zapisem program notuje go w pliku\n" + record +
           "\nw folderze danych\n" + FolderOf(record) +
           "\naby po przerwanym zapisie odnaleźć kopię danych. Program nie może korzystać z "
           "tego pliku: " +
           SavesRecordTrouble(error) + ".\n\n" + RecordRemedy(error) + " Potem zapisz ponownie." +
           HiddenFolderNote(record) + "\n\nDane nie zostały zapisane" +
           (FileExists(target) ? "; plik pozostał bez zmian." : ".");
}
