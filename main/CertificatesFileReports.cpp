/*
 * Turns open and save failures into messages. ReportFileProblem logs each one with SQLite's report
 * appended, then shows the user the text alone. The open and save reports choose their wording by
 * the copy's error code: ENOSPC names the folder and the room needed, EIO names a disk error, and
 * any other code falls back to a general text that includes the code. WorkingCopyMayReplace is the
 * check that runs before any save is written. It reads the working copy and refuses, or asks, when
 * damaged data would reach the target.
 */
#include "main/CertificatesFileReports.h"

#include <cerrno>

#include "main/SavePlaceText.h"
#include "main/SaveTargetQuestions.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorStream.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/RoomText.h"

namespace {

// What a copy's EBUSY means to the user; nothing for other codes, which the code names.
std::string BusyReason(int error, const char* what)
{
    return error == EBUSY ? std::string("\n\n") + what : std::string();
}

}  // namespace

void ReportFileProblem(ErrorStream& es, const std::string& text, const char* fun,
                       const QString& caption, MsgIcon icon, const std::string& sqliteReport)
{
    // The log gets the text plus SQLite's report, when there is one.
    es.str(sqliteReport.empty() ? text : text + "\n\nSQLite: " + sqliteReport);
    LogWrite(es, fun);
    // The stream is then reset to the bare text, so a caller that reads the stream afterwards gets
    // the message the user saw, not the SQLite detail.
    es.str(text);
    DialogService::instance().message(QString::fromStdString(text), caption, icon, MsgButtons::Ok);
}

void ReportSavedByAnother(ErrorStream& es, const char* fun, const std::string& target,
                          const std::string& otherLogin)
{
    // An empty otherLogin means the holder's name is unknown, so the message names every other
    // kind of writer it could be: another user, another window or another computer.
    ReportFileProblem(
        es,
        "Plik\n" + target + "\nzapisuje w tej chwili " +
            (otherLogin.empty() ? std::string("inny użytkownik albo ten program uruchomiony w "
                                              "innym oknie lub na innym komputerze")
                                : "użytkownik " + otherLogin) +
            ".\n\nTwój zapis nie został wykonany. " + SaveRefusedWayOut() +
            "\n\nMożesz też spróbować zapisać plik ponownie za chwilę. Jeśli tamten zapis "
            "zmieni plik, program pokaże, co się w nim zmieniło, i zapyta, czy go zastąpić.",
        fun, "Zapisz", MsgIcon::Warning);
}

// Returns true only for ENOSPC and EIO, failures of the data folder. OpenCertificatesFile then
// answers NothingChanged and keeps the open set; every other code returns false and the open
// counts as failed.
bool ReportOpenCopyFailure(ErrorStream& es, const std::string& source, const std::string& working,
                           const DatabaseCopyResult& copy)
{
    const std::string folder = FolderOf(working);
    const std::string unchanged = "\n\nPlik nie został otwarty ani zmieniony.";
    if (copy.error == ENOSPC) {
        ReportFileProblem(es,
                          "W folderze danych brakuje miejsca na kopię roboczą pliku\n" + source +
                              "\n\nFolder danych: " + folder + "\n" +
                              RoomText(folder, copy.needed) +
                              "\n\nZwolnij miejsce na dysku i otwórz plik ponownie." + unchanged,
                          kOpenFun, "Brak miejsca", MsgIcon::Error, copy.sqliteReport);
        return true;
    }
    if (copy.error == EIO) {
        ReportFileProblem(es,
                          "Nie udało się zapisać kopii roboczej pliku\n" + source +
                              "\nw folderze danych\n" + folder +
                              "\n(błąd zapisu lub odczytu dysku)." + unchanged,
                          kOpenFun, "Błąd", MsgIcon::Error, copy.sqliteReport);
        return true;
    }
    // Any other code is named by ErrorCodeText. For example, EBUSY also gets the line saying
    // another program was writing the file for the whole read.
    ReportFileProblem(
        es,
        "Błąd kopiowania pliku\nz :" + source + "\ndo :" + working +
            "\nKod błędu: " + ErrorCodeText(copy.error) + "\nDane świadectw nie zostały wczytane." +
            BusyReason(copy.error, "Inny program zapisywał plik przez cały czas próby odczytu."),
        kOpenFun, "Błąd", MsgIcon::Error, copy.sqliteReport);
    return false;
}

void ReportNotCertificatesFile(ErrorStream& es, const std::string& source,
                               const DatabaseCopyResult& copy)
{
    ReportFileProblem(es,
                      "Plik\n" + source +
                          "\nnie jest plikiem świadectw, więc program nie może w nim zapisać ani "
                          "odczytać danych uczniów. Otwórz plik świadectw zapisany przez program "
                          "albo zacznij nowy plik (\"Nowy plik\").\n\nDane świadectw nie zostały "
                          "wczytane.",
                      kOpenFun, "Błąd", MsgIcon::Error, copy.sqliteReport);
}

