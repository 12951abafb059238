// Ink outside the printable area: which pages and edges, how far, the presses of the print
// window's buttons that make each page fit and the calibration move instead, for a frame
// drawn close to the page's edges. What fits is worked out here from the placement rule
// itself: left and top at their millimetres from the paper's edges, right and bottom the
// printable area's offset further out, the page image stretched in between.
#include "render/PageCanvas.h"
#include "render/PrintableArea.h"
#include "render/PrintableAreaQuestion.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A4 portrait at 254 dpi (10 pixels a millimetre), and its unprintable margins in mm.
constexpr int kDpi = 254;
constexpr double kPaperWidthMm = 210, kPaperHeightMm = 297;
struct MarginsMm {
    double left, top, right, bottom;
};
// 15 mm unprintable at the left and the right, 1 mm at the top and the bottom. The offsets
// differ this much so that a unit across the placed page (its width plus 15 mm, over 885)
// and a unit down it (its height plus 1 mm, over 1314) differ by a tenth.
constexpr MarginsMm kNarrow{15, 1, 15, 1};

PrintableSheet Sheet(const MarginsMm& m = kNarrow)
{
    const QRect paper(0, 0, 2100, 2970);
    return {kDpi, kDpi, paper,
            paper.marginsRemoved(QMargins(int(m.left * 10), int(m.top * 10), int(m.right * 10),
                                          int(m.bottom * 10)))};
}

// The frame's ink, in page units: its one-unit pen covers half a unit either side.
constexpr double kInkLeft = 1.5, kInkTop = 1.5, kInkRight = 883.5, kInkBottom = 1312.5;

// A frame two units inside the page's edges, on the first `count` pages.
PageImages FramedPages(int count = 2)
{
    PageImages pages;
    for (int page = 0; page < count; ++page) {
        PageCanvas canvas;
        canvas.open(pages[page]);
        canvas.rectangle(2, 2, PageImage::kWidth - 2, PageImage::kHeight - 2);
        canvas.close();
    }
    return pages;
}

// How far the frame's ink lies inside the printable limit at the sheet's `edge`, in mm, for
// the page placed at `mm`, its fields moved `shift` units across and down the page, and
// half-turned ((x, y) to (879 − x, 1299 − y)) when `halfTurn`.
double RoomMm(const MarginRect& mm, Edge edge, bool halfTurn, QPointF shift = {},
              const MarginsMm& m = kNarrow)
{
    const double widthMm = mm.X2 - mm.X1 + m.left, heightMm = mm.Y2 - mm.Y1 + m.top;
    double left = kInkLeft + shift.x(), right = kInkRight + shift.x();
    double top = kInkTop + shift.y(), bottom = kInkBottom + shift.y();
    if (halfTurn) {
        std::tie(left, right) = std::pair(879 - right, 879 - left);
        std::tie(top, bottom) = std::pair(1299 - bottom, 1299 - top);
    }
    switch (edge) {
    case Edge::Left:
        return mm.X1 + left * widthMm / PageImage::kWidth - m.left;
    case Edge::Top:
        return mm.Y1 + top * heightMm / PageImage::kHeight - m.top;
    case Edge::Right:
        return kPaperWidthMm - m.right - (mm.X1 + right * widthMm / PageImage::kWidth);
    case Edge::Bottom:
        break;
    }
    return kPaperHeightMm - m.bottom - (mm.Y1 + bottom * heightMm / PageImage::kHeight);
}

// The fields moved `units` away from the page's `edge`.
QPointF Away(Edge edge, int units)
{
    switch (edge) {
    case Edge::Left:
        return {double(units), 0};
    case Edge::Top:
        return {0, double(units)};
    case Edge::Right:
        return {-double(units), 0};
    case Edge::Bottom:
        break;
    }
    return {0, -double(units)};
}

std::array<MarginRect, 4> Both(const MarginRect& first, const MarginRect& second)
{
    return {first, second, first, first};
}

struct Expected {
    int page;
    Edge edge;
    double mm;  // ±0.15
    bool offSheet;
    Edge pageEdge;
};

class PrintableAreaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

