// Ink outside the printable area: which pages and edges, how far, and the placement edge or
// calibration move that makes each fit, for a frame drawn close to the page's edges.
#include "render/PageCanvas.h"
#include "render/PrintableArea.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A4 portrait at 600 dpi, 100 pixels unprintable at the left and right, 50 at the top and
// bottom: printable from 4.23 to 205.77 mm across and from 2.12 to 294.88 mm down.
PrintableSheet Sheet()
{
    const QRect paper(0, 0, 4961, 7016);
    return {600, 600, paper, paper.marginsRemoved(QMargins(100, 50, 100, 50))};
}

// A frame two units inside the page's edges, on pages 1 and 2.
PageImages FramedPages()
{
    PageImages pages;
    for (int page = 0; page < 2; ++page) {
        PageCanvas canvas;
        canvas.open(pages[page]);
        canvas.rectangle(2, 2, PageImage::kWidth - 2, PageImage::kHeight - 2);
        canvas.close();
    }
    return pages;
}

std::array<MarginRect, 4> Both(const MarginRect& first, const MarginRect& second)
{
    return {first, second, first, first};
}

struct Reported {
    int page;
    SheetEdge edge;
    auto operator<=>(const Reported&) const = default;
};

std::set<Reported> Where(const std::vector<InkOverflow>& found)
{
    std::set<Reported> where;
    for (const InkOverflow& o : found)
        where.insert({o.page, o.edge});
    return where;
}

class PrintableAreaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

TEST_F(PrintableAreaTest, ReportsEachPageAndEdgeWithTheMoveThatMakesItFit)
{
    struct Case {
        const char* what;
        std::array<MarginRect, 4> rects;
        bool halfTurn;
        std::vector<InkOverflow> expected;  // page, edge, mm (±0.15), offSheet, edgeMm,
                                            // fittingEdgeMm, pageEdge
    };
    const MarginRect fits{10, 10, 200, 285};
    const Case cases[] = {
        {"both pages fit", Both(fits, fits), false, {}},
        // The right edge lands 4.23 mm further out than the placement says: 209 + 4.23.
        // Worked by hand: the frame's ink reaches from 1.5 to 883.5 units across and to
        // 1312.5 down; a right edge lands 100 pixels further out than its millimetres say,
        // a bottom edge 50. Ink less than 0.1 mm past the area counts as fitting.
        {"right, past the paper",
         Both({10, 10, 209, 285}, fits),
         false,
         {{1, SheetEdge::Right, 7.11, true, 209, 202, SheetEdge::Right}}},
        {"left and top",
         Both(fits, {1, 0, 200, 285}),
         false,
         {{2, SheetEdge::Left, 2.91, false, 1, 4, SheetEdge::Left},
          {2, SheetEdge::Top, 1.69, false, 0, 2, SheetEdge::Top}}},
        {"bottom, past the paper",
         Both({10, 10, 200, 300}, fits),
         false,
         {{1, SheetEdge::Bottom, 6.86, true, 300, 293, SheetEdge::Bottom}}},
        // Half-turned, page 2's frame moves 15 units up, its top edge now at the bottom.
        {"half-turned second side",
         Both(fits, {10, 10, 200, 298}),
         true,
         {{2, SheetEdge::Bottom, 1.60, false, 298, 296, SheetEdge::Top}}},
    };
    const PageImages pages = FramedPages();
    const PrintPlan plan = MakePrintPlan(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<InkOverflow> found =
            InkOutsidePrintableArea(plan, c.rects, pages, c.halfTurn, Sheet());
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const InkOverflow& got = found[i];
            const InkOverflow& want = c.expected[i];
            EXPECT_EQ(got.page, want.page);
            EXPECT_EQ(got.edge, want.edge);
            EXPECT_NEAR(got.mm, want.mm, 0.15);
            EXPECT_EQ(got.offSheet, want.offSheet);
            EXPECT_EQ(got.edgeMm, want.edgeMm);
            EXPECT_EQ(got.fittingEdgeMm, want.fittingEdgeMm);
            EXPECT_EQ(got.pageEdge, want.pageEdge);

            // The edge the warning proposes fits that edge; one millimetre less does not.
            const auto placedWith = [&](int edgeMm) {
                std::array<MarginRect, 4> moved = c.rects;
                MarginRect& rect = moved[got.page - 1];
                int* edges[] = {&rect.X1, &rect.Y1, &rect.X2, &rect.Y2};
                *edges[int(got.edge)] = edgeMm;
                return Where(InkOutsidePrintableArea(plan, moved, pages, c.halfTurn, Sheet()));
            };
            const int inwards = got.edge == SheetEdge::Left || got.edge == SheetEdge::Top ? 1 : -1;
            EXPECT_FALSE(placedWith(*got.fittingEdgeMm).contains({got.page, got.edge}));
            EXPECT_TRUE(placedWith(*got.fittingEdgeMm - inwards).contains({got.page, got.edge}));

            // So do the page's fields moved that many units away from the page's edge.
            PageImages shifted = pages;
            const int away = got.pageEdge == SheetEdge::Left || got.pageEdge == SheetEdge::Top
                                 ? got.units
                                 : -got.units;
            const bool acrossPage =
                got.pageEdge == SheetEdge::Left || got.pageEdge == SheetEdge::Right;
            PageCanvas canvas;
            canvas.open(shifted[got.page - 1]);
            canvas.rectangle(2 + (acrossPage ? away : 0), 2 + (acrossPage ? 0 : away),
                             PageImage::kWidth - 2 + (acrossPage ? away : 0),
                             PageImage::kHeight - 2 + (acrossPage ? 0 : away));
            canvas.close();
            EXPECT_FALSE(Where(InkOutsidePrintableArea(plan, c.rects, shifted, c.halfTurn, Sheet()))
                             .contains({got.page, got.edge}));
        }
    }
}

TEST_F(PrintableAreaTest, APageWithoutInkAndAPageThatDoesNotPrintAreNotReported)
{
    PageImages pages = FramedPages();
    pages[1] = PageImage();
    const std::array<MarginRect, 4> past{
        {{0, 0, 230, 320}, {0, 0, 230, 320}, {0, 0, 230, 320}, {0, 0, 230, 320}}};
    EXPECT_EQ(Where(InkOutsidePrintableArea(MakePrintPlan(2, true), past, pages, false, Sheet())),
              (std::set<Reported>{{1, SheetEdge::Left},
                                  {1, SheetEdge::Top},
                                  {1, SheetEdge::Right},
                                  {1, SheetEdge::Bottom}}));
    EXPECT_TRUE(
        InkOutsidePrintableArea(MakePrintPlan(0, false), past, pages, false, Sheet()).empty());
}

}  // namespace