void ReportOpenedDamaged(ErrorStream& es, const std::string& source, const DatabaseCopyResult& copy)
{
    ReportFileProblem(es,
                      "Plik\n" + source + "\njest uszkodzony: " + copy.damage +
                          ".\n\nCzęść danych może być nieczytelna lub niepełna. Sprawdź uczniów "
                          "przed zapisaniem pliku.",
                      kOpenFun, "Uwaga", MsgIcon::Warning, copy.sqliteReport);
}

// The checks run in a fixed order. Lack of room is told first, even when a log also lies beside
// the target. Then comes the unsettled log, and then the caller's own copy-failure text.
void ReportSaveFailure(ErrorStream& es, const char* fun, const std::string& target,
                       const DatabaseCopyResult& replace, const std::string& copyFailure)
{
    const std::string folder = FolderOf(target);
    if (replace.error == ENOSPC) {
        ReportFileProblem(es,
                          "W folderze\n" + folder + "\nbrakuje miejsca na zapis pliku\n" + target +
                              "\n\n" + RoomText(folder, replace.needed) +
                              "\n\nDane nie zostały zapisane; plik pozostał bez zmian. " +
                              kNothingLost + " Zwolnij miejsce na dysku i zapisz ponownie.",
                          fun, "Brak miejsca", MsgIcon::Error, replace.sqliteReport);
        return;
    }
    // unsettled names a journal or log beside the target that SQLite could not move into it. That
    // case gets its own message, because writing over the target would lose the data in that log.
    if (!replace.unsettled.empty()) {
        ReportFileProblem(
            es,
            "Obok pliku\n" + target + "\nleży plik\n" + replace.unsettled +
                "\nz danymi zapisanymi przez inny program, których SQLite nie może przenieść do "
                "pliku (folder tylko do odczytu, plik zablokowany albo uszkodzony).\n\nDane nie "
                "zostały zapisane, żeby tamte dane nie przepadły. Zapisz dane pod inną nazwą "
                "(\"Zapisz jako\") albo otwórz plik w programie, który go zapisał.",
            fun, "Błąd", MsgIcon::Error, replace.sqliteReport);
        return;
    }
    // The general case: the caller's text, then an explanation for EBUSY only, then where-to-save
    // lines when FolderUnwritable says the code means the folder cannot be written.
    ReportFileProblem(es,
                      copyFailure +
                          BusyReason(replace.error,
                                     "Plik jest w tej chwili otwarty w innym programie. Zamknij "
                                     "go tam i zapisz ponownie.") +
                          (FolderUnwritable(replace.error) ? SaveRefusedLines(target) : ""),
                      fun, "Błąd", MsgIcon::Error, replace.sqliteReport);
}

bool WorkingCopyMayReplace(ErrorStream& es, const char* fun, const std::string& working,
                           const std::string& target, const std::string& knownDamage)
{
    const DatabaseCopyResult check = CheckDatabase(working);
    // A nonzero error means the working copy could not be read at all, so nothing can be checked
    // and the save stops.
    if (check.error != 0) {
        ReportFileProblem(es,
                          "Nie udało się odczytać kopii roboczej\n" + working +
                              "\n(błąd odczytu dysku).\n\nDane nie zostały zapisane.",
                          fun, "Błąd", MsgIcon::Error, check.sqliteReport);
        return false;
    }
    // Damage found now, when none was recorded at the open, arose in the working copy after it was
    // made. This refuses without a question. Damage already known at the open goes on to the
    // question below instead.
    if (!check.damage.empty() && knownDamage.empty()) {
        ReportFileProblem(es,
                          "Kopia robocza otwartego pliku jest uszkodzona: " + check.damage +
                              ".\n\nZapis zastąpiłby plik\n" + target +
                              "\nuszkodzonymi danymi, więc dane nie zostały zapisane. "
                              "Szczegóły zapisano w dzienniku programu.",
                          fun, "Błąd", MsgIcon::Error, check.sqliteReport);
        return false;
    }
    // With no known damage, or no file at the target (for example a new name), there is nothing
    // readable to lose, so the save goes ahead without asking.
    if (knownDamage.empty() || !FileExists(target))
        return true;
    // The default answer is "Nie"; only "Tak" lets the save go on.
    return DialogService::instance().message(
               QString::fromStdString(
                   "Dane w programie pochodzą z uszkodzonego pliku (" + knownDamage +
                   ").\n\nZapis zastąpi plik\n" + target +
                   "\ndanymi z programu; to, czego program nie zdołał odczytać z uszkodzonego "
                   "pliku, przepadnie.\n\nCzy mimo to zastąpić plik?"),
               "Zapisz", MsgIcon::Warning, MsgButtons::YesNo, Answer::No) == Answer::Yes;
}
