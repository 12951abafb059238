#include "main/ImportCommands.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/BusyWindow.h"
#include "main/CertificatesFileReports.h"
#include "main/ImportHost.h"
#include "main/OpenSet.h"
#include "main/SqlImport.h"
#include "platform/DialogService.h"
#include "store/Folders.h"
#include "store/ErrorWords.h"
#include "store/Frame.h"
#include "store/Import.h"
#include "store/RoomText.h"

namespace {

namespace fs = std::filesystem;

using Importer = bool (*)(ErrorStream&, const std::string&, const std::string&, ProgressSink*,
                          ImportNotes*);

struct ImportCommand {
    const char* title;
    const char* filter;
    Importer importer;
};

constexpr ImportCommand kMusicSchoolImport = {"Import danych", "Sonavera(*.snv)|*.snv",
                                              bFunImportDataFromFile};
constexpr ImportCommand kPrimarySchoolImport = {
    "Import danych uczniów z SP 4-6", "Miralenska(*.m46)|*.m46", bFunImportPrimaryDataFromFile};

constexpr const char* kLogName = "ReplaceWorkingCopy()";
constexpr const char* kImportFun = "ImportujDane()";

// Moves the imported file over the working copy in one step. An export without students
// left no file: the working copy then becomes an empty file, a certificates file without
// students.
bool ReplaceWorkingCopy(ErrorStream& es, const std::string& imported, const std::string& working)
{
    if (!FileExists(imported) && !std::ofstream(imported, std::ios::binary)) {
        Fail(es, "Błąd tworzenia pliku: \n" + imported, kLogName);
        return false;
    }
    std::error_code ec;
    fs::rename(imported, working, ec);
    if (ec) {
        Fail(es,
             "Błąd zastępowania pliku:\n" + working + "\nKod błędu: " + ErrorCodeText(ec.value()),
             kLogName);
        return false;
    }
    return true;
}

// The file the import writes, gone (with any journal SQLite left beside it) before the
// import starts and when it ends, however it ends; an import that succeeded has moved it
// over the working copy by then.
class ImportFile {
public:
    explicit ImportFile(std::string path)
        : path_(std::move(path))
    {
        remove();
    }
    ~ImportFile() { remove(); }
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;
    const std::string& path() const { return path_; }

private:
    void remove() const
    {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            std::error_code ignored;
            fs::remove(path_ + suffix, ignored);
        }
    }
    std::string path_;
};

// Imports `source` and replaces the working copy in the data folder `folder`; false leaves
// the working copy as it was and the reason in the stream.
bool ImportIntoWorkingCopy(ErrorStream& es, Importer importer, const std::string& source,
                           const std::string& folder, TFSQLImport* progress, ImportNotes& notes)
{
    const ImportFile imported(JoinPath(folder, kImportCopyName));
    const BusyWindowShown window(progress);
    return importer(es, source, imported.path(), progress, &notes) &&
           ReplaceWorkingCopy(es, imported.path(), JoinPath(folder, kWorkingCopyName));
}

void ShowWhatWasPassedOver(const ImportNotes& notes)
{
    if (notes.skipped.empty())
        return;
    QString text = "Dane zostały zaimportowane, z wyjątkiem:\n";
    for (const std::string& line : notes.skipped)
        text += "\n" + QString::fromStdString(line);
    DialogService::instance().message(text, "Import danych", MsgIcon::Warning, MsgButtons::Ok);
}

// Shown once the import file is gone, so the free room named is what the folder has.
// SQLite's own words (in the stream) go to the log only.
void ReportImportFailure(ErrorStream& es, const std::string& source, const std::string& folder,
                         int folderError)
{
    const std::string nothing =
        "\n\nŻadne dane nie zostały zaimportowane; dane w programie pozostały bez zmian.";
    if (folderError == ENOSPC) {
        ReportFileProblem(es,
                          "W folderze danych brakuje miejsca na dane importowane z pliku\n" +
                              source + "\n\nFolder danych: " + folder + "\n" + RoomText(folder, 0) +
                              nothing + " Zwolnij miejsce na dysku i zaimportuj plik ponownie.",
                          kImportFun, "Brak miejsca", MsgIcon::Error, es.str());
        return;
    }
    if (folderError == EIO) {
        ReportFileProblem(es,
                          "Nie udało się zapisać danych importowanych z pliku\n" + source +
                              "\nw folderze danych\n" + folder +
                              "\n(błąd zapisu lub odczytu dysku)." + nothing,
                          kImportFun, "Błąd", MsgIcon::Error, es.str());
        return;
    }
    DialogService::instance().message("Błąd podczas importu danych.\n\n" +
                                          QString::fromStdString(es.shown()),
                                      "Błąd", MsgIcon::Error, MsgButtons::Ok);
}

void RunImportCommand(ImportHost& host, const ImportCommand& command)
{
    OpenSet& set = host.openSet();
    if (!set.mayBeReplaced())
        return;
    const auto chosen =
        DialogService::instance().openFileName(command.title, command.filter, QString());
    if (!chosen)
        return;
    ErrorStream& es = host.errorStream();
    const std::string source = chosen->toStdString();
    const std::string folder = strFunGetMainDirPath(es);
    ImportNotes notes;
    if (folder.empty() ||
        !ImportIntoWorkingCopy(es, command.importer, source, folder, host.importWindow(), notes)) {
        ReportImportFailure(es, source, folder, notes.folderError);
        return;
    }
    host.ReloadStudentsList();
    set.becomeImported(*chosen);
    ShowWhatWasPassedOver(notes);
}

}  // namespace

void Importuj1Click(ImportHost& host)
{
    RunImportCommand(host, kMusicSchoolImport);
}

void ImportButtonClick(ImportHost& host)
{
    RunImportCommand(host, kPrimarySchoolImport);
}
