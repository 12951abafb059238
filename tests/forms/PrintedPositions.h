#pragma once
// The printed positions of every page design as one text table: a line per printed component
// and drawing element, tab-separated, sorted. The checked-in copy pins where each field
// prints, since the calibration, the forms and the placement tests all derive from the same
// layouts and so cannot see a moved coordinate.

#include "forms/Layout.h"

#include <QString>
#include <QStringList>

// Where the checked-in table lives, below the source folder.
inline constexpr const char* kPrintedPositionsFile = "tests/forms/printed-positions.tsv";

// Whether the renderer prints a component: a "_DATA_LABEL" label or a stored field.
bool IsPrintedComponent(const LayoutComponent& component);

// The whole table as the generator writes it: a header comment, then the sorted lines.
QString PrintedPositionsTable(const LayoutCatalog& catalog);

// What differs between a table's text and the catalogue, one line per component: "<design>
// <name>: rect 90,430,795,460 → 100,430,805,460", a component the table lacks or the layouts
// lost; empty when they agree.
QStringList PrintedPositionChanges(const QString& table, const LayoutCatalog& catalog);
