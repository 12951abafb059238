#include "main/CertificatesFile.h"

#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
bool RefusedAsNoFile(TFGlowna& window, const NameLead& lead)
{
    if (!lead.taken || lead.file)
        return false;
    ReportFileProblem(window.errorStream(),
                      "Wybrana nazwa nie wskazuje zwykłego pliku:\n" + lead.whereNow() +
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
    window.openSet().rememberFile(written.whereNow(), ReadFileState(target.way()), written);
}

// Resets the attributes of the user's file reached by `way` (ClearFileAttributes). When that
// was refused and a save of `file` could not land (SavePlaceLines), the error code and why, for
// the warning; empty otherwise: another login's file whose mode this login may not change is
// still saved, by replacing it or in place.
std::string AttributesRefusal(ErrorStream& es, const std::string& way, const std::string& file,
                              bool followLink)
{
    if (ClearFileAttributes(es, way, followLink))
        return {};
    const std::string code = Code(errno);
    const std::string place = SavePlaceLines(file);
    return place.empty() ? std::string() : code + place;
}

// Which way an open ended.
enum class Opened { Yes, No, NothingChanged };

// Copies the file at `path` into the working copy. The copy is made beside the working
// copy and takes its name only when whole, so a copy that fails for the data folder's sake
// (no room, a disk error) leaves the working copy, and the window, as they were. The path is
// followed once; the file is read in the folder found, and named, in `shown` too, by where
// that folder lies.
Opened OpenCertificatesFile(TFGlowna& window, const QString& path, std::string& shown)
{
    ErrorStream& es = window.errorStream();
    // Taken before the copy: a change made while it runs is then asked about at a save.
    const NameLead lead = LeadOf(path.toStdString());
    if (RefusedAsNoFile(window, lead))
        return Opened::NothingChanged;
    if (lead.foreign && DialogService::instance().message(
                            ForeignLinkQuestion(lead, true), "Wczytaj plik", MsgIcon::Warning,
                            MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return Opened::NothingChanged;
    const std::string source = lead.whereNow();
    const std::string read = SaveTargetOf(lead).way();
    const std::string working = DataTmpPath(es);
    const std::string arriving = ArrivingCopyPath(es);
    const FileState opened = ReadFileState(read);
    // The working copy takes what SQLite reads from the file: a write cut off or a log not
    // yet moved into the file is taken in, and the user's file is only read.
    const DatabaseCopyResult copy = CopyDatabaseAsRead(read, arriving);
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
    // Told at the open, where the user may still choose another place for the work: only
    // where a save could not land, whatever this login may do to another login's file mode.
    if (const std::string refusal = AttributesRefusal(es, read, source, false); !refusal.empty()) {
        ReportFileProblem(
            window.errorStream(),
            "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie będzie "
            "możliwy.\nKod: " +
                refusal,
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
    shown = source;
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

// What a save's questions saw of its target: the way from the name and the file's state.
struct Checked {
    NameLead lead;
    FileState state;
};

// The state of the file `lead` found, read in the folder it keeps: whatever lies at its path
// afterwards is not this file.
Checked CheckIn(NameLead lead)
{
    FileState state = ReadFileState(SaveTargetOf(lead).way());
    return {std::move(lead), std::move(state)};
}

// The command's one look at the path `target`.
Checked CheckOf(const std::string& target)
{
    return CheckIn(LeadOf(target));
}

// The target `then` found, read again in its folder; the path is not followed again.
Checked CheckAgain(const Checked& then)
{
    return CheckIn(LeadAgain(then.lead));
}

// Whether the target is still as `then` saw it: the same file, or still none, unchanged.
bool AsChecked(const Checked& then, const Checked& now)
{
    return then.lead.taken == now.lead.taken && then.lead.file == now.lead.file &&
           DescribeChange(then.state, now.state).empty();
}

// Asks before replacing a file someone else wrote since this program read or wrote it; true
// when there is nothing to ask or the user wants it replaced, "Nie" told the way out. `now` is
// the file as checked.
bool ReplacingAnotherSaveConfirmed(const OpenSet& set, const Checked& now)
{
    if (!IsKnownFile(set.knownFile(), now.lead.name, now.state))
        return true;
    const std::string change = DescribeChange(set.knownFile().state, now.state);
    if (change.empty())
        return true;
    const std::string target = now.lead.whereNow();
    if (DialogService::instance().message(
            QString::fromStdString(
                "Plik\n" + target +
                "\nzmienił się na dysku, odkąd program go otworzył lub ostatnio zapisał:\n" +
                change +
                "\n\nMógł go zapisać inny użytkownik albo ten program na innym komputerze. "
                "Zastąpienie pliku usunie zmiany, które ktoś inny w nim zapisał.\n\n"
                "Czy mimo to zastąpić plik danymi z programu?"),
            "Zapisz", MsgIcon::Warning, MsgButtons::YesNo, Answer::No) == Answer::Yes)
        return true;
    TellNotSaved(target);
    return false;
}

// A question whether to write `target` elsewhere than where it was opened or chosen, default
// "Nie", which is told the way out. True on "Tak".
bool WriteElsewhereConfirmed(const QString& question, const std::string& target)
{
    if (DialogService::instance().message(question, "Zapisz", MsgIcon::Warning, MsgButtons::YesNo,
                                          Answer::No) == Answer::Yes)
        return true;
    TellNotSaved(target);
    return false;
}

// "Zapisz" of the open file: when its name leads to another file, or its path into another
// folder, than it did, that file is asked about, and "Nie" is told the way out; otherwise a
// change another save made to the file is. True when there is nothing to ask or the user wants
// the file replaced.
bool SaveOfOpenFileConfirmed(const OpenSet& set, const Checked& now)
{
    const NameLead& then = set.knownFile().lead;
    const bool fileElsewhere = LeadsElsewhere(then, now.lead);
    if (!fileElsewhere && !FolderElsewhere(then, now.lead))
        return ReplacingAnotherSaveConfirmed(set, now);
    return WriteElsewhereConfirmed(fileElsewhere ? LeadsElsewhereQuestion(now.lead)
                                                 : FolderElsewhereQuestion(now.lead),
                                   now.lead.name);
}

// How a held save ended.
enum class HeldSave { Saved, Refused, Changed };

// Writes the working copy where the questions found the target (`checked`, SaveUserFile),
// through the folder they found it in, held against other saves (SaveHold) from a check,
// under the hold, that the target is still as the questions saw it, in that folder, to the
// state remembered after the write. No message waits while it holds. Changed: the target
// changed meanwhile, nothing was written; Refused: another save holds the file, or the write
// failed, which is told. `copyFailure` is the command's own text of a failed copy.
HeldSave SaveHeld(TFGlowna& window, const char* fun, const std::string& working,
                  const Checked& checked, const std::string& copyFailure)
{
    ErrorStream& es = window.errorStream();
    const std::string target = checked.lead.whereNow();
    const SaveTarget written = SaveTargetOf(checked.lead);
    std::optional<SaveHold> hold;
    bool changed = false;
    SaveSteps steps;
    steps.beforeWrite = [&] {
        hold.emplace(written.folder, written.file);
        if (hold->heldByAnother())
            return false;
        changed = !AsChecked(checked, CheckAgain(checked));
        if (changed)
            hold->release();
        return !changed;
    };
    steps.afterWrite = [&](const DatabaseCopyResult& replace) {
        if (replace.error == 0)
            Remember(window, checked.lead, written);
        hold->release();
    };
    const UserFileSaveResult save = SaveUserFileAsking(es, fun, working, written, steps);
    if (save.recordError != 0) {
        ReportFileProblem(es, RecordRefusalText(target, save.recordError), fun, "Błąd",
                          MsgIcon::Error);
        return HeldSave::Refused;
    }
    if (hold && hold->heldByAnother()) {
        const std::optional<uid_t> holder = hold->holder();
        ReportSavedByAnother(es, fun, target, holder ? OtherLoginNameOf(*holder) : "");
        return HeldSave::Refused;
    }
    if (changed)
        return HeldSave::Changed;
    if (save.replace.error != 0) {
        ReportSaveFailure(es, fun, target, save.replace,
                          copyFailure + "\nKod błędu: " + Code(save.replace.error) +
                              "\n\nDane nie zostały zapisane.");
        return HeldSave::Refused;
    }
    return HeldSave::Saved;
}

// The save of `target` by a command whose questions `confirmed` asks about the target as the
// command's one look at its path found it, and again, in the folder found then, whenever the
// file there changed before the save held it. The file where it was written, named by where
// its folder lies now, when it was saved.
std::optional<std::string> SaveAsAgreed(TFGlowna& window, const char* fun,
                                        const std::string& target,
                                        const std::function<bool(const Checked& now)>& confirmed,
                                        const std::string& copyFailure)
{
    const std::string working = window.workingCopy();
    Checked now = CheckOf(target);
    for (bool first = true;; first = false) {
        if (!confirmed(now))
            return std::nullopt;
        // The working copy's own question, once.
        if (first && !WorkingCopyMayReplace(window.errorStream(), fun, working, target,
                                            window.openSet().knownDamage(working)))
            return std::nullopt;
        switch (SaveHeld(window, fun, working, now, copyFailure)) {
        case HeldSave::Saved:
            return now.lead.whereNow();
        case HeldSave::Refused:
            return std::nullopt;
        case HeldSave::Changed:
            now = CheckAgain(now);
            break;
        }
    }
}

}  // namespace

bool bFunWczytajPlikSwiadectw(TFGlowna& window, const QString& path)
{
    std::string shown;
    return OpenCertificatesFile(window, path, shown) == Opened::Yes;
}

bool bFunZapiszIstniejacyPlikSwiadectw(TFGlowna& window)
{
    static constexpr const char* kFun = "bFunZapiszIstniejacyPlikSwiadectw()";
    ErrorStream& es = window.errorStream();
    const std::string target = window.currentPath().toStdString();
    const std::string working = window.workingCopy();
    // Only the file the name leads to when checked is written, through the folder it lay in
    // then, whatever lies at the name or the folder's path afterwards; the check is made again
    // once the save holds the file.
    const auto confirmed = [&](const Checked& now) {
        if (!SaveOfOpenFileConfirmed(window.openSet(), now))
            return false;
        if (const std::string refusal =
                AttributesRefusal(es, SaveTargetOf(now.lead).way(), now.lead.behind, false);
            !refusal.empty()) {
            ReportFileProblem(
                window.errorStream(),
                "Błąd podczas próby sprawdzenia atrybutów pliku\n" + now.lead.whereNow() +
                    "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                    "możliwy.\nKod błędu: " +
                    refusal,
                kFun, "Atrybuty", MsgIcon::Warning);
        }
        return true;
    };
    const std::optional<std::string> written =
        SaveAsAgreed(window, kFun, target, confirmed,
                     "Błąd kopiowania pliku z\n" + working + "\ndo:\n" + target);
    if (!written)
        return false;
    window.openSet().saved(QString::fromStdString(*written));
    return true;
}

bool bFunZapiszNowyPlikSwiadectw(TFGlowna& window)
{
    static constexpr const char* kFun = "bFunZapiszNowyPlikSwiadectw()";
    ErrorStream& es = window.errorStream();
    DialogService& dialogs = DialogService::instance();
    const std::string working = window.workingCopy();
    const auto chosen =
        dialogs.saveFileName("Zapisz", kCertificatesFilter, window.openSet().saveDialogName());
    if (!chosen)
        return false;
    window.openSet().saveDialogNameChosen(*chosen);
    QString name = *chosen;
    if (QFileInfo(name).suffix().isEmpty())
        name += ".sqvlm";
    const std::string target = name.toStdString();
    // A name nothing lies at is created as a new file; whatever lies there is asked about, and
    // a path through another login's link, and then only the file found is written, in the
    // folder the path led to when the name was chosen.
    bool linkAgreed = false;
    const auto confirmed = [&](const Checked& now) {
        if (now.lead.foreign && !linkAgreed) {
            if (!WriteElsewhereConfirmed(ForeignLinkQuestion(now.lead, false), target))
                return false;
            linkAgreed = true;
        }
        if (now.lead.taken &&
            (dialogs.message(ReplaceQuestion(now.lead), "Zapisz", MsgIcon::Question,
                             MsgButtons::YesNo, Answer::No) != Answer::Yes ||
             !ReplacingAnotherSaveConfirmed(window.openSet(), now))) {
            return false;
        }
        if (const std::string refusal =
                now.lead.file
                    ? AttributesRefusal(es, SaveTargetOf(now.lead).way(), now.lead.behind, false)
                    : std::string();
            !refusal.empty()) {
            ReportFileProblem(
                window.errorStream(),
                "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas próby sprawdzenia "
                "atrybutów pliku\n" +
                    now.lead.whereNow() +
                    "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                    "możliwy.\nKod błędu: " +
                    refusal,
                kFun, "Atrybuty", MsgIcon::Warning);
        }
        // A new file to which nothing was added: an empty file is a file without students.
        if (!FileExists(working))
            WriteFileWhole(working, "");
        return true;
    };
    const std::optional<std::string> written =
        SaveAsAgreed(window, kFun, target, confirmed,
                     "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas próby "
                     "kopiowania pliku\nz\n" +
                         working + "\ndo\n" + target);
    if (!written)
        return false;
    window.openSet().saved(QString::fromStdString(*written));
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
    discardWorkingCopy();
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
    if (chosen)
        openCertificatesFile(*chosen);
}

bool TFGlowna::openCertificatesFile(const QString& path)
{
    std::string shown;
    switch (OpenCertificatesFile(*this, path, shown)) {
    case Opened::Yes:
        openSet_.becomeOpened(QString::fromStdString(shown));
        return true;
    case Opened::NothingChanged:
        // The data folder could not take the copy: the set that was open stays open.
        return false;
    case Opened::No:
        break;
    }
    openSet_.becomeNew();
    discardWorkingCopy();
    removeAllNodes();
    return false;
}

void TFGlowna::discardWorkingCopy()
{
    leftWorkingCopy_ = bFunDeleteTmpFile(errors_) ? FileMark{} : MarkOf(DataTmpPath(errors_));
}

std::string TFGlowna::workingCopy()
{
    const std::string working = DataTmpPath(errors_);
    if (leftWorkingCopy_.present) {
        const FileMark now = MarkOf(working);
        const bool left = now.present && now.device == leftWorkingCopy_.device &&
                          now.inode == leftWorkingCopy_.inode;
        if (!left || bFunDeleteTmpFile(errors_))
            leftWorkingCopy_ = {};
    }
    return working;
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
