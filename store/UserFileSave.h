#pragma once
// The one way a user's file is saved (a certificates file, an exported calibration): the
// save is recorded in the data folder first (store/SavesUnderWay.h), the copies earlier saves
// cut off left beside the target are asked about, the source is copied beside the target and
// renamed over it (ReplaceDatabaseFileItself) or, for a new file, linked to its name where
// nothing lies (CopyFileIfAbsent), and the record forgets the save. A save that cannot record
// itself writes nothing: were it killed, no start would offer its copy.
#include <functional>
#include <string>

#include "store/DatabaseCopy.h"
#include "store/LeftCopyQuestions.h"
#include "store/NameLead.h"

struct UserFileSaveResult {
    // The record could not take the save (SavesRecordTrouble): nothing was written.
    int recordError = 0;
    // SaveSteps::beforeWrite refused the write: nothing was written.
    bool stopped = false;
    // The copy and rename (error 0 when the target now holds the source).
    DatabaseCopyResult replace;
    // The save is done, or failed, but stays recorded: the next start forgets it.
    int forgetError = 0;

    bool saved() const { return recordError == 0 && !stopped && replace.error == 0; }
};

// What a save does right before its write and right after it, once the left copies are asked
// about and while the record still holds the save, so a kill at any of them leaves the save
// recorded: "Zapisz" takes its hold there (store/SaveHold.h), checks the file again and
// afterwards remembers it and ends the hold.
struct SaveSteps {
    // False: nothing is written (UserFileSaveResult::stopped).
    std::function<bool()> beforeWrite = [] { return true; };
    // Given the write's result.
    std::function<void(const DatabaseCopyResult&)> afterWrite = [](const DatabaseCopyResult&) {};
};

// EEXIST in `replace` when a new file's name was taken meanwhile: nothing was written.
UserFileSaveResult SaveUserFile(const std::string& source, const SaveTarget& target,
                                LeftCopyQuestions& questions, const SaveSteps& steps = {});
