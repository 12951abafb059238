#pragma once
// What a file's name leads to at one moment: whether the name itself is a symbolic link and
// which file lies behind it. A save keeps what the name led to when the user opened or chose
// the file, and writes only that file: in a folder several logins share, another login may
// put a link at the name meanwhile, to a file only the saver may write.
#include <sys/types.h>

#include <string>

struct NameLead {
    // The name as the user opened or chose it.
    std::string name;
    // Something lies at the name: a file, a link (one to nothing too), a folder.
    bool taken = false;
    // The name itself is a symbolic link.
    bool link = false;
    // The file it leads to, its links followed (FileBehindLinks); the name itself when it
    // leads to nothing.
    std::string behind;
    // `behind` is a regular file, with this identity and owner.
    bool file = false;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
};

NameLead LeadOf(const std::string& name);

// `checked` once a save has replaced or created its file: the same name and way, the identity
// of the file written.
NameLead LeadAfterSave(const NameLead& checked);

// True when a name that led to the file `then` now leads elsewhere: it has become a link, or
// is a link leading to another place, and not to the same file. A name that holds a file of
// its own again, or a link still leading where it led, does not (a file replaced there is
// another save's, which the save asks about as a change).
bool LeadsElsewhere(const NameLead& then, const NameLead& now);

// Where a save writes: `file` itself, nothing at its name followed (a link put there since the
// check is replaced, never written through); `newFile`: a name where nothing lay when it was
// checked, created only while nothing lies there (EEXIST otherwise).
struct SaveTarget {
    std::string file;
    bool newFile = false;
};

// The save that writes what `checked` found: the file behind a taken name, or a new file.
SaveTarget SaveTargetOf(const NameLead& checked);
