#pragma once
// What a file's name leads to at one moment: whether the name itself is a symbolic link and
// which file lies behind it. A save keeps what the name led to when the user opened or chose
// the file, and writes only that file: in a folder several logins share, another login may
// put a link at the name meanwhile, to a file only the saver may write.
#include <sys/types.h>

#include <optional>
#include <string>

#include "store/KeptFolder.h"
#include "store/PathWalk.h"

struct NameLead {
    // The name as the user opened or chose it.
    std::string name;
    // Something lies at the name: a file, a link (one to nothing too), a folder.
    bool taken = false;
    // The name itself is a symbolic link.
    bool link = false;
    // The file it leads to, its links followed, named by where its folder lay when the name
    // was followed (the folder's descriptor); the name itself when it leads to nothing.
    std::string behind;
    // That file's name in `folder`.
    std::string inFolder;
    // `behind` is a regular file, with this identity and owner.
    bool file = false;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    // The folder `behind` lies in, kept as it was then: a save reaches the file only through
    // it (store/KeptFolder.h).
    KeptFolder folder;
    // The first link on the way that another login owns (store/PathWalk.h).
    std::optional<ForeignLink> foreign;

    // The file behind the name where its folder lies now (KeptFolder::whereNow): what every
    // question and message shows of it.
    std::string whereNow() const;
};

// The one look at `name` a command makes: followed once, component by component (WalkPath).
NameLead LeadOf(const std::string& name);

// What lies at the name `checked` found in its folder, read again in that folder: the file a
// save checked once more before it writes, the path not followed again.
NameLead LeadAgain(const NameLead& checked);

// `checked` once a save has replaced or created its file: the same name, way and folder, the
// identity of the file written in that folder.
NameLead LeadAfterSave(const NameLead& checked);

// True when a name that led to the file `then` now leads elsewhere: it has become a link, or
// is a link leading to another place, and not to the same file. A name that holds a file of
// its own again, or a link still leading where it led, does not (a file replaced there is
// another save's, which the save asks about as a change).
bool LeadsElsewhere(const NameLead& then, const NameLead& now);

// True when the user's name now leads into another folder than the file `then` lay in (held
// or remembered): a folder on the way was moved aside and another (or a link to one) put in
// its place, or a disk taken out and put back.
bool FolderElsewhere(const NameLead& then, const NameLead& now);

// Where a save writes: `file` itself, nothing at its name followed (a link put there since the
// check is replaced, never written through); `newFile`: a name where nothing lay when it was
// checked, created only while nothing lies there (EEXIST otherwise). Every file call of the
// save reaches it through `folder`, kept since the check, whatever lies at the folder's path.
struct SaveTarget {
    // As the user reads it, in messages and questions.
    std::string file;
    bool newFile = false;
    KeptFolder folder;

    // The path of the save's file calls: `file`'s name in the kept folder.
    std::string way() const;
    // `file`'s name where the kept folder lies now (KeptFolder::whereNow); `file` without one.
    std::string pathNow() const;
};

// The save that writes what `checked` found: the file behind a taken name, or a new file.
SaveTarget SaveTargetOf(const NameLead& checked);
