#include "main/CalibrationTransfer.h"

#include <cerrno>

#include "main/LeftCopyDialogs.h"
#include "render/Catalogue.h"
#include "store/Calibration.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/ReplaceRefusal.h"
#include "store/RoomText.h"

namespace {

constexpr const char* kImportCalibrationFun = "ImportujPlikKalibracji()";
constexpr const char* kExportFun = "EksportujPlikKalibracji()";

// Shows `text`; the log gets `sqliteReport`, SQLite's own words, after it.
bool Failed(ErrorStream& es, const char* fun, const std::string& text,
            const std::string& sqliteReport = {})
{
    es.str(sqliteReport.empty() ? text : text + "\n\nSQLite: " + sqliteReport);
    LogWrite(es, fun);
    es.str(text);
    return false;
}

// The copy's failure as the user reads it: `source` and `target` as the user knows them,
// `reason` (when there is one) saying why.
std::string CopyFailureText(const char* fun, const std::string& source, const std::string& target,
                            int error, const std::string& reason = {})
{
    return std::string("Funkcja: ") + fun + "\n\nBłąd podczas próby kopiowania pliku\nz\n" +
           source + "\ndo\n" + target + "\nKod błędu: " + ErrorCodeText(error) +
           (reason.empty() ? "" : "\n\n" + reason) + "\n\nDane nie zostały zapisane.";
}

bool CopyFailed(ErrorStream& es, const char* fun, const std::string& source,
                const std::string& target, int error, const std::string& sqliteReport = {},
                const std::string& reason = {})
{
    return Failed(es, fun, CopyFailureText(fun, source, target, error, reason), sqliteReport);
}

// The export's copy of the calibration into the data folder (`taken`) failed: the message
// names that folder, since the chosen `target` was not touched.
bool ExportCopyFailed(ErrorStream& es, const std::string& source, const std::string& taken,
                      const std::string& target, const DatabaseCopyResult& copy)
{
    return Failed(es, kExportFun,
                  CopyFailureText(kExportFun, source, target, copy.error) +
                      "\n\nBłąd wystąpił w folderze danych programu:\n" + FolderOf(taken) +
                      "\nProgram przygotowuje w nim kopię pliku kalibracji, zanim zapisze ją w "
                      "wybranym pliku, więc plik\n" +
                      target +
                      (FileExists(target) ? "\npozostał bez zmian." : "\nnie został utworzony."),
                  copy.sqliteReport);
}

// `target` was left as it was: in use by another program, a journal beside it that SQLite
// cannot settle, or the copy's own failure.
bool ReplaceFailed(ErrorStream& es, const char* fun, const std::string& source,
                   const std::string& target, const DatabaseCopyResult& replace)
{
    return CopyFailed(es, fun, source, target, replace.error, replace.sqliteReport,
                      ReplaceRefusalText(replace, target));
}

// The data folder holding `written` has no room for the `needed` bytes of the copy of the
// calibration file `source`.
bool FolderFull(ErrorStream& es, const char* fun, const std::string& source,
                const std::string& written, std::uintmax_t needed,
                const std::string& sqliteReport = {})
{
    const std::string folder = FolderOf(written);
    return Failed(es, fun,
                  std::string("Funkcja: ") + fun +
                      "\n\nW folderze danych brakuje miejsca na kopię pliku kalibracji\n" + source +
                      "\n\nFolder danych: " + folder + "\n" + RoomText(folder, needed) +
                      "\n\nDane nie zostały zapisane.",
                  sqliteReport);
}

bool Refused(ErrorStream& es, const std::string& source, const std::string& reason,
             const std::string& sqliteReport = {})
{
    return Failed(es, kImportCalibrationFun,
                  std::string("Funkcja: ") + kImportCalibrationFun + "\n\nPlik\n" + source +
                      "\nnie jest plikiem kalibracji (" + reason +
                      ").\n\nDane nie zostały zapisane.",
                  sqliteReport);
}

// The export is a user's file like a certificates file: saved the one way, recorded until
// its rename, so a copy a kill leaves beside it is offered at the next start.
bool SaveExport(ErrorStream& es, const std::string& source, const std::string& taken,
                const SaveTarget& chosen)
{
    const std::string& target = chosen.file;
    const UserFileSaveResult save = SaveUserFileAsking(es, kExportFun, taken, chosen);
    if (save.recordError != 0)
        return Failed(es, kExportFun,
                      std::string("Funkcja: ") + kExportFun + "\n\n" +
                          RecordRefusalText(target, save.recordError));
    if (save.replace.error != 0)
        return ReplaceFailed(es, kExportFun, source, target, save.replace);
    return true;
}

}  // namespace

bool ExportCalibrationFile(ErrorStream& es, const SaveTarget& chosen)
{
    const std::string& target = chosen.file;
    const std::string source = CalibrationFilePath(es, false);
    // What SQLite reads of the user's file (a write cut off played back, a log taken in) is
    // exported: it is copied into the data folder as read, and from there onto the target.
    const std::string taken = JoinPath(strFunGetMainDirPath(es), kCalibrationExportName);
    const DatabaseCopyResult copy = CopyDatabaseAsRead(source, taken);
    bool exported = false;
    if (copy.error == ENOSPC)
        FolderFull(es, kExportFun, source, taken, copy.needed, copy.sqliteReport);
    else if (copy.error != 0)
        ExportCopyFailed(es, source, taken, target, copy);
    else
        exported = SaveExport(es, source, taken, chosen);
    RemoveDatabaseFiles(taken);
    return exported;
}

bool ImportCalibrationFile(ErrorStream& es, const std::string& source)
{
    const std::string target = CalibrationFilePath(es, false);
    // The chosen file is only read: what SQLite reads of it (a write cut off played back, a
    // log taken in) is copied into the data folder, checked there and taken from there.
    const std::string taken = JoinPath(strFunGetMainDirPath(es), kCalibrationImportName);
    const DatabaseCopyResult copy = CopyDatabaseAsRead(source, taken);
    if (copy.error == ENOSPC)
        return FolderFull(es, kImportCalibrationFun, source, taken, copy.needed, copy.sqliteReport);
    if (copy.error != 0)
        return CopyFailed(es, kImportCalibrationFun, source, target, copy.error, copy.sqliteReport);
    std::string reason;
    bool imported = false;
    if (!copy.damage.empty())
        Refused(es, source, "plik jest uszkodzony: " + copy.damage, copy.sqliteReport);
    else if (!IsCalibrationFile(taken, CalibrationSetNames(), reason))
        Refused(es, source, reason);
    else if (const DatabaseCopyResult replace = ReplaceDatabaseFile(taken, target);
             replace.error == ENOSPC)
        FolderFull(es, kImportCalibrationFun, source, target, replace.needed, replace.sqliteReport);
    else if (replace.error != 0)
        ReplaceFailed(es, kImportCalibrationFun, source, target, replace);
    else
        imported = true;
    RemoveDatabaseFiles(taken);
    return imported;
}