TEST_F(PrintableAreaTest, ReportsEachPageAndEdgeWithMovesThatLeaveAMillimetre)
{
    struct Case {
        const char* what;
        std::array<MarginRect, 4> rects;
        bool halfTurn;
        std::vector<Expected> expected;
        std::vector<NudgePresses> presses;  // of the first page reported
    };
    const MarginRect fits{20, 10, 178, 285};
    using K = NudgeKind;
    const Case cases[] = {
        {"both pages fit", Both(fits, fits), false, {}, {}},
        // Worked by hand from RoomMm: the right edge's ink at 20 + 883.5 × 195 / 885 mm,
        // 19.7 mm past 195.
        {"right, past the paper",
         Both({20, 10, 200, 285}, fits),
         false,
         {{1, Edge::Right, 19.7, true, Edge::Right}},
         // 195 mm of page on 180 mm printable: 882 / 885 of it must fit 178 mm, so it loses
         // 18 mm (two a press), its middle 12 mm left: 17 to 179 mm.
         {{K::WidthMinus, 9}, {K::Left, 12}}},
        {"left and top",
         Both(fits, {10, 0, 178, 285}),
         false,
         {{2, Edge::Left, 4.7, false, Edge::Left}, {2, Edge::Top, 0.7, false, Edge::Top}},
         // 183 mm of page on 180 mm printable: 6 mm narrower, its left edge to 16 mm (from
         // 15.7); 2 mm down (its top from 1.7), its height kept.
         {{K::Right, 3}, {K::WidthMinus, 3}, {K::Down, 2}}},
        {"bottom, past the paper",
         Both({20, 10, 178, 310}, fits),
         false,
         {{1, Edge::Bottom, 14.7, true, Edge::Bottom}},
         // 301 mm of page on 295 mm printable: 8 mm shorter, 2 to 294 mm.
         {{K::HeightMinus, 4}, {K::Up, 12}}},
        // Half-turned, page 2's frame moves 15 units up, its top edge now at the bottom.
        {"half-turned second side",
         Both(fits, {20, 10, 178, 300}),
         true,
         {{2, Edge::Bottom, 1.4, true, Edge::Top}},
         // Its ink at 297.35 mm: 3 mm up, its height kept.
         {{K::Up, 3}}},
    };
    const PageImages pages = FramedPages();
    const PrintPlan plan = MakePrintPlan(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PageOutsidePrintableArea> found =
            InkOutsidePrintableArea(plan, c.rects, pages, c.halfTurn, Sheet());
        std::vector<Expected> got;
        for (const PageOutsidePrintableArea& page : found)
            for (const InkOverflow& o : page.edges)
                got.push_back({page.page, o.edge, o.mm, o.offSheet, o.pageEdge});
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].page, c.expected[i].page);
            EXPECT_EQ(got[i].edge, c.expected[i].edge);
            EXPECT_NEAR(got[i].mm, c.expected[i].mm, 0.15);
            EXPECT_EQ(got[i].offSheet, c.expected[i].offSheet);
            EXPECT_EQ(got[i].pageEdge, c.expected[i].pageEdge);
        }
        if (found.empty())
            continue;
        ASSERT_TRUE(found[0].fix);
        EXPECT_EQ(found[0].fix->presses, c.presses);

        for (const PageOutsidePrintableArea& page : found) {
            const MarginRect before = c.rects[page.page - 1];
            const bool turned = c.halfTurn && page.page == 2;
            // The calibration move, with the scale of its own direction: that many units
            // leave at least a millimetre, one unit fewer does not.
            for (const InkOverflow& o : page.edges) {
                SCOPED_TRACE(int(o.edge));
                EXPECT_GE(RoomMm(before, o.edge, turned, Away(o.pageEdge, o.units)), 1.0);
                EXPECT_LT(RoomMm(before, o.edge, turned, Away(o.pageEdge, o.units - 1)), 1.0);
            }
            // The presses, as the window's guards let them through, end where the fix says
            // and leave a millimetre at every limit crossed, and at least as much room as
            // before (or a millimetre) at the others.
            ASSERT_TRUE(page.fix);
            MarginRect pressed = before;
            for (const NudgePresses& p : page.fix->presses)
                for (int i = 0; i < p.count; ++i)
                    ApplyNudge(NudgeRuleOf(page.page, p.kind), pressed);
            EXPECT_EQ(pressed, page.fix->result);
            for (Edge edge : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom}) {
                SCOPED_TRACE(int(edge));
                const double was = RoomMm(before, edge, turned);
                EXPECT_GE(RoomMm(pressed, edge, turned), std::min(1.0, was) - 0.06);
            }
            EXPECT_EQ(page.fix->across, pressed.X1 != before.X1 || pressed.X2 != before.X2);
            EXPECT_EQ(page.fix->down, pressed.Y1 != before.Y1 || pressed.Y2 != before.Y2);
        }
    }
}

