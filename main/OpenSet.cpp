/*
 * Keeps the state of the working set between commands, and sends every replacement of the set
 * through one private step. A command asks mayBeReplaced first. It then calls becomeNew,
 * becomeOpened or becomeImported, each of which goes to replaced: that drops the held student and
 * the preview, sets the modified flag and the path, and refreshes the view. After a write, saved
 * names the set by its file. hold, editStarts and changesStored together decide whether a
 * student's rows would really change the working copy.
 */
#include "main/OpenSet.h"

#include "platform/DialogService.h"

#include <algorithm>

OpenSet::OpenSet(OpenSetView& view, std::function<bool()> save)
    : view_(view)
    , save_(std::move(save))
{
}

void OpenSet::rememberOpened(KnownFile file)
{
    known_ = std::move(file);
    // The folder is stored in the form remembered() gives, not as the caller passed it.
    known_.lead.folder = known_.lead.folder.remembered();
}

void OpenSet::rememberFile(const std::string& path, const FileState& state, const NameLead& lead)
{
    known_.path = path;
    known_.state = state;
    known_.lead = lead;
    known_.lead.folder = lead.folder.remembered();
}

std::string OpenSet::knownDamage(const std::string& working) const
{
    // The match is by device and inode, so a missing file or any other file at that path yields no
    // damage.
    const FileMark now = MarkOf(working);
    return now.present && now.device == known_.damagedCopy.device &&
                   now.inode == known_.damagedCopy.inode
               ? known_.damage
               : std::string();
}

bool OpenSet::mayBeReplaced(const QString& caption, MsgIcon icon)
{
    if (!modified())
        return true;
    // "Tak" keeps the work (it saves it), so Enter may answer it; closing the box keeps the
    // set as it is.
    switch (DialogService::instance().message("Czy chcesz zapisać zmiany ?", caption, icon,
                                              MsgButtons::YesNoCancel, Answer::Yes)) {
    // Each answer other than Tak or Nie, including a closed box, lands in default and keeps the
    // set.
    case Answer::Yes:
        // The set is replaced only when the save reports success.
        return save_();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void OpenSet::becomeNew()
{
    replaced(QString(), QString(), false);
}

void OpenSet::becomeOpened(const QString& path)
{
    replaced(path, QString(), false);
}

void OpenSet::becomeImported(const QString& exportPath)
{
    replaced(QString(), exportPath, true);
}

void OpenSet::replaced(const QString& path, const QString& importedFrom, bool modified)
{
    forgetHeld();
    clearPreview();
    setModified(modified);
    path_ = path;
    importedFrom_ = importedFrom;
    // Only "Zapisz" of a set's own file compares the folder it reaches with the one its open
    // found: a set without one remembers none.
    if (path_.isEmpty())
        known_.lead.folder = KeptFolder();
    view_.showSetName(path_, importedFrom_);
}

void OpenSet::saved(const QString& path)
{
    setModified(false);
    path_ = path;
    importedFrom_.clear();
    view_.showSetName(path_, importedFrom_);
}

void OpenSet::hold(const std::string& table, std::vector<FieldRecord> rows)
{
    heldTable_ = table;
    heldRows_ = std::move(rows);
    // A newly held student drops the rows the previous edit started from, so until editStarts runs
    // only heldRows_ count as unchanged.
    shownRows_.clear();
}

void OpenSet::forgetHeld()
{
    heldTable_.clear();
    heldRows_.clear();
    shownRows_.clear();
}

void OpenSet::editStarts(std::vector<FieldRecord> shown,
                         const std::vector<FieldRecord>& fromStudent)
{
    // This is all_of over the rows filled from personal data, so an empty fromStudent counts as
    // stored and keeps `shown`.
    const bool stored = std::ranges::all_of(fromStudent, [&](const FieldRecord& row) {
        return std::ranges::find(heldRows_, row) != heldRows_.end();
    });
    // If any such row is missing from the held rows, nothing is kept, and an unchanged OK then
    // writes.
    shownRows_ = stored ? std::move(shown) : std::vector<FieldRecord>{};
}

bool OpenSet::changesStored(const std::string& table, const std::vector<FieldRecord>& rows) const
{
    // The comparisons are whole vectors, so order matters. Example: with the same table, a
    // non-empty heldRows_, and rows equal to shownRows_, the result is false.
    return table != heldTable_ || heldRows_.empty() || (rows != heldRows_ && rows != shownRows_);
}

void OpenSet::clearPreview()
{
    previewedTable_.clear();
    view_.clearPreview();
}
