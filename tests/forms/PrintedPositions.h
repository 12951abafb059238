#pragma once
// Every row the print draws, as one text table: a line per row of every factory calibration
// set, tab-separated, the sets in name order and each set's rows in the order the renderer
// draws them. The checked-in copy pins what places the ink: the layouts, the generator that
// turns them into calibration rows (endings placed by their words' printed width) and the
// file it writes, which the renderer loads.

#include "tools/calibration/CalibrationSets.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Where the checked-in table lives, below the source folder.
inline constexpr const char* kPrintedPositionsFile = "tests/forms/printed-positions.tsv";

// Whether a set is drawn by the certificate rules (its rows' names carry their page).
bool IsCertificateSet(const std::string& set);

// Every set of the catalogue read from a calibration file, in the file's table order, through
// the loader the renderer uses. Throws std::runtime_error naming the set that does not load.
std::vector<CalibrationSetRows> ReadCalibrationSets(const std::string& file);

// The whole table as the generator writes it: a header comment, then the lines.
QString PrintedPositionsTable(const std::vector<CalibrationSetRows>& sets);

// What differs between a table's text and the sets, one line per row: "<set> <row name>:
// rect 90,430,795,460 → 100,430,805,460; size 9 → 10", a row the table lacks or the sets
// lost, a set drawn in another order; empty when they agree.
QStringList PrintedPositionChanges(const QString& table,
                                   const std::vector<CalibrationSetRows>& sets);