// The presses keep a page's size wherever a move fits it, and move it the least, or as near
// as it fits to the place aimed at (where the factory set for the paper places a page put
// there by a set for other paper); only what the printable area leaves no room for comes off
// its size, and the question says so. A4 portrait with the unprintable margins 4 mm left, 2
// top, 5 right and 3 bottom: the limits at 4 and 205 mm across, 2 and 294 mm down. A page
// placed X1 to X2 prints X2 - X1 + 4 mm wide and Y2 - Y1 + 2 mm tall; its frame's ink spans
// 1.5 to 883.5 of its 885 units across, 1.5 to 1312.5 of its 1314 down.
TEST_F(PrintableAreaTest, ThePressesMoveAPageAndTakeOffItsSizeOnlyWhereItCannotFit)
{
    static constexpr MarginsMm kUneven{4, 2, 5, 3};
    // 3 mm unprintable across, 2 at the top and 3 at the bottom: the limits at 3 and 207 mm
    // across, 2 and 294 mm down.
    static constexpr MarginsMm kSlim{3, 2, 3, 3};
    // 5 mm unprintable at the top and the bottom: 287 mm of printable height, 5 to 292 mm.
    static constexpr MarginsMm kShort{4, 5, 5, 5};
    struct Case {
        const char* what;
        MarginRect placed;
        std::optional<MarginRect> aim;  // none: the least move
        MarginRect pressed;             // the edges the presses leave
        int width, height;              // mm, as the edits show them
        double room[4];  // mm from the ink to the limit, left, top, right, bottom; ±0.05
        MarginsMm margins = kUneven;
    };
    const Case cases[] = {
        // "A3 poziomo"'s page 2 on A4: 196 mm wide, its ink from 219.3 to 414.7 mm. At 8 mm
        // it ends at 8 + 883.5 × 196 / 885 = 203.67 mm; at 9, 204.67, less than the
        // millimetre. Down its ink spans 6.33 to 292.67 mm, as on A3.
        {"placed for A3 poziomo",
         {219, 6, 411, 291},
         std::nullopt,
         {8, 6, 200, 291},
         192,
         285,
         {4.33, 4.33, 1.33, 1.33}},
        // The same page on a printer whose printable area is wider, 195 mm wide as printed:
        // at 9 mm its ink spans 9 + 1.5 × 195 / 885 = 9.33 to 9 + 883.5 × 195 / 885 =
        // 203.67 mm, inside the limits with 6.33 and 3.33 mm to spare, so it goes exactly
        // where "A4 pionowo" places it, 9 to 201 mm. The least move would stop at 11 to 203
        // mm, its ink then 205.67 mm, 1.33 mm inside: every field 2 mm off its blank.
        {"placed for A3 poziomo, aimed at the factory A4 place",
         {219, 6, 411, 291},
         MarginRect{9, 6, 201, 291},
         {9, 6, 201, 291},
         192,
         285,
         {6.33, 4.33, 3.33, 1.33},
         kSlim},
        // Aimed at 9 to 201 mm where the ink does not fit there (see the first case): the
        // nearest place that fits, 8 to 200 mm.
        {"aimed at a place where it does not fit",
         {219, 6, 411, 291},
         MarginRect{9, 6, 201, 291},
         {8, 6, 200, 291},
         192,
         285,
         {4.33, 4.33, 1.33, 1.33}},
        // 2 mm low: its ink down to 8 + 1312.5 × 287 / 1314 = 294.67 mm. Up 2 mm it ends at
        // 292.67. Across it stays, 0.33 mm inside at the right.
        {"a little past the bottom",
         {9, 8, 201, 293},
         std::nullopt,
         {9, 6, 201, 291},
         192,
         285,
         {5.33, 4.33, 0.33, 1.33}},
        // 210 mm wide, its ink 2.34 to 211.64 mm, past both limits. Inside them with the
        // millimetre the ink has 199 mm: 882 / 885 of 200 is 199.32, of 198 is 197.33. So the
        // page loses 12 mm (two a press) and its middle moves the least, 2 mm left: 6 to
        // 200 mm, its ink 6.34 to 203.66 mm.
        {"too wide for the printer",
         {2, 6, 208, 291},
         std::nullopt,
         {6, 6, 200, 291},
         194,
         285,
         {2.34, 4.33, 1.34, 1.33}},
        // 286 mm tall as printed (281 and the 5 mm offset), its ink 1311 / 1314 of it,
        // 1.68 mm past the bottom. With a millimetre kept at each limit the ink has 285 mm:
        // 285 mm of page would do (284.35 of ink), but every press moves two edges by 1 mm,
        // so a height changes by 2 mm at a time: 284 (283.35 of ink). Its ink then spans
        // Y1 + 0.32 to Y1 + 283.68 mm, so its top edge may be 6 or 7; 7 moves it the least.
        {"a millimetre too tall",
         {9, 8, 201, 289},
         std::nullopt,
         {9, 7, 201, 286},
         192,
         279,
         {5.33, 2.32, 0.33, 1.32},
         kShort},
        // 300 mm tall as printed, 13 mm more than the printable height: 286 would not do
        // (285.35 of ink), 284 does, as above.
        {"13 mm taller than the printable height",
         {9, 1, 201, 296},
         std::nullopt,
         {9, 7, 201, 286},
         192,
         279,
         {5.33, 2.32, 0.33, 1.32},
         kShort},
    };
    const PageImages pages = FramedPages(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<MarginRect, 4> rects{c.placed, c.placed, c.placed, c.placed};
        std::optional<std::array<MarginRect, 4>> aims;
        if (c.aim)
            aims = std::array<MarginRect, 4>{*c.aim, *c.aim, *c.aim, *c.aim};
        const std::vector<PageOutsidePrintableArea> found = InkOutsidePrintableArea(
            MakePrintPlan(1, false), rects, pages, false, Sheet(c.margins), aims);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(found[0].fix);
        MarginRect pressed = c.placed;
        for (const NudgePresses& p : found[0].fix->presses)
            for (int i = 0; i < p.count; ++i)
                ApplyNudge(NudgeRuleOf(1, p.kind), pressed);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(pressed.X2 - pressed.X1, c.width);
        EXPECT_EQ(pressed.Y2 - pressed.Y1, c.height);
        const Edge edges[] = {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom};
        for (int e = 0; e < 4; ++e)
            EXPECT_NEAR(RoomMm(pressed, edges[e], false, {}, c.margins), c.room[e], 0.05) << e;

        const QString question = PrintableAreaQuestion(QStringLiteral("Beta"), found, {});
        const int narrower = c.placed.X2 - c.placed.X1 - c.width;
        const int shorter = c.placed.Y2 - c.placed.Y1 - c.height;
        const QString smaller = narrower > 0 ? QStringLiteral("o %1 mm węższa").arg(narrower)
                                             : QStringLiteral("o %1 mm niższa").arg(shorter);
        EXPECT_EQ(question.contains(QStringLiteral("Str 1 wyjdzie wtedy %1, a jej pola nie "
                                                   "trafią już dokładnie w swoje miejsca na "
                                                   "blankiecie.")
                                        .arg(smaller)),
                  narrower > 0 || shorter > 0)
            << question.toStdString();
        EXPECT_EQ(question.contains(QStringLiteral("wyjdzie wtedy")), narrower > 0 || shorter > 0)
            << question.toStdString();
    }
}

