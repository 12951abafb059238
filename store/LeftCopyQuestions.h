#pragma once
// The copies cut-off saves left beside users' files, and the saves the data folder's record
// still holds, each put to the user through LeftCopyQuestions: the store decides what is
// asked and acts on the answers, the main window asks (store has no dialogs).
#include <cstdint>
#include <string>
#include <vector>

#include "store/FileCopy.h"
#include "store/NameLead.h"

class LeftCopyQuestions {
public:
    virtual ~LeftCopyQuestions() = default;
    // Copies of `file` cut off while they were written, all of them at once, sorted: told as
    // incomplete; they are removed afterwards.
    virtual void tellIncomplete(const std::string& file,
                                const std::vector<std::string>& copies) = 0;
    // A whole copy: true to remove it, false to keep it beside the file as `keptName`.
    virtual bool removeWholeCopy(const std::string& file, const LeftCopy& copy,
                                 const std::string& keptName) = 0;
    // The copy could not take `keptName` (`error`): it stays under its own name.
    virtual void tellNotKept(const std::string& copy, const std::string& keptName, int error) = 0;
    // A recorded save of `file` left its copy, and another program (another user's save,
    // asking about it) kept it beside the file under these names since.
    virtual void tellKeptByAnother(const std::string& file,
                                   const std::vector<std::string>& kept) = 0;
    // Another login's program removed, its user asking, the copy a recorded save of `file`
    // left (`copy`, gone now); `login` names who: the login that owns the note.
    virtual void tellRemovedByAnother(const std::string& file, const std::string& copy,
                                      const std::string& login) = 0;
    // Saves an earlier version recorded under these names without their folder: where their
    // copies lie cannot be told.
    virtual void tellRecordedWithoutFolder(const std::vector<std::string>& names) = 0;
};

// Which copies left beside a file are asked about: at an open every one; before a save those
// the file does not hold (newer than it, or of a file not there yet), the others stay for
// the next open.
enum class LeftCopiesAsked { All, NewerThanFile };

// Copies that saves into `file` cut off left beside it. A copy holding the file's own bytes
// goes without a word; the copies cut off while they were written are told as incomplete in
// one message, however many there are, and removed. Each other copy is asked about; kept, it gets a
// visible name beside the file (KeptCopyName); removed, another login's copy leaves its owner a
// note (RemovedCopyNotes.h). A copy is removed or renamed only while its lock is held again. A link
// is followed to the file, beside which a save through the link left its copies.
void AskAboutLeftCopies(const std::string& file, LeftCopiesAsked which,
                        LeftCopyQuestions& questions);
// The same beside the file a save writes, reached through its kept folder only (every copy
// read, removed, kept and noted there); the questions name the file and copies by the path
// of `target.file`'s folder.
void AskAboutLeftCopiesIn(const SaveTarget& target, LeftCopiesAsked which,
                          LeftCopyQuestions& questions);

// Each save the data folder's record holds, one by one: what it left of its hold is removed
// (RemoveLeftSaveHolds), its copies are asked about, and the entry is forgotten once none is
// left (kept while its folder cannot be read, or while a copy stays). A save whose copy is
// gone but was kept beside the file by another program since it was recorded has that name
// told, and one removed by another login since (its note), then is forgotten. Returns the
// record's read error (0 when it could be read); a record that cannot be read is left as it
// is.
int OfferCopiesOfRecordedSaves(LeftCopyQuestions& questions);

// The name under which a copy left by a cut-off save is kept beside `file`, one not taken:
// "klasa 4b (kopia z przerwanego zapisu 2026-12-11 16.50.02).sqvlm" (the copy's local
// modification time), then ", 2)" and on for copies of the same second.
std::string KeptCopyName(const std::string& file, const std::string& copy);
// The copies kept beside `file` under such names, modified at `since` (seconds since the
// epoch) or later.
std::vector<std::string> KeptCopiesOf(const std::string& file, std::int64_t since);
