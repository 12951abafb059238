#include "main/CertificatesFile.h"

#include <QFileInfo>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/CertificatesFileReports.h"
#include "store/CertFile.h"
#include "main/LeftCopyDialogs.h"
#include "main/SavePlaceText.h"
#include "main/SaveTargetQuestions.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/FileState.h"
#include "store/Logins.h"
#include "store/NameLead.h"
#include "store/SaveHold.h"
#include "main/Glowna.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"
#include "store/Folders.h"
#include "store/Log.h"

namespace {

constexpr const char* kCertificatesFilter = "Velmorandia(*.sqvlm)|*.sqvlm";

std::string Code(int error)
{
    return ErrorCodeText(error);
}

// A pipe, a device or a folder under the chosen name would hold the program or never give
// a certificates file: refused before anything is deleted.
bool RefusedAsNoFile(TFGlowna& window, const std::string& path)
{
    if (!FileExists(path) || IsRegularFile(path))
        return false;
    ReportFileProblem(window.errorStream(),
                      "Wybrana nazwa nie wskazuje zwykłego pliku:\n" + path +
                          "\nDane świadectw nie zostały wczytane.",
                      kOpenFun, "Błąd", MsgIcon::Error);
    return true;
}

// The file `target` named, as the check of the user's name `checked` found it, just written
// in the target's folder, as this program wrote it.
void Remember(TFGlowna& window, NameLead checked, const SaveTarget& target)
{
    checked.folder = target.folder;
    const NameLead written = LeadAfterSave(checked);
    window.openSet().rememberFile(checked.name, ReadFileState(target.way()), written);
}

// Which way an open ended.
enum class Opened { Yes, No, NothingChanged };

// Copies the file at `path` into the working copy. The copy is made beside the working
// copy and takes its name only when whole, so a copy that fails for the data folder's sake
// (no room, a disk error) leaves the working copy, and the window, as they were.
Opened OpenCertificatesFile(TFGlowna& window, const QString& path)
{
    ErrorStream& es = window.errorStream();
    if (RefusedAsNoFile(window, path.toStdString()))
        return Opened::No;
    const std::string source = path.toStdString();
    const std::string working = DataTmpPath(es);
    const std::string arriving = ArrivingCopyPath(es);
    // Taken before the copy: a change made while it runs is then asked about at a save.
    const NameLead lead = LeadOf(source);
    const FileState opened = ReadFileState(source);
    // The working copy takes what SQLite reads from the file: a write cut off or a log not
    // yet moved into the file is taken in, and the user's file is only read.
    const DatabaseCopyResult copy = CopyDatabaseAsRead(source, arriving);
    if (copy.error != 0)
        return ReportOpenCopyFailure(es, source, working, copy) ? Opened::NothingChanged
                                                                : Opened::No;
    // Told here, and only here: the working copy never holds such a file, so no reload of
    // the student list tells it again.
    if (!IsCertificatesFile(arriving)) {
        RemoveDatabaseFiles(arriving);
        ReportNotCertificatesFile(es, source, copy);
        return Opened::No;
    }
    if (const int error = MoveDatabaseFile(arriving, working)) {
        RemoveDatabaseFiles(arriving);
        ReportFileProblem(window.errorStream(),
                          "Błąd podczas próby kasowania pliku\n" + working +
                              "\nKod błędu: " + Code(error),
                          kOpenFun, "Błąd", MsgIcon::Error);
        return Opened::No;
    }
    // Told at the open, where the user may still choose another place for the work.
    if (!ClearFileAttributes(es, source)) {
        const std::string code = Code(errno);
        ReportFileProblem(
            window.errorStream(),
            "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie będzie "
            "możliwy.\nKod: " +
                code + SavePlaceLines(source),
            kOpenFun, "Uwaga", MsgIcon::Warning);
    } else if (const std::string place = SavePlaceLines(source); !place.empty()) {
        ReportFileProblem(window.errorStream(), "Uwaga" + place, kOpenFun, "Uwaga",
                          MsgIcon::Warning);
    }
    if (!ClearFileAttributes(es, working)) {
        ReportFileProblem(
            window.errorStream(),
            "Błąd podczas próby sprawdzenia atrybutów pliku.\n" + working +
                "\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie będzie "
                "możliwy.\nKod błędu: " +
                Code(errno),
            kOpenFun, "Błąd", MsgIcon::Error);
    }
    if (!copy.damage.empty())
        ReportOpenedDamaged(es, source, copy);
    window.openSet().rememberOpened({source, opened, lead, copy.damage, MarkOf(working)});
    // Any save of this program, or a save into this file, cut off by a killed program may
    // have left its only whole copy. The recorded saves go first: a copy of one that the user
    // keeps is not then told as kept by another.
    OfferCopiesOfCutOffSaves();
    AskAboutCopiesBeside(source);
    // The open still counts when its students cannot be read, but the tree must not go on
    // showing the students of the file that was open before.
    if (!window.ReloadStudentsList())
        window.removeAllNodes();
    return Opened::Yes;
}

// Whether `target` is the file last read or written, under its name or another one.
bool IsKnownFile(const OpenSet::KnownFile& known, const std::string& target, const FileState& now)
{
    const FileMark& mark = known.state.file;
    return known.path == target || (mark.present && now.file.present &&
                                    mark.device == now.file.device && mark.inode == now.file.inode);
}

// Asks before replacing a file someone else wrote since this program read or wrote it; true
// when there is nothing to ask or the user wants it replaced.
bool ReplacingAnotherSaveConfirmed(const OpenSet& set, const std::string& target)
{
    const FileState now = ReadFileState(target);
    if (!IsKnownFile(set.knownFile(), target, now))
        return true;
    const std::string change = DescribeChange(set.knownFile().state, now);
    if (change.empty())
        return true;
    return DialogService::instance().message(
               QString::fromStdString(
                   "Plik\n" + target +
                   "\nzmienił się na dysku, odkąd program go otworzył lub ostatnio zapisał:\n" +
                   change +
                   "\n\nMógł go zapisać inny użytkownik albo ten program na innym komputerze. "
                   "Zastąpienie pliku usunie zmiany, które ktoś inny w nim zapisał.\n\n"
                   "Czy mimo to zastąpić plik danymi z programu?"),
               "Zapisz", MsgIcon::Warning, MsgButtons::YesNo, Answer::No) == Answer::Yes;
}

// "Zapisz" of the open file: when its name now leads to another file, or into another folder,
// than it did, that file is asked about, and written on "Tak"; otherwise a change another save
// made to the file is asked about, and the file written in the folder kept since the open or
// the last save. The save's target, or none when the user does not want it written.
std::optional<SaveTarget> OpenFileTarget(const OpenSet& set, const NameLead& now)
{
    const NameLead& then = set.knownFile().lead;
    const bool fileElsewhere = LeadsElsewhere(then, now);
    if (!fileElsewhere && !FolderElsewhere(then, now)) {
        if (!ReplacingAnotherSaveConfirmed(set, now.name))
            return std::nullopt;
        SaveTarget target = SaveTargetOf(now);
        if (then.folder.valid())
            target.folder = then.folder;
        return target;
    }
    const QString question =
        fileElsewhere ? LeadsElsewhereQuestion(now) : FolderElsewhereQuestion(now);
    if (DialogService::instance().message(question, "Zapisz", MsgIcon::Warning, MsgButtons::YesNo,
                                          Answer::No) != Answer::Yes)
        return std::nullopt;
    return SaveTargetOf(now);
}

// Writes the working copy where the check of the user's name found (SaveUserFile); false,
// with the failure told, when it did not. `copyFailure` is the command's own text of a
// failed copy.
bool SaveByWorkingCopy(ErrorStream& es, const char* fun, const std::string& working,
                       const std::string& target, const SaveTarget& checked,
                       const std::string& copyFailure)
{
    const UserFileSaveResult save = SaveUserFileAsking(es, fun, working, checked);
    if (save.recordError != 0) {
        ReportFileProblem(es, RecordRefusalText(target, save.recordError), fun, "Błąd",
                          MsgIcon::Error);
        return false;
    }
    if (save.replace.error != 0) {
        ReportSaveFailure(es, fun, working, target, save.replace,
                          copyFailure + "\nKod błędu: " + Code(save.replace.error) +
                              "\n\nDane nie zostały zapisane.");
        return false;
    }
    return true;
}

}  // namespace