// Page 1 placed at 2 to 194 mm on A4, its ink from 2.33 mm, 1.67 mm past the left limit at
// 4 mm. Placed by a set for this paper (a school's own, a little off), it moves the least,
// 3 mm right, its ink then 1.33 mm inside, and a move of the fields is offered instead.
// Placed by a set for other paper, it goes where the factory set for this paper places it,
// 9 to 201 mm (its ink to 204.67 mm, 0.33 inside the right limit, as it would be printed by
// that set), and no move of the fields is offered: they would stay on a page standing where
// no blank of this paper has it.
TEST_F(PrintableAreaTest, APagePlacedForOtherPaperGoesToItsPlaceAndItsFieldsAreNotMoved)
{
    static constexpr MarginsMm kUneven{4, 2, 5, 3};
    const MarginRect placed{2, 6, 194, 291};
    struct Case {
        const char* what;
        std::optional<MarginRect> aim;
        MarginRect pressed;
        bool fieldsMove;
    };
    const Case cases[] = {
        {"placed for this paper", std::nullopt, {5, 6, 197, 291}, true},
        {"placed for other paper", MarginRect{9, 6, 201, 291}, {9, 6, 201, 291}, false},
    };
    const PageImages pages = FramedPages(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::array<MarginRect, 4>> aims;
        if (c.aim)
            aims = std::array<MarginRect, 4>{*c.aim, *c.aim, *c.aim, *c.aim};
        const std::vector<PageOutsidePrintableArea> found =
            InkOutsidePrintableArea(MakePrintPlan(1, false), {placed, placed, placed, placed},
                                    pages, false, Sheet(kUneven), aims);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(found[0].fix);
        EXPECT_EQ(found[0].fix->result, c.pressed);
        const QString question = PrintableAreaQuestion(QStringLiteral("Beta"), found, {});
        EXPECT_EQ(question.contains(QStringLiteral("Albo w kalibracji odsuń pola przy lewej "
                                                   "krawędzi strony o ")),
                  c.fieldsMove)
            << question.toStdString();
    }
}

