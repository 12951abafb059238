#pragma once
// A save's hold on a user's file against the saves of every other instance of this program,
// another login's included: from the check whether the file changed on disk to the rename
// that replaces it, no other save may rename over it, or it would land unasked.
//
// The hold is a lock on a file beside the user's file (".vlm-zapis-" + the tag of its name):
// the user's file itself is replaced by a rename, which a lock on it would not survive. The
// hold file is never followed through a link, is left readable by every login, so any login
// sharing the folder can lock it, and is removed when the hold ends. The lock dies with its
// process: a hold file a killed program left is taken as any other, and never stops a save.
#include <sys/types.h>

#include <string>

#include "store/KeptFolder.h"

class SaveHold {
public:
    // Takes the hold on the file `target` leads to (FileBehindLinks). Another save's hold is
    // waited for a fraction of a second at most (kSaveHoldWaitMs), then the hold is left to
    // it: heldByAnother. Where no hold can be made (a folder that cannot be written, a file
    // system without locks, something other than a file under the hold's name), the save
    // goes on unheld, as every save did before: its own steps then tell what fails.
    explicit SaveHold(const std::string& target);
    // The same for the file named `name` (its last part, when a path) in `folder`: the hold
    // file is made, locked and removed in that folder as kept, whatever lies at its path
    // meanwhile.
    SaveHold(const KeptFolder& folder, const std::string& name);
    // Ends the hold: removes the hold file while still holding it.
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    // Another save held the file throughout the wait: this save must not go on.
    bool heldByAnother() const { return heldByAnother_; }
    // The login whose program made the hold file another save holds (its owner).
    uid_t holder() const { return holder_; }

private:
    KeptFolder folder_;
    std::string name_;
    int fd_ = -1;
    bool heldByAnother_ = false;
    uid_t holder_ = 0;
};

inline constexpr int kSaveHoldWaitMs = 300;

// What a hold file's name starts with.
inline constexpr char kSaveHoldPrefix[] = ".vlm-zapis-";

// The name of the hold file beside the file `target` leads to.
std::string SaveHoldPath(const std::string& target);
// The name, without its folder, of the hold file of the file `name`.
std::string SaveHoldName(const std::string& name);
