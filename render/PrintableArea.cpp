/*
 * Measures where each page's ink lands on the sheet and how far it passes the printable area.
 * InkBounds renders a page image in grayscale and boxes its dark pixels in page units; PlacedPage
 * maps that box through the page's placement and optional half-turn onto paper pixels.
 * InkOutsidePrintableArea walks jobs, sides and pages, records overrunning edges and asks
 * FitWithNudges for presses that bring the page inside or to its aim.
 */
#include "render/PrintableArea.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// The page is replayed at this many pixels per page unit (a tenth of a millimetre on the
// sheet), onto a picture that reaches this many units past the page's frame on every side.
constexpr int kScale = 2;
// Ink lying more than 150 units outside the page frame falls off the picture and is not measured.
constexpr int kReach = 150;
// A pixel is ink where it is darker than this, as a printed PDF's rendering is measured.
constexpr int kInkBelow = 224;

constexpr Edge kEdges[] = {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom};

bool Across(Edge edge)
{
    return edge == Edge::Left || edge == Edge::Right;
}

// Used for half-turned sides: after a turn through 180° the sheet's left edge meets the page's
// right edge, and so on.
Edge Opposite(Edge edge)
{
    switch (edge) {
    case Edge::Left:
        return Edge::Right;
    case Edge::Top:
        return Edge::Bottom;
    case Edge::Right:
        return Edge::Left;
    case Edge::Bottom:
        break;
    }
    return Edge::Top;
}

// How far `ink` reaches past `area` at `edge` (negative: inside).
double Past(const QRectF& area, const QRectF& ink, Edge edge)
{
    switch (edge) {
    case Edge::Left:
        return area.left() - ink.left();
    case Edge::Top:
        return area.top() - ink.top();
    case Edge::Right:
        return ink.right() - area.right();
    case Edge::Bottom:
        break;
    }
    return ink.bottom() - area.bottom();
}

// One printed page as the print lays it on the sheet.
struct PlacedPage {
    const PrintableSheet& sheet;
    QRectF ink;  // page units
    bool halfTurn;

    QRect target(const MarginRect& mm) const
    {
        return sheet.onPaper(PlacePage(mm, sheet.metrics()));
    }
    QRectF inkOnPaper(const MarginRect& mm) const
    {
        return PageToTarget(target(mm), halfTurn).mapRect(ink);
    }
    int dpi(Edge edge) const { return Across(edge) ? sheet.dpiX : sheet.dpiY; }
    double toMm(double pixels, Edge edge) const { return pixels * 25.4 / dpi(edge); }
    double pastMm(const MarginRect& mm, Edge edge) const
    {
        return toMm(Past(QRectF(sheet.printable), inkOnPaper(mm), edge), edge);
    }
};

}  // namespace

