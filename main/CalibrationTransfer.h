#pragma once
// Export and import of the user's calibration file as a whole. Both take their source as
// SQLite reads it and replace their target only with a complete copy, after SQLite has
// settled a journal or log beside it (ReplaceDatabaseFile): what SQLite reads of the target
// afterwards is what was exported or imported. The import takes only a sound calibration
// file: intact, with every calibration set and every column of a set.
// On failure the stream holds the message (also logged) and the target is unchanged.
#include <string>

#include "store/ErrorStream.h"
#include "store/NameLead.h"

// `target` as the check of the chosen name found it (SaveTargetOf).
bool ExportCalibrationFile(ErrorStream& es, const SaveTarget& target);
bool ImportCalibrationFile(ErrorStream& es, const std::string& source);
