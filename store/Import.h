#pragma once
// Import of the older Windows-1250 text exports into a new working copy.
#include <string>
#include <vector>
#include "store/ErrorStream.h"
#include "store/Progress.h"

// What an import that succeeded passed over or changed, one line for the user per thing
// (store/ImportNoteText.h): a student skipped because the student dialog would refuse his
// PESEL or because it (or the lack of one) repeats an earlier student's; for a student
// stored, the fields whose control characters were left out, the fields cut to what they
// hold, grade-sheet memo lines beyond the 99 such a memo can keep, and a surname, first name
// or sex the student dialog asks for and he lacks, or a PESEL. An import that failed because the
// folder of the file it writes could not take the file leaves that failure's system code: ENOSPC
// when the folder is full, EIO on a disk error (0 for every other failure).
struct ImportNotes {
    std::vector<std::string> skipped;
    int folderError = 0;
};

// Music-school export (".snv"): personal data and every document block.
bool bFunImportDataFromFile(ErrorStream& es, const std::string& source, const std::string& target,
                            ProgressSink* progress = nullptr, ImportNotes* notes = nullptr);
// Primary-school export (".m46"): personal data only.
bool bFunImportPrimaryDataFromFile(ErrorStream& es, const std::string& source,
                                   const std::string& target, ProgressSink* progress = nullptr,
                                   ImportNotes* notes = nullptr);
