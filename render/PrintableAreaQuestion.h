#pragma once
// The question "Obszar zadruku" that "Drukuj" asks before a print whose ink the printer
// would cut off: per page, where and how far, the presses of the print window's buttons that
// make it fit, and the move of the calibration's fields instead. A print on other paper than
// the document's own is told so first, with the choices that put the paper right, and then
// no page is given moves: they would fit the pages to the wrong paper.

#include "render/PrintableArea.h"

#include <QString>

#include <optional>
#include <vector>

// Paper as the print window chooses it: its size and the page's orientation on it.
struct Paper {
    bool a4 = true;
    bool portrait = true;
    bool operator==(const Paper&) const = default;
};

// One choice in the print window: the caption of its field and the item to choose there.
struct FieldChoice {
    QString field;
    QString item;
};

// The print is on other paper than the document's own; `choose` (one or more) prints on the
// document's paper.
struct OtherPaper {
    Paper own;
    Paper chosen;
    std::vector<FieldChoice> choose;
};

// A nudge button as the window shows it: its arrow ("↑") or its row and caption
// ("Wysokość −").
QString NudgeButtonName(NudgeKind kind);

QString PrintableAreaQuestion(const QString& printer,
                              const std::vector<PageOutsidePrintableArea>& pages,
                              const std::optional<OtherPaper>& otherPaper);