QRectF InkBounds(const PageImage& page)
{
    // (885 + 300) × 2 by (1314 + 300) × 2 pixels, that is 2370 × 3228.
    QImage picture((PageImage::kWidth + 2 * kReach) * kScale,
                   (PageImage::kHeight + 2 * kReach) * kScale, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    {
        // The painter ends when this block closes, before the pixels are read.
        QPainter painter(&picture);
        // Scaling before translating makes the shift count in page units: the page origin lands on
        // pixel 300.
        painter.scale(kScale, kScale);
        painter.translate(kReach, kReach);
        page.replay(painter);
    }
    int left = picture.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        int first = 0;
        while (first < picture.width() && row[first] >= kInkBelow)
            ++first;
        if (first == picture.width())
            continue;
        int last = picture.width() - 1;
        // Needs no bound: the row has an ink pixel at `first`, so this stops at or right of it.
        while (row[last] >= kInkBelow)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (right < 0)
        return {};
    // Pixel indices back to page units: column 300 is unit 0, and right + 1 makes the box cover
    // the last pixel whole.
    return QRectF(double(left) / kScale - kReach, double(top) / kScale - kReach,
                  double(right + 1 - left) / kScale, double(bottom + 1 - top) / kScale);
}

std::vector<PageOutsidePrintableArea>
InkOutsidePrintableArea(const PrintPlan& plan, const std::array<MarginRect, 4>& rects,
                        const PageImages& pages, bool halfTurnSecondSide,
                        const PrintableSheet& sheet,
                        const std::optional<std::array<MarginRect, 4>>& aims)
{
    std::vector<PageOutsidePrintableArea> found;
    for (const PrintJobPlan& job : plan.jobs) {
        for (std::size_t side = 0; side < job.sides.size(); ++side) {
            const std::size_t sideStart = found.size();
            bool sidePrints = false;
            for (int page : job.sides[side]) {
                const QRectF ink = InkBounds(pages[page - 1]);
                const MarginRect& mm = rects[page - 1];
                // Without aims each page's own rectangle is its aim, so only overruns can make an
                // entry.
                const MarginRect& aim = aims ? (*aims)[page - 1] : mm;
                if (ink.isEmpty()) {
                    // Printed anywhere it is blank; its place still counts on its paper.
                    if (!aims)
                        continue;
                    PageOutsidePrintableArea blank{page, {}, std::nullopt};
                    // With every clearance infinite no limit is crossed and every place fits, so
                    // the fix only moves the page toward its aim; an entry is kept only when that
                    // takes a press.
                    blank.fix = FitWithNudges(
                        page, mm, aim,
                        [](const MarginRect&, Edge) { return std::numeric_limits<double>::max(); },
                        kSuggestedClearanceMm, kInkOverflowToleranceMm);
                    blank.elsewhere = true;
                    if (blank.fix && !blank.fix->presses.empty())
                        found.push_back(std::move(blank));
                    continue;
                }
                const PlacedPage placed{sheet, ink, IsHalfTurnedSide(side, halfTurnSecondSide)};
                const QRectF onPaper = placed.inkOnPaper(mm);
                const QRect target = placed.target(mm);
                PageOutsidePrintableArea outside{page, {}, std::nullopt};
                // A page whose ink misses the printable area entirely prints nothing; such a side
                // is marked blank below.
                outside.printsNothing = !QRectF(sheet.printable).intersects(onPaper);
                sidePrints = sidePrints || !outside.printsNothing;
                for (Edge edge : kEdges) {
                    const double past = Past(QRectF(sheet.printable), onPaper, edge);
                    if (placed.toMm(past, edge) < kInkOverflowToleranceMm)
                        continue;
                    // The page image is stretched into the placement: a unit across is the
                    // placement's width over 885, a unit down its height over 1314.
                    const double unitPixels = Across(edge)
                                                  ? double(target.width()) / PageImage::kWidth
                                                  : double(target.height()) / PageImage::kHeight;
                    // The overrun plus the suggested clearance in device pixels; divided by pixels
                    // per page unit and rounded up, it gives the page units the ink must shift,
                    // kept positive for a placement of negative width or height.
                    const double wanted = past + kSuggestedClearanceMm * placed.dpi(edge) / 25.4;
                    // Also records whether the ink passes the paper's own edge, and the page's
                    // edge that meets it: the opposite one on a half-turned side.
                    outside.edges.push_back({edge, placed.toMm(past, edge),
                                             Past(QRectF(sheet.paper), onPaper, edge) > 0,
                                             placed.halfTurn ? Opposite(edge) : edge,
                                             int(std::ceil(wanted / std::abs(unitPixels)))});
                }
                outside.elsewhere = !StandsAtAim(mm, aim);
                if (outside.edges.empty() && !outside.elsewhere)
                    continue;
                // Clearance is the negated overrun in mm, recomputed for each trial placement the
                // search makes.
                outside.fix = FitWithNudges(
                    page, mm, aim,
                    [&](const MarginRect& moved, Edge edge) { return -placed.pastMm(moved, edge); },
                    kSuggestedClearanceMm, kInkOverflowToleranceMm);
                // Where its ink fits, a page as near to its aim as it fits is left there.
                if (outside.edges.empty() && (!outside.fix || outside.fix->presses.empty()))
                    continue;
                found.push_back(std::move(outside));
            }
            // Every entry from this side, blank pages included, gets blankSide when none of the
            // side's pages put ink on the printable area.
            for (std::size_t i = sideStart; i < found.size(); ++i)
                found[i].blankSide = !sidePrints;
        }
    }
    return found;
}
