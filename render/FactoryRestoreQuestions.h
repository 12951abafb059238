#pragma once
// The questions asked before the factory calibration or the factory margin sets take the
// place of the user's: the window's question, then a line of what "Tak" replaces and
// removes.
#include <QString>

#include <optional>
#include <string>
#include <vector>

// `differing` of `sets` calibration sets differ from the factory file (untold when unknown
// or none).
QString CalibrationRestoreQuestion(std::optional<int> differing, int sets);
// `ownSets`: the names of the school's own margin sets, which the restore removes (untold
// when unknown or none).
QString MarginRestoreQuestion(const std::optional<std::vector<std::string>>& ownSets);