TEST_F(PrintableAreaTest, APageWithoutInkAndAPageThatDoesNotPrintAreNotReported)
{
    PageImages pages = FramedPages();
    pages[1] = PageImage();
    const std::array<MarginRect, 4> past{
        {{0, 0, 230, 320}, {0, 0, 230, 320}, {0, 0, 230, 320}, {0, 0, 230, 320}}};
    const std::vector<PageOutsidePrintableArea> found =
        InkOutsidePrintableArea(MakePrintPlan(2, true), past, pages, false, Sheet());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].page, 1);
    EXPECT_EQ(found[0].edges.size(), 4u);
    EXPECT_TRUE(
        InkOutsidePrintableArea(MakePrintPlan(0, false), past, pages, false, Sheet()).empty());
}

// The question as the window asks it. A print on other paper than the document's own says so
// first and what to choose, and gives the pages no moves: fitted to the wrong paper they
// would spoil the document. On its own paper a move of the calibration's fields is proposed
// up to a tenth of the page; the buttons' presses stay, being this print's alone.
TEST_F(PrintableAreaTest, TheQuestionNamesTheDocumentsPaperAndNoFarMoveOfTheFields)
{
    // A4 at 254 dpi (10 pixels a millimetre), 5 mm unprintable on every side: landscape,
    // the limits at 5 and 292 mm across, 5 and 205 mm down.
    const QRect landscape(0, 0, 2970, 2100), portrait(0, 0, 2100, 2970);
    const PrintableSheet a4LandscapeSheet{kDpi, kDpi, landscape,
                                          landscape.marginsRemoved(QMargins(50, 50, 50, 50))};
    const PrintableSheet a4PortraitSheet{kDpi, kDpi, portrait,
                                         portrait.marginsRemoved(QMargins(50, 50, 50, 50))};
    const QRect a3(0, 0, 4200, 2970);
    const PrintableSheet a3WholeSheet{kDpi, kDpi, a3, a3};
    const MarginRect a4Set{9, 6, 201, 291};  // "A4 pionowo"
    const std::array<MarginRect, 4> a3Set{
        {a4Set, {219, 6, 411, 291}, a4Set, a4Set}};  // "A3 poziomo"
    const Paper a4Portrait{true, true}, a4Landscape{true, false}, a3Landscape{false, false};

    // With the A4 sets on A4 landscape a page is 291 - 6 + 5 = 290 mm tall: its frame's ink
    // ends at 6 + 1312.5 × 290 / 1314 = 295.7 mm, 90.7 mm past the limit and off the sheet.
    const QString bottomOff = QStringLiteral(
        "druk wychodzi 90,7 mm poza dolną granicę obszaru zadruku (także poza kartkę).");
    // 204/3's page 2 is 411 - 219 + 5 = 197 mm wide: its ink ends at
    // 219 + 883.5 × 197 / 885 = 415.7 mm, 123.7 mm past the limit at 292.
    const QString rightOff = QStringLiteral(
        "druk wychodzi 123,7 mm poza prawą granicę obszaru zadruku (także poza kartkę).");
    const QString rightIn =
        QStringLiteral("druk wychodzi 0,7 mm poza prawą granicę obszaru zadruku.");
    const QString bottomIn =
        QStringLiteral("druk wychodzi 3,7 mm poza dolną granicę obszaru zadruku.");
    // The A3 set's page 2 on A4 pionowo: its ink from 219 mm across, past the sheet's 210.
    const QString rightFar = QStringLiteral(
        "druk wychodzi 210,7 mm poza prawą granicę obszaru zadruku (także poza kartkę).");
    const QString lead = QStringLiteral(
        "Część wydruku wypadnie poza obszar, który drukarka Beta może zadrukować, i nie "
        "zostanie wydrukowana:\n\n");
    const QString ask = QStringLiteral("\n\nCzy mimo to drukować?");
    const QString setField = QStringLiteral("Ustawienia druku ( marginesy )");
    const QString otherSet =
        QStringLiteral("Wybrane ustawienia „A3 poziomo” są dla A3 poziomo; wybrano A4 pionowo.");
    const QString noSetA4 = QStringLiteral(
        "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A4 pionowo. Ustaw strony "
        "na A4 pionowo przyciskami pozycjonowania i zapisz je przyciskiem „Zapisz jako nowe "
        "ustawienia”");

    struct Case {
        const char* what;
        int pageCount;
        std::array<MarginRect, 4> rects;
        PrintableSheet sheet;
        PaperAdvice paper;
        QString question;
    };
    const Case cases[] = {
        {"205/3 printed poziomo",
         2,
         {a4Set, a4Set, a4Set, a4Set},
         a4LandscapeSheet,
         {OtherPaper{a4Portrait, a4Landscape, {{"Układ strony", "pionowy"}}}, std::nullopt,
          std::nullopt},
         QStringLiteral("Ten dokument drukuje się na A4 pionowo; wybrano A4 poziomo. W oknie "
                        "drukowania w polu „Układ strony” wybierz „pionowy”.\n\n") +
             lead + "Str 1: " + bottomOff + "\nStr 2: " + bottomOff + ask},
        {"204/3 on A4",
         3,
         a3Set,
         a4LandscapeSheet,
         {OtherPaper{a3Landscape, a4Landscape, {{"Rozmiar strony", "A3"}}}, std::nullopt,
          std::nullopt},
         QStringLiteral("Ten dokument drukuje się na A3 poziomo; wybrano A4 poziomo. W oknie "
                        "drukowania w polu „Rozmiar strony” wybierz „A3”.\n\n") +
             lead + "Str 1: " + bottomOff + "\nStr 2: " + rightOff + " Str 2: " + bottomOff +
             "\nStr 3: " + bottomOff + ask},
        // On A4 portrait, limits at 5 and 205 mm across, 5 and 292 mm down: the A4 set's
        // ink ends at 205.7 mm across and 295.7 mm down; page 2's at 415.7 mm across.
        {"204/3 on A4 pionowo",
         3,
         a3Set,
         a4PortraitSheet,
         {OtherPaper{
              a3Landscape, a4Portrait, {{"Rozmiar strony", "A3"}, {"Układ strony", "poziomy"}}},
          std::nullopt, std::nullopt},
         QStringLiteral("Ten dokument drukuje się na A3 poziomo; wybrano A4 pionowo. W oknie "
                        "drukowania w polu „Rozmiar strony” wybierz „A3”, a w polu „Układ "
                        "strony” „poziomy”.\n\n") +
             lead + "Str 1: " + rightIn + " Str 1: " + bottomIn + "\nStr 2: " + rightFar +
             " Str 2: " + bottomIn + QStringLiteral(" Ze str. 2 nie wydrukuje się nic.") +
             "\nStr 3: " + rightIn + " Str 3: " + bottomIn + ask},
        // On the A4 portrait sheet of Sheet(), the limits at 1 and 296 mm down. The page 10 to
        // 310 mm is 301 mm tall, a unit down 301 / 1314 = 0.2291 mm: its ink at
        // 10 + 1312.5 × 301 / 1314 = 310.66 mm needs 14.66 + 1 mm, 68.4 units, so 69 (a tenth
        // of the page is 131). Its ink, 1311 / 1314 of its height, fits the 293 mm from 2 to
        // 295 only 292 + 1 mm tall: 8 mm shorter, from 2 to 294 mm.
        {"small move of the fields",
         1,
         {{{20, 10, 178, 310}}},
         Sheet(),
         {},
         lead +
             QStringLiteral(
                 "Str 1: druk wychodzi 14,7 mm poza dolną granicę obszaru zadruku (także poza "
                 "kartkę). W oknie drukowania dla str 1 naciśnij 4 razy „Wysokość −”, potem 12 "
                 "razy „↑”: krawędzie str 1 pokażą górną 2, dolną 294 mm. Str 1 wyjdzie wtedy o "
                 "8 mm niższa, a jej pola nie trafią już dokładnie w swoje miejsca na "
                 "blankiecie. Albo w kalibracji odsuń pola przy dolnej krawędzi strony o 69 "
                 "jednostek.") +
             ask},
        // 10 to 330 mm: 321 mm tall, its ink at 10 + 1312.5 × 321 / 1314 = 330.63 mm, 34.6 mm
        // past; the fields would move 35.63 / (321 / 1314) = 146 units. As above, the page
        // fits 292 mm tall, from 2 to 294 mm: 28 mm shorter.
        {"far move of the fields: the presses alone",
         1,
         {{{20, 10, 178, 330}}},
         Sheet(),
         {},
         lead +
             QStringLiteral(
                 "Str 1: druk wychodzi 34,6 mm poza dolną granicę obszaru zadruku (także poza "
                 "kartkę). W oknie drukowania dla str 1 naciśnij 14 razy „Wysokość −”, potem 22 "
                 "razy „↑”: krawędzie str 1 pokażą górną 2, dolną 294 mm. Str 1 wyjdzie wtedy o "
                 "28 mm niższa, a jej pola nie trafią już dokładnie w swoje miejsca na "
                 "blankiecie.") +
             ask},
        // 10 to 380 mm: ink at 10 + 1312.5 × 371 / 1314 = 380.58 mm, 84.6 mm past. The page
        // 371 mm tall must lose 78 mm or more of it, the top edge going up 8 mm at the most:
        // more than a fifth.
        {"far move: the presses only past a fifth of the page",
         1,
         {{{20, 10, 178, 380}}},
         Sheet(),
         {},
         lead +
             QStringLiteral(
                 "Str 1: druk wychodzi 84,6 mm poza dolną granicę obszaru zadruku (także poza "
                 "kartkę). Str 1 zmieści się tu przyciskami pozycjonowania tylko po zmianie jej "
                 "rozmiaru o ponad jedną piątą.") +
             ask},
        // The school kept only its A3 set: 205/3's page 2 stands on the A3 sheet's right half,
        // off the A4 one, and its side comes out blank. Moved, it keeps its 192 mm: at 7 mm
        // its ink ends at 7 + 883.5 × (192 + 5) / 885 = 203.7 mm, 1.3 mm inside, and starts at
        // 7.3 mm. Down, no page 285 + 5 mm tall fits: its ink, 1311 / 1314 of it, must lie
        // within the 285 mm from 6 to 291 mm. 6 mm shorter, from 7 to 286 mm, its ink spans
        // 7.3 to 290.7 mm. Page 1 only moves 2 mm across, from its ink's 205.7 to 203.7 mm.
        {"205/3 with only the A3 set, on A4 pionowo",
         2,
         a3Set,
         a4PortraitSheet,
         {std::nullopt, SetForOtherPaper{"A3 poziomo", a3Landscape, a4Portrait, setField, {}},
          NoSetForPaper{a4Portrait, QStringLiteral("A4 pionowo")}},
         otherSet + QStringLiteral("\n\n") + noSetA4 +
             QStringLiteral(" albo przywróć ustawienia „A4 pionowo” przyciskiem „Przywróć "
                            "oryginalne ustawienia” (zastąpi on wszystkie ustawienia z listy).") +
             "\n\n" + lead + "Str 1: " + rightIn + " Str 1: " + bottomIn +
             QStringLiteral(
                 " W oknie drukowania dla str 1 naciśnij 2 razy „←”, potem 3 razy „Wysokość −”, "
                 "potem 2 razy „↑”: krawędzie str 1 pokażą lewą 7, prawą 199, górną 7, dolną "
                 "286 mm. Str 1 wyjdzie wtedy o 6 mm niższa, a jej pola nie trafią już "
                 "dokładnie w swoje miejsca na blankiecie. Albo w kalibracji odsuń pola przy "
                 "prawej krawędzi strony o 8 jednostek, a przy dolnej o 22 jednostki.\nStr 2: ") +
             rightFar + " Str 2: " + bottomIn +
             QStringLiteral(
                 " Ze str. 2 nie wydrukuje się nic: ta strona kartki wyjdzie pusta. W oknie "
                 "drukowania dla str 2 naciśnij 212 razy „←”, potem 3 razy „Wysokość −”, potem "
                 "2 razy „↑”: krawędzie str 2 pokażą lewą 7, prawą 199, górną 7, dolną 286 mm. "
                 "Str 2 wyjdzie wtedy o 6 mm niższa, a jej pola nie trafią już dokładnie w "
                 "swoje miejsca na blankiecie.") +
             ask},
        // The A3 set chosen for it, with "A4 pionowo" in the list: that set is named, and no
        // page is given moves, which the set chosen instead would undo.
        {"205/3 with the A3 set chosen, on A4 pionowo",
         2,
         a3Set,
         a4PortraitSheet,
         {std::nullopt,
          SetForOtherPaper{"A3 poziomo", a3Landscape, a4Portrait, setField, "A4 pionowo"},
          std::nullopt},
         otherSet +
             QStringLiteral(" W oknie drukowania wybierz „A4 pionowo” w polu „Ustawienia druku "
                            "( marginesy )”.\n\n") +
             lead + "Str 1: " + rightIn + " Str 1: " + bottomIn + "\nStr 2: " + rightFar +
             " Str 2: " + bottomIn +
             QStringLiteral(" Ze str. 2 nie wydrukuje się nic: ta strona kartki wyjdzie pusta.") +
             ask},
        // On A3 all its ink fits the whole sheet: the paper alone is asked about.
        {"205/3 with only the A3 set, on A3",
         2,
         a3Set,
         a3WholeSheet,
         {OtherPaper{
              a4Portrait, a3Landscape, {{"Rozmiar strony", "A4"}, {"Układ strony", "pionowy"}}},
          std::nullopt, NoSetForPaper{a4Portrait, QString()}},
         QStringLiteral("Ten dokument drukuje się na A4 pionowo; wybrano A3 poziomo. W oknie "
                        "drukowania w polu „Rozmiar strony” wybierz „A4”, a w polu „Układ "
                        "strony” „pionowy”.\n\n") +
             noSetA4 + QStringLiteral(".\n\nCzy mimo to drukować na A3 poziomo?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PageOutsidePrintableArea> found = InkOutsidePrintableArea(
            MakePrintPlan(c.pageCount, true), c.rects, FramedPages(c.pageCount), false, c.sheet);
        EXPECT_EQ(PrintableAreaQuestion(QStringLiteral("Beta"), found, c.paper).toStdString(),
                  c.question.toStdString());
    }
}

// A tenth of the page is 88.5 units across and 131.4 down: a move of the fields up to that
// is proposed, one a unit further is not, whichever page edge they move from.
TEST_F(PrintableAreaTest, AMoveOfTheFieldsIsProposedUpToATenthOfThePage)
{
    struct Case {
        Edge pageEdge;
        int units;
        bool proposed;
    };
    const Case cases[] = {
        {Edge::Left, 88, true},   {Edge::Right, 88, true},    {Edge::Left, 89, false},
        {Edge::Right, 89, false}, {Edge::Top, 131, true},     {Edge::Bottom, 131, true},
        {Edge::Top, 132, false},  {Edge::Bottom, 132, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pageEdge) << ", " << c.units);
        const PageOutsidePrintableArea outside{
            1, {{c.pageEdge, 5.0, false, c.pageEdge, c.units}}, {}};
        const QString question = PrintableAreaQuestion(QStringLiteral("Beta"), {outside}, {});
        EXPECT_EQ(question.contains(QStringLiteral(
                      "o ponad jedną piątą. Zamiast tego w kalibracji odsuń pola przy")),
                  c.proposed)
            << question.toStdString();
        EXPECT_TRUE(question.contains(
            QStringLiteral("Str 1 zmieści się tu przyciskami pozycjonowania tylko po zmianie")));
    }
}

