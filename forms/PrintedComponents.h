#pragma once
// Which components of a page design reach the printed page. The calibration generator writes
// rows for them, the endings pair their words with them, and the table of printed positions
// follows from those rows: one rule, so the three cannot drift apart.

#include "forms/Layout.h"

// A fixed text named "…_DATA_LABEL" or a stored field. Labels without a data marker (the rows
// of dots drawn under fields on screen) are shown only.
bool IsPrintedComponent(const LayoutComponent& component);