bool bFunWczytajPlikSwiadectw(TFGlowna& window, const QString& path)
{
    return OpenCertificatesFile(window, path) == Opened::Yes;
}

bool bFunZapiszIstniejacyPlikSwiadectw(TFGlowna& window)
{
    static constexpr const char* kFun = "bFunZapiszIstniejacyPlikSwiadectw()";
    ErrorStream& es = window.errorStream();
    const std::string target = window.currentPath().toStdString();
    const std::string working = DataTmpPath(es);
    // Held from the check whether the file changed on disk to its rename and the state
    // remembered after it: no other save lands in between unasked. The hold lies in the
    // folder kept since the open or the last save, whatever lies at its path now.
    const NameLead& then = window.openSet().knownFile().lead;
    const SaveHold hold(then.folder, then.behind);
    if (hold.heldByAnother()) {
        ReportSavedByAnother(es, kFun, target, OtherLoginNameOf(hold.holder()));
        return false;
    }
    // Only the file the name leads to now is written, whatever lies at the name afterwards.
    const NameLead lead = LeadOf(target);
    const std::optional<SaveTarget> written = OpenFileTarget(window.openSet(), lead);
    if (!written ||
        !WorkingCopyMayReplace(es, kFun, working, target, window.openSet().knownDamage(working)))
        return false;
    // A file the user agreed to write in another folder is held there too.
    std::optional<SaveHold> holdThere;
    if (!SameFolder(written->folder, then.folder)) {
        holdThere.emplace(written->folder, written->file);
        if (holdThere->heldByAnother()) {
            ReportSavedByAnother(es, kFun, target, OtherLoginNameOf(holdThere->holder()));
            return false;
        }
    }
    if (!ClearFileAttributes(es, written->way(), false)) {
        const std::string code = Code(errno);
        ReportFileProblem(
            window.errorStream(),
            "Błąd podczas próby sprawdzenia atrybutów pliku\n" + target +
                "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                "możliwy.\nKod błędu: " +
                code + SavePlaceLines(lead.behind),
            kFun, "Atrybuty", MsgIcon::Warning);
    }
    if (!SaveByWorkingCopy(es, kFun, working, target, *written,
                           "Błąd kopiowania pliku z\n" + working + "\ndo:\n" + target))
        return false;
    Remember(window, lead, *written);
    window.openSet().saved(window.currentPath());
    return true;
}