// The move of the fields counts its units as Polish does: "jednostkę" after 1, "jednostki"
// after 2 to 4, 22 to 24 …, but "jednostek" after 12 to 14, 112 to 114 and every other
// number.
TEST_F(PrintableAreaTest, TheMoveOfTheFieldsCountsItsUnitsInPolish)
{
    const struct {
        int units;
        const char* words;
    } cases[] = {
        {1, "1 jednostkę"},     {2, "2 jednostki"},     {4, "4 jednostki"},   {5, "5 jednostek"},
        {11, "11 jednostek"},   {12, "12 jednostek"},   {13, "13 jednostek"}, {14, "14 jednostek"},
        {21, "21 jednostek"},   {22, "22 jednostki"},   {24, "24 jednostki"}, {25, "25 jednostek"},
        {112, "112 jednostek"}, {122, "122 jednostki"},
    };
    // Down the page, where a tenth is 131 units: every count is proposed.
    const PlacementFix fix{{{NudgeKind::Down, 1}}, {9, 7, 201, 292}, false, true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const PageOutsidePrintableArea outside{
            1, {{Edge::Top, 0.5, false, Edge::Top, c.units}}, fix};
        EXPECT_TRUE(PrintableAreaQuestion(QStringLiteral("Beta"), {outside}, {})
                        .contains(QStringLiteral(". Albo w kalibracji odsuń pola przy górnej "
                                                 "krawędzi strony o %1.\n\nCzy mimo to drukować?")
                                      .arg(QString::fromUtf8(c.words))));
    }
}

}  // namespace
