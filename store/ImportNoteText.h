#pragma once
// The lines of an import's closing message about one student. A student is named by his
// name, the export's line that starts him and his PESEL, so that one without a name, or
// one of two namesakes, can be found; a personal field by the words of its label in the
// student dialog (store/StudentFields.h).
#include <string>
#include <vector>

#include "store/ImportedStudent.h"

// A personal field the student dialog has: its label, quoted ("\"urodzony w (miasto)\"");
// any other field: its component name, and the block it stands in for a document's field.
std::string FieldInWords(const std::string& block, const std::string& name);

// A PESEL for a message: as it is when the student dialog takes it; otherwise quoted, with
// no more of it than the dialog holds and its control characters named.
std::string ShownPesel(const std::string& pesel);

// A student skipped because the student dialog would refuse his PESEL.
std::string RefusedPeselNote(const ImportedStudent& student);
// The student's surname and first name, each when he has one ("" with neither).
std::string ImportedName(const ImportedStudent& student);

// A student skipped because his PESEL, or the lack of one, repeats that of the student
// `earlierName` (ImportedName) the export starts on `firstLine`; the one without a PESEL is
// told how to bring him in.
std::string RepeatedPeselNote(const ImportedStudent& student, const std::string& earlierName,
                              long long firstLine);
// What the import did to a student it stored, and what he lacks that the student dialog
// asks for (a surname, a first name, a sex the dialog offers) or that tells him apart (a
// PESEL), one line a kind.
void AddStoredStudentNotes(std::vector<std::string>& lines, const ImportedStudent& student);
