#include "render/PrintableArea.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// The page is replayed at this many pixels per page unit (a tenth of a millimetre on the
// sheet), onto a picture that reaches this many units past the page's frame on every side.
constexpr int kScale = 2;
constexpr int kReach = 150;
// A pixel is ink where it is darker than this, as a printed PDF's rendering is measured.
constexpr int kInkBelow = 224;

constexpr SheetEdge kEdges[] = {SheetEdge::Left, SheetEdge::Top, SheetEdge::Right,
                                SheetEdge::Bottom};

bool Across(SheetEdge edge)
{
    return edge == SheetEdge::Left || edge == SheetEdge::Right;
}

SheetEdge Opposite(SheetEdge edge)
{
    switch (edge) {
    case SheetEdge::Left:
        return SheetEdge::Right;
    case SheetEdge::Top:
        return SheetEdge::Bottom;
    case SheetEdge::Right:
        return SheetEdge::Left;
    case SheetEdge::Bottom:
        break;
    }
    return SheetEdge::Top;
}

// How far `ink` reaches past `area` at `edge` (negative: inside).
double Past(const QRectF& area, const QRectF& ink, SheetEdge edge)
{
    switch (edge) {
    case SheetEdge::Left:
        return area.left() - ink.left();
    case SheetEdge::Top:
        return area.top() - ink.top();
    case SheetEdge::Right:
        return ink.right() - area.right();
    case SheetEdge::Bottom:
        break;
    }
    return ink.bottom() - area.bottom();
}

int& EdgeOf(MarginRect& rect, SheetEdge edge)
{
    switch (edge) {
    case SheetEdge::Left:
        return rect.X1;
    case SheetEdge::Top:
        return rect.Y1;
    case SheetEdge::Right:
        return rect.X2;
    case SheetEdge::Bottom:
        break;
    }
    return rect.Y2;
}

int EdgeValue(MarginRect rect, SheetEdge edge)
{
    return EdgeOf(rect, edge);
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
    double toMm(double pixels, SheetEdge edge) const
    {
        return pixels * 25.4 / (Across(edge) ? sheet.dpiX : sheet.dpiY);
    }
    double pastMm(const MarginRect& mm, SheetEdge edge) const
    {
        return toMm(Past(QRectF(sheet.printable), inkOnPaper(mm), edge), edge);
    }

    // The nearest whole millimetre, inwards, that edge of the placement fits the ink at.
    std::optional<int> fittingEdge(const MarginRect& mm, SheetEdge edge) const
    {
        MarginRect moved = mm;
        const int inwards = edge == SheetEdge::Left || edge == SheetEdge::Top ? 1 : -1;
        while (true) {
            EdgeOf(moved, edge) += inwards;
            if (moved.X2 <= moved.X1 || moved.Y2 <= moved.Y1)
                return std::nullopt;
            if (pastMm(moved, edge) < kInkOverflowToleranceMm)
                return EdgeOf(moved, edge);
        }
    }
};

}  // namespace

QRectF InkBounds(const PageImage& page)
{
    QImage picture((PageImage::kWidth + 2 * kReach) * kScale,
                   (PageImage::kHeight + 2 * kReach) * kScale, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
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
    return QRectF(double(left) / kScale - kReach, double(top) / kScale - kReach,
                  double(right + 1 - left) / kScale, double(bottom + 1 - top) / kScale);
}

std::vector<InkOverflow> InkOutsidePrintableArea(const PrintPlan& plan,
                                                 const std::array<MarginRect, 4>& rects,
                                                 const PageImages& pages, bool halfTurnSecondSide,
                                                 const PrintableSheet& sheet)
{
    std::vector<InkOverflow> found;
    for (const PrintJobPlan& job : plan.jobs) {
        for (std::size_t side = 0; side < job.sides.size(); ++side) {
            for (int page : job.sides[side]) {
                const QRectF ink = InkBounds(pages[page - 1]);
                if (ink.isEmpty())
                    continue;
                const PlacedPage placed{sheet, ink, IsHalfTurnedSide(side, halfTurnSecondSide)};
                const MarginRect& mm = rects[page - 1];
                const QRectF onPaper = placed.inkOnPaper(mm);
                const QRect target = placed.target(mm);
                for (SheetEdge edge : kEdges) {
                    const double past = Past(QRectF(sheet.printable), onPaper, edge);
                    if (placed.toMm(past, edge) < kInkOverflowToleranceMm)
                        continue;
                    const double unitSize = Across(edge)
                                                ? double(target.width()) / PageImage::kWidth
                                                : double(target.height()) / PageImage::kHeight;
                    found.push_back({page, edge, placed.toMm(past, edge),
                                     Past(QRectF(sheet.paper), onPaper, edge) > 0,
                                     EdgeValue(mm, edge), placed.fittingEdge(mm, edge),
                                     placed.halfTurn ? Opposite(edge) : edge,
                                     int(std::ceil(past / std::abs(unitSize)))});
                }
            }
        }
    }
    return found;
}
