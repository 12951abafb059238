#pragma once
// Whether a print's ink stays on the part of the sheet the printer can print: every printed
// page image replayed as the print places it, its ink set against the printable area.

#include "render/PageImage.h"
#include "render/PrintPlacement.h"
#include "render/PrintPlan.h"
#include "store/Records.h"

#include <array>
#include <optional>
#include <vector>

enum class SheetEdge { Left, Top, Right, Bottom };

// One page's ink past one edge of the printable area (edges as the page lies on the sheet).
struct InkOverflow {
    int page = 0;  // 1 to 4
    SheetEdge edge = SheetEdge::Left;
    double mm = 0;          // how far the ink reaches past the printable area
    bool offSheet = false;  // past the paper's edge too
    int edgeMm = 0;         // that edge of the page's placement
    // Where that edge must go for the ink to fit, in whole millimetres; none when moving it
    // alone cannot make it fit.
    std::optional<int> fittingEdgeMm;
    // The page's own edge whose fields lie there (the opposite one on a half-turned side),
    // and how far, in page units, they must move away from it instead.
    SheetEdge pageEdge = SheetEdge::Left;
    int units = 0;
};

// Ink reaching less than this past the printable area is left alone.
inline constexpr double kInkOverflowToleranceMm = 0.1;

// The ink of the pages `plan` prints (the second side of a two-sided job half-turned when
// `halfTurnSecondSide`), placed by `rects` on `sheet`, that falls outside its printable
// area: per page, in printing order, edges in the order left, top, right, bottom.
std::vector<InkOverflow> InkOutsidePrintableArea(const PrintPlan& plan,
                                                 const std::array<MarginRect, 4>& rects,
                                                 const PageImages& pages, bool halfTurnSecondSide,
                                                 const PrintableSheet& sheet);

// Where a page image holds ink, in page units (it may reach past the page's frame); an
// empty rectangle for a page without ink.
QRectF InkBounds(const PageImage& page);
