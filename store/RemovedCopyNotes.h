#pragma once
// When a user removes, on being asked, a copy another login's cut-off save left beside a
// file, the program leaves a note beside that file: ".vlm-usunieta-" + the copy's name
// without its dot, a small file of the program's own naming the copy's owner, the copy and
// the file, readable by everyone (0644) whatever the remover's umask. The note file's owner
// is the login that removed the copy: no text in the note names him. The owner's program
// finds it at the next start or open, while the owner's record of saves under way still names
// the file, tells it once and removes it. No sweep takes a note for a left copy or a user's
// file.
//
// The note is written before the copy goes, and told only once the copy is gone: a kill
// between the two leaves the copy, which is asked about as ever; kept then, or removed by its
// owner, it takes its note with it. A note older than the recorded save it would speak of is
// removed untold. Whatever lies under a note's name is read without waiting and never through
// a link; what is no note is passed over.
#include <cstdint>
#include <string>

#include "store/FileCopy.h"

class LeftCopyQuestions;

// What a note's name starts with.
inline constexpr char kRemovedCopyNotePrefix[] = ".vlm-usunieta-";

// Removes the copy left beside `file` (RemoveLeftCopy) that the user chose to remove; a
// copy of another login's gets its note first, taken back when the copy could not be
// removed; a copy of this user's takes any note about it with it. 0 or RemoveLeftCopy's error.
int RemoveAskedCopy(const std::string& file, const LeftCopy& copy);

// Removes the file under the name of a note about the left copy `copy` (a note, or what a kill
// left of one) once the copy was kept: it is no news.
void RemoveNoteAbout(const std::string& copy);

// Tells (LeftCopyQuestions::tellRemovedByAnother) each note beside `file` about a copy of
// this user's that another login removed, naming the note's owner, and removes the note
// afterwards. A note written before `recordedAt` (the recorded save's start, seconds since the
// epoch; 0 when unknown) is removed untold.
void TellCopiesRemovedByOthers(const std::string& file, std::int64_t recordedAt,
                               LeftCopyQuestions& questions);
