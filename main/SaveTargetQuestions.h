#pragma once
// The questions a save asks before it writes a file other than the one a name led to when it
// was opened or chosen, each naming that file, its folder and, when it is another login's,
// whose it is; and what every message that refuses a save ends with: the way out.
#include <QString>

#include <string>

struct NameLead;

// "Zapisz jako", or the calibration export, onto a name something lies at (`lead` as checked).
QString ReplaceQuestion(const NameLead& lead);

// "Zapisz" when the open file's name leads elsewhere than it did (LeadsElsewhere): `now`.
QString LeadsElsewhereQuestion(const NameLead& now);

// "Zapisz" when the open file's path leads into another folder than the one the program
// opened or last saved it in (FolderElsewhere), or a save's path than the one it checked: `now`.
QString FolderElsewhereQuestion(const NameLead& now);

// That a save refused lost nothing: the changes stay in the program.
inline constexpr char kNothingLost[] = "Nic nie przepadło: wszystkie zmiany pozostają w programie.";

// A path the user opened (`opening`) or chose to save in that goes through a link another
// login owns (`lead.foreign`, store/PathWalk.h): the link, what it holds, and the file it
// leads to.
QString ForeignLinkQuestion(const NameLead& lead, bool opening);

// The way out of a save refused: nothing is lost (kNothingLost), and "Zapisz jako" saves
// elsewhere.
std::string SaveRefusedWayOut();

// Tells that `target` was not saved, and the way out: after "Nie" to a question whether to
// write a file other than the one the name led to, or in another folder, or to replace a file
// that changed on disk.
void TellNotSaved(const std::string& target);
