#pragma once
// One student of an export as an import reads him: his rows, and what the import did to
// them that the closing message tells (store/ImportNoteText.h). Fields are kept as that
// message names them (FieldInWords).
#include <string>
#include <utility>
#include <vector>

#include "store/Records.h"

// The most lines a grade-sheet memo keeps: they are tagged with two digits.
inline constexpr int kMaxMemoLines = 99;

struct ImportedStudent {
    long long line = 0;  // the export's line that starts him
    std::string pesel;   // as the export gives it
    std::string table;
    std::vector<FieldRecord> personal;
    std::vector<FieldRecord> documents;
    std::vector<std::pair<std::string, int>> memoLinesDropped;  // memo, lines past the 99th
    std::vector<std::string> fieldsCleaned;  // fields whose control characters were left out
    std::vector<std::pair<std::string, int>> fieldsCut;  // field, the length it was cut to
};
