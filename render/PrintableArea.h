#pragma once
// Whether a print's ink stays on the part of the sheet the printer can print: every printed
// page image replayed as the print places it, its ink set against the printable area, and
// for each page that does not fit the presses of the print window's buttons that make it fit.

#include "render/PageImage.h"
#include "render/PrintNudgeFit.h"
#include "render/PrintPlacement.h"
#include "render/PrintPlan.h"
#include "store/Records.h"

#include <array>
#include <optional>
#include <vector>

// Ink reaching less than this past the printable area is left alone.
inline constexpr double kInkOverflowToleranceMm = 0.1;
// What the suggested moves leave between the ink and the printable limit: a printer's real
// margin may be a few tenths of a millimetre wider than its driver says.
inline constexpr double kSuggestedClearanceMm = 1.0;

// A page's ink past one edge of the printable area (edges as the page lies on the sheet).
struct InkOverflow {
    Edge edge = Edge::Left;
    double mm = 0;          // how far the ink reaches past the printable area
    bool offSheet = false;  // past the paper's edge too
    // The page's own edge whose fields lie there (the opposite one on a half-turned side),
    // and how far, in page units, they must move away from it to lie kSuggestedClearanceMm
    // inside the printable area.
    Edge pageEdge = Edge::Left;
    int units = 0;
};

struct PageOutsidePrintableArea {
    int page = 0;                     // 1 to 4
    std::vector<InkOverflow> edges;   // in the order left, top, right, bottom
    std::optional<PlacementFix> fix;  // none when the window's buttons cannot (FitWithNudges)
    bool printsNothing = false;       // none of its ink lies in the printable area
    bool blankSide = false;           // nor any other page's of its sheet side: it comes out blank
    // Not where the paper has it (InkOutsidePrintableArea's `aims`): its presses bring it
    // there, and a move of the calibration's fields would leave it where it is.
    bool elsewhere = false;
};

// The pages `plan` prints (the second side of a two-sided job half-turned when
// `halfTurnSecondSide`), placed by `rects` on `sheet`, whose ink falls outside its printable
// area, in printing order, their presses the least move. With `aims` (the pages placed by a
// set for other paper: where the factory set for this paper places them) also every page,
// with ink or without, that the presses would bring nearer to its aim, and the presses
// bring each page as near to its aim as it fits.
std::vector<PageOutsidePrintableArea>
InkOutsidePrintableArea(const PrintPlan& plan, const std::array<MarginRect, 4>& rects,
                        const PageImages& pages, bool halfTurnSecondSide,
                        const PrintableSheet& sheet,
                        const std::optional<std::array<MarginRect, 4>>& aims = std::nullopt);

// Where a page image holds ink, in page units (it may reach past the page's frame); an
// empty rectangle for a page without ink.
QRectF InkBounds(const PageImage& page);
