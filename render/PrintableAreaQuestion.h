#pragma once
// The question "Obszar zadruku" that "Drukuj" asks before a print whose ink the printer
// would cut off: per page, where and how far, the presses of the print window's buttons that
// make it fit, and the move of the calibration's fields instead.

#include "render/PrintableArea.h"

#include <QString>

#include <vector>

// A nudge button as the window shows it: its arrow ("↑") or its row and caption
// ("Wysokość −").
QString NudgeButtonName(NudgeKind kind);

QString PrintableAreaQuestion(const QString& printer,
                              const std::vector<PageOutsidePrintableArea>& pages);
