/*
 * Finds once what a name leads to and keeps it as a NameLead. LeadOf follows the path through
 * WalkPath, while LeadAgain and LeadAfterSave read only the name inside the folder kept then,
 * never the path again. LeadsElsewhere and FolderElsewhere compare two leads, and SaveTargetOf
 * turns a checked lead into the file a save writes through its kept folder.
 */
#include "store/NameLead.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "store/FileCopy.h"

namespace {

// The file's identity, read in its folder as kept: a link at its name is no file.
void ReadIdentity(NameLead& lead)
{
    struct stat info {};
    lead.file =
        ::fstatat(lead.folder.fd(), lead.inFolder.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode);
    // Zeroed when no regular file lies there, so a lead copied from `checked` never keeps the old
    // file's identity.
    lead.device = lead.file ? info.st_dev : 0;
    lead.inode = lead.file ? info.st_ino : 0;
    lead.owner = lead.file ? info.st_uid : 0;
}

}  // namespace

NameLead LeadOf(const std::string& name)
{
    WalkedPath walked = WalkPath(name);
    NameLead lead;
    lead.name = name;
    lead.taken = walked.taken;
    lead.link = walked.link;
    lead.inFolder = walked.name;
    lead.folder = std::move(walked.folder);
    lead.foreign = std::move(walked.foreign);
    // The folder must be moved in first, since whereNow reads it; a walk that reached no folder
    // keeps the name as given.
    lead.behind = lead.folder.valid() ? lead.whereNow() : name;
    ReadIdentity(lead);
    return lead;
}

NameLead LeadAgain(const NameLead& checked)
{
    NameLead lead = checked;
    struct stat named {};
    // A link put at the file's name since is no file: the save replaces it, never writes
    // through it.
    lead.taken =
        ::fstatat(lead.folder.fd(), lead.inFolder.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
    ReadIdentity(lead);
    return lead;
}

std::string NameLead::whereNow() const
{
    return folder.valid() ? folder.whereNow() + "/" + inFolder : behind;
}

NameLead LeadAfterSave(const NameLead& checked)
{
    NameLead lead = checked;
    lead.taken = true;
    ReadIdentity(lead);
    return lead;
}

bool LeadsElsewhere(const NameLead& then, const NameLead& now)
{
    if (!now.link)
        return false;
    const bool sameFile =
        then.file && now.file && then.device == now.device && then.inode == now.inode;
    // A plain file that became a link to another file counts; a link still naming the same
    // `behind`, or reaching the same device and inode, does not.
    return !sameFile && (!then.link || then.behind != now.behind);
}

bool FolderElsewhere(const NameLead& then, const NameLead& now)
{
    return then.folder.known() && now.folder.known() && !SameFolder(then.folder, now.folder);
}

SaveTarget SaveTargetOf(const NameLead& checked)
{
    return {checked.folder.valid() ? checked.behind : checked.name, !checked.taken, checked.folder};
}

std::string SaveTarget::way() const
{
    return folder.way(FileNameOf(file));
}

std::string SaveTarget::pathNow() const
{
    return folder.valid() ? folder.whereNow() + "/" + FileNameOf(file) : file;
}
