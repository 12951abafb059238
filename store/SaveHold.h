#pragma once
// A save's hold on a user's file against the saves of every other instance of this program,
// another login's included: from the check whether the file changed on disk to the rename
// that replaces it, no other save may rename over it, or it would land unasked. No question
// waits for an answer while a save holds: the hold is taken once the user has answered.
//
// The hold is a lock on a file beside the user's file (".vlm-zapis-" + the tag of its name):
// the user's file itself is replaced by a rename, which a lock on it would not survive. The
// hold file is never followed through a link and is removed when the hold ends. It is made
// readable by every login, whatever the umask, so any login sharing the folder can lock it:
// under a name of its own first (kSaveHoldMaking), locked and given its mode there, then
// linked to the hold's name. The lock dies with its process: a hold file a killed program
// left is taken as any other. Whatever else lies at the hold's name holds the file.
#include <sys/types.h>

#include <optional>
#include <string>

#include "store/KeptFolder.h"

class SaveHold {
public:
    // Takes the hold on the file named `name` (its last part, when a path) in `folder`,
    // making the hold file where nothing lies; every call goes through the folder as kept,
    // whatever lies at its path meanwhile. Another save's lock holds the file, and so does a
    // hold file this login may not open, a link, a folder or a pipe under the hold's name: the
    // save waits a fraction of a second at most (kSaveHoldWaitMs), then is left out
    // (heldByAnother). Only where no hold file can be made (no folder, a folder that takes no
    // new files, a file system without locks) the save goes on unheld: its own steps then
    // tell what fails.
    SaveHold(const KeptFolder& folder, const std::string& name);
    // Ends the hold (release).
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    // Ends the hold now: removes the hold file while still holding it, then unlocks it.
    void release();

    // Another save held the file throughout the wait: this save must not go on.
    bool heldByAnother() const { return heldByAnother_; }
    // The user whose program holds the lock (LockHolderOf); nothing when that cannot be known.
    std::optional<uid_t> holder() const { return holder_; }

private:
    KeptFolder folder_;
    std::string name_;
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::optional<uid_t> holder_;
};

inline constexpr int kSaveHoldWaitMs = 300;

// What a hold file's name starts with.
inline constexpr char kSaveHoldPrefix[] = ".vlm-zapis-";
// What follows the hold's name in the name a hold file is made under.
inline constexpr char kSaveHoldMaking[] = "~";

// The name of the hold file beside the file `target` leads to.
std::string SaveHoldPath(const std::string& target);
// The name, without its folder, of the hold file of the file `name`.
std::string SaveHoldName(const std::string& name);

// Removes what saves of the file `name` in `folder` a killed program cut off left of their
// holds: the hold file and hold files being made, each only while this program holds its
// lock, so never one a live save holds or makes.
void RemoveLeftSaveHolds(const KeptFolder& folder, const std::string& name);
