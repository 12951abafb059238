#pragma once
// The question "Obszar zadruku" that "Drukuj" asks before a print whose ink the printer
// would cut off: per page, where and how far, whether its sheet side comes out blank, the
// presses of the print window's buttons that make it fit, and the move of the calibration's
// fields instead. A print on other paper than the document's own is told so first, with the
// choices that put the paper right, and then no page is given moves: they would fit the
// pages to the wrong paper. Such a print is asked about ("Papier") when all its ink fits
// too. A chosen margin set for other paper than the one chosen is named, with the set to
// choose instead; no page is given moves then either. Where no margin set is for the
// document's paper, the question says how to make one or bring the factory one back, and
// gives the presses that bring every page to where that paper has it, ink or not.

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

// No margin set of the list is for the document's paper: the pages stand where a set for
// other paper (or none) puts them. `factorySet` names the factory set for that paper, which
// "Przywróć oryginalne ustawienia" brings back ("" when the factory sets have none).
struct NoSetForPaper {
    Paper paper;
    QString factorySet;
};

// The chosen margin set is for other paper than the paper chosen in the window (its fields
// were changed after the set was chosen): the set's pages stand where that paper has them.
// `chooseSet` names the set of the chosen paper to choose in the field `field` ("" when the
// list has none).
struct SetForOtherPaper {
    QString set;
    Paper setPaper;
    Paper chosen;
    QString field;
    QString chooseSet;
};

// What the question says of the paper before it speaks of the pages.
struct PaperAdvice {
    std::optional<OtherPaper> otherPaper;
    std::optional<SetForOtherPaper> otherSet;
    std::optional<NoSetForPaper> noSet;
};

// A nudge button as the window shows it: its arrow ("↑") or its row and caption
// ("Wysokość −").
QString NudgeButtonName(NudgeKind kind);

// The question "Obszar zadruku" where some page's ink does not fit, else "Papier": what is
// wrong with the paper or the margin set, the pages that stand elsewhere than the paper
// has them, then those whose ink does not fit.
QString PrintableAreaQuestion(const QString& printer,
                              const std::vector<PageOutsidePrintableArea>& pages,
                              const PaperAdvice& paper);
