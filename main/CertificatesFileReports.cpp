#include "main/CertificatesFileReports.h"

#include <QDateTime>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

#include "store/DatabaseCopy.h"
#include "store/ErrorStream.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/RoomText.h"
#include "store/SavesUnderWay.h"

namespace {

constexpr const char* kOpenFun = "bFunWczytajPlikSwiadectw()";

// What a copy's EBUSY means to the user; nothing for other codes, which the code names.
std::string BusyReason(int error, const char* what)
{
    return error == EBUSY ? std::string("\n\n") + what : std::string();
}

QString Local(const std::string& path)
{
    return QString::fromStdString(path);
}

// The name under which a copy left by a save cut off is kept beside `file`, one not taken:
// "klasa 4b (kopia z przerwanego zapisu 2026-12-11 16.50.02).sqvlm", then ", 2)" and on
// for copies left in the same second.
std::string KeptCopyName(const std::string& file, const std::string& left)
{
    struct stat info {};
    ::stat(left.c_str(), &info);
    const QString when =
        QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec).toString("yyyy-MM-dd HH.mm.ss");
    const QFileInfo target(Local(file));
    const QString suffix = target.suffix().isEmpty() ? QString() : "." + target.suffix();
    const QString stem = target.absolutePath() + "/" + target.completeBaseName() +
                         " (kopia z przerwanego zapisu " + when;
    std::string name = (stem + ")" + suffix).toStdString();
    for (int number = 2; ::lstat(name.c_str(), &info) == 0; ++number)
        name = (stem + ", " + QString::number(number) + ")" + suffix).toStdString();
    return name;
}

}  // namespace

void ReportFileProblem(ErrorStream& es, const std::string& text, const char* fun,
                       const QString& caption, MsgIcon icon, const std::string& sqliteReport)
{
    es.str(sqliteReport.empty() ? text : text + "\n\nSQLite: " + sqliteReport);
    LogWrite(es, fun);
    es.str(text);
    DialogService::instance().message(Local(text), caption, icon, MsgButtons::Ok);
}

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
    ReportFileProblem(
        es,
        "Błąd kopiowania pliku\nz :" + source + "\ndo :" + working + "\nKod błędu: " +
            std::to_string(copy.error) + "\nDane świadectw nie zostały wczytane." +
            BusyReason(copy.error, "Inny program zapisywał plik przez cały czas próby odczytu."),
        kOpenFun, "Błąd", MsgIcon::Error, copy.sqliteReport);
    return false;
}

void ReportOpenedDamaged(ErrorStream& es, const std::string& source, const DatabaseCopyResult& copy)
{
    ReportFileProblem(es,
                      "Plik\n" + source + "\njest uszkodzony: " + copy.damage +
                          ".\n\nCzęść danych może być nieczytelna lub niepełna. Sprawdź uczniów "
                          "przed zapisaniem pliku.",
                      kOpenFun, "Uwaga", MsgIcon::Warning, copy.sqliteReport);
}

void ReportSaveFailure(ErrorStream& es, const char* fun, const std::string& target,
                       const DatabaseCopyResult& replace, const std::string& copyFailure)
{
    const std::string folder = FolderOf(target);
    if (replace.error == ENOSPC) {
        ReportFileProblem(es,
                          "W folderze\n" + folder + "\nbrakuje miejsca na zapis pliku\n" + target +
                              "\n\n" + RoomText(folder, replace.needed) +
                              "\n\nDane nie zostały zapisane; plik pozostał bez zmian. Zwolnij "
                              "miejsce na dysku i zapisz ponownie.",
                          fun, "Brak miejsca", MsgIcon::Error, replace.sqliteReport);
        return;
    }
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
    ReportFileProblem(es,
                      copyFailure +
                          BusyReason(replace.error,
                                     "Plik jest w tej chwili otwarty w innym programie. Zamknij "
                                     "go tam i zapisz ponownie."),
                      fun, "Błąd", MsgIcon::Error, replace.sqliteReport);
}