bool bFunZapiszNowyPlikSwiadectw(TFGlowna& window)
{
    static constexpr const char* kFun = "bFunZapiszNowyPlikSwiadectw()";
    ErrorStream& es = window.errorStream();
    DialogService& dialogs = DialogService::instance();
    const std::string working = DataTmpPath(es);
    const auto chosen =
        dialogs.saveFileName("Zapisz", kCertificatesFilter, window.openSet().saveDialogName());
    if (!chosen)
        return false;
    window.openSet().saveDialogNameChosen(*chosen);
    QString name = *chosen;
    if (QFileInfo(name).suffix().isEmpty())
        name += ".sqvlm";
    const std::string target = name.toStdString();
    // The folder chosen is kept from here on: the file is held, checked and written in it.
    const NameLead lead = LeadOf(target);
    const SaveTarget written = SaveTargetOf(lead);
    // Held before the file's state is read: a save that lands meanwhile is then asked about.
    const SaveHold hold(written.folder, written.file);
    if (hold.heldByAnother()) {
        ReportSavedByAnother(es, kFun, target, OtherLoginNameOf(hold.holder()));
        return false;
    }
    // A name nothing lies at is created as a new file; whatever lies there is asked about, and
    // then only the file it led to is written.
    if (lead.taken) {
        if (dialogs.message(ReplaceQuestion(lead), "Zapisz", MsgIcon::Question, MsgButtons::YesNo,
                            Answer::No) != Answer::Yes ||
            !ReplacingAnotherSaveConfirmed(window.openSet(), target))
            return false;
        if (lead.file && !ClearFileAttributes(es, written.way(), false)) {
            const std::string code = Code(errno);
            ReportFileProblem(
                window.errorStream(),
                "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas próby sprawdzenia "
                "atrybutów pliku\n" +
                    target +
                    "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                    "możliwy.\nKod błędu: " +
                    code + SavePlaceLines(lead.behind),
                kFun, "Atrybuty", MsgIcon::Warning);
        }
    }
    // A new file to which nothing was added: an empty file is a file without students.
    if (!FileExists(working))
        std::ofstream{working, std::ios::binary};
    if (!WorkingCopyMayReplace(es, kFun, working, target, window.openSet().knownDamage(working)))
        return false;
    if (!SaveByWorkingCopy(es, kFun, working, target, written,
                           "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas próby "
                           "kopiowania pliku\nz\n" +
                               working + "\ndo\n" + target))
        return false;
    Remember(window, lead, written);
    window.openSet().saved(name);
    return true;
}

void TFGlowna::NowyPlikToolButtonClick()
{
    if (openSet_.mayBeReplaced("Edycja", MsgIcon::Question))
        ResetAll();
}

void TFGlowna::ResetAll()
{
    removeAllNodes();
    openSet_.becomeNew();
    bFunDeleteTmpFile(errors_);
    FormRegistry::instance().clearAll();
    windows_.student->ClearFields();
}

void TFGlowna::OtworzPlikToolButtonClick()
{
    // A save that failed or was cancelled keeps the changes: nothing is opened over them.
    if (!openSet_.mayBeReplaced())
        return;
    const auto chosen =
        DialogService::instance().openFileName("Wczytaj plik", kCertificatesFilter, QString());
    if (chosen && !RefusedAsNoFile(*this, chosen->toStdString()))
        openCertificatesFile(*chosen);
}

bool TFGlowna::openCertificatesFile(const QString& path)
{
    switch (OpenCertificatesFile(*this, path)) {
    case Opened::Yes:
        openSet_.becomeOpened(path);
        return true;
    case Opened::NothingChanged:
        // The data folder could not take the copy: the set that was open stays open.
        return false;
    case Opened::No:
        break;
    }
    openSet_.becomeNew();
    bFunDeleteTmpFile(errors_);
    removeAllNodes();
    return false;
}

bool TFGlowna::Zapisz1Click()
{
    return FileExists(currentPath().toStdString()) ? bFunZapiszIstniejacyPlikSwiadectw(*this)
                                                   : bFunZapiszNowyPlikSwiadectw(*this);
}

void TFGlowna::Zapiszjako1Click()
{
    bFunZapiszNowyPlikSwiadectw(*this);
}