bool WorkingCopyMayReplace(ErrorStream& es, const char* fun, const std::string& working,
                           const std::string& target, const std::string& knownDamage)
{
    const DatabaseCopyResult check = CheckDatabase(working);
    if (check.error != 0) {
        ReportFileProblem(es,
                          "Nie udało się odczytać kopii roboczej\n" + working +
                              "\n(błąd odczytu dysku).\n\nDane nie zostały zapisane.",
                          fun, "Błąd", MsgIcon::Error, check.sqliteReport);
        return false;
    }
    if (!check.damage.empty() && knownDamage.empty()) {
        ReportFileProblem(es,
                          "Kopia robocza otwartego pliku jest uszkodzona: " + check.damage +
                              ".\n\nZapis zastąpiłby plik\n" + target +
                              "\nuszkodzonymi danymi, więc dane nie zostały zapisane. "
                              "Szczegóły zapisano w dzienniku programu.",
                          fun, "Błąd", MsgIcon::Error, check.sqliteReport);
        return false;
    }
    if (knownDamage.empty() || !FileExists(target))
        return true;
    return DialogService::instance().message(
               Local("Dane w programie pochodzą z uszkodzonego pliku (" + knownDamage +
                     ").\n\nZapis zastąpi plik\n" + target +
                     "\ndanymi z programu; to, czego program nie zdołał odczytać z uszkodzonego "
                     "pliku, przepadnie.\n\nCzy mimo to zastąpić plik?"),
               "Zapisz", MsgIcon::Warning, MsgButtons::YesNo, Answer::No) == Answer::Yes;
}

namespace {

constexpr const char* kLeftCopyCaption = "Kopia po przerwanym zapisie";

void TellIncomplete(const std::string& file, const std::string& left)
{
    DialogService::instance().message(
        Local("Niepełna kopia pozostała po przerwanym zapisie pliku\n" + file + ":\n" + left +
              "\n\nZapis przerwano, zanim kopia została zapisana w całości: nie zawiera ona "
              "kompletnych danych i zostanie usunięta."),
        kLeftCopyCaption, MsgIcon::Information, MsgButtons::Ok);
}

// The question about a whole copy, naming the name it keeps on "Nie".
QString LeftCopyQuestion(const std::string& file, const LeftCopy& left, const std::string& kept)
{
    const bool fileThere = FileExists(file);
    const std::string choice = "\n\nTak – usuń tę kopię.\nNie – zachowaj ją " +
                               std::string(fileThere ? "obok pliku " : "") + "pod nazwą\n" + kept +
                               "\n\nCzy usunąć kopię?";
    if (!fileThere)
        return Local("Zapis pliku\n" + file +
                     "\nprzerwano, zanim plik powstał. Pozostała po nim "
                     "kopia:\n" +
                     left.path +
                     "\nKopia może zawierać dane, których nie ma w żadnym innym pliku." + choice);
    return Local("Obok pliku\n" + file + "\nleży kopia pozostała po przerwanym zapisie:\n" +
                 left.path +
                 (left.newer ? "\nKopia jest nowsza niż plik i może zawierać dane, których plik "
                               "nie ma."
                             : "\nKopia jest starsza niż plik, ale może zawierać dane, których "
                               "plik nie ma: plik mógł później zapisać inny użytkownik lub inny "
                               "program.") +
                 choice);
}

}  // namespace

void AskAboutLeftCopies(const std::string& named, LeftCopiesAsked which)
{
    // A save through a link writes, and leaves its copy, beside the file the link leads to.
    const std::string file = FileBehindLinks(named);
    for (const LeftCopy& left : SweepLeftCopiesOf(file)) {
        if (IsCutOffCopy(left.path)) {
            TellIncomplete(file, left.path);
            RemoveFileIfPresent(left.path);
            continue;
        }
        if (which == LeftCopiesAsked::NewerThanFile && !left.newer)
            continue;
        const std::string kept = KeptCopyName(file, left.path);
        const Answer answer =
            DialogService::instance().message(LeftCopyQuestion(file, left, kept), kLeftCopyCaption,
                                              MsgIcon::Question, MsgButtons::YesNo, Answer::No);
        if (answer == Answer::Yes) {
            RemoveFileIfPresent(left.path);
        } else if (const int error = KeepLeftCopy(left.path, kept)) {
            DialogService::instance().message(
                Local("Nie udało się zachować kopii pod nazwą\n" + kept +
                      "\nKod błędu: " + std::to_string(error) +
                      "\n\nKopia pozostaje obok pliku pod nazwą\n" + left.path +
                      "\nPrzenieś ją w bezpieczne miejsce; program zapyta o nią ponownie przy "
                      "następnym otwarciu pliku."),
                kLeftCopyCaption, MsgIcon::Warning, MsgButtons::Ok);
        }
    }
}

void OfferCopiesOfCutOffSaves()
{
    for (const std::string& target : RecordedSaves()) {
        AskAboutLeftCopies(target);
        // A folder that cannot be read now (a share not mounted) may hold the copy still.
        const QFileInfo folder(Local(FolderOf(FileBehindLinks(target))));
        if (folder.isDir() && folder.isReadable() && LeftCopiesOf(FileBehindLinks(target)).empty())
            ForgetRecordedSave(target);
    }
}
