// The drawing operations with the numbers they must reproduce: box tops, alignments,
// clipping, strike-out lines, justification, dot leaders, pictures and the highlight.
#include "render/Fonts.h"
#include "render/Primitives.h"
#include "tests/render/RenderFixtures.h"
#include "tests/support/CallBound.h"
#include "tests/support/TempFolders.h"
#include "platform/ScriptedDialogs.h"
#include "store/ErrorStream.h"
#include "store/Logs.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include <limits>

namespace {

// Each test draws through a fresh canvas into the member page; the context carries the options,
// the preview view and the selected row that the primitives consult.
class PrimitivesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Opens a canvas on the shared page, runs the operations and closes it, then returns the page
    // for inspection; the loops below expect only one draw's items per page.
    PageImage& draw(const std::function<void(PageCanvas&)>& operations)
    {
        PageCanvas canvas;
        canvas.open(page);
        operations(canvas);
        canvas.close();
        return page;
    }

    PageImage page;
    DrawContext context;
};

TEST_F(PrimitivesTest, TheBoxEndsAtY2AndIsTextHeightPlusAQuarterOfTheSizeHigh)
{
    for (const int size : {3, 12, 14}) {
        const CalibrationRecord row = Row("X", 100, 100, 400, 500, size);
        draw([&](PageCanvas& c) { DrawFieldText(context, "tekst", row, c, 1, row.name); });
        const auto runs = TextRuns(page);
        ASSERT_EQ(runs.size(), 1u);
        const int height = TextHeight(MakePageFont("Times New Roman", size, {}));
        // The box's bottom is y2 and its top is y2 minus the text height minus size / 4 in integer
        // division; for 12 pt with a text height of 19 this gives 500 - 19 - 3 = 478, and for 3 pt
        // the quarter term is 0.
        EXPECT_EQ(runs[0].box.top(), 500 - height - size / 4) << size << " pt";
        // QRect::bottom() is top + height - 1, so the +1 places the exclusive bottom edge exactly
        // on y2.
        EXPECT_EQ(runs[0].box.bottom() + 1, 500);
        if (size == 12) {
            EXPECT_EQ(runs[0].box.top(), 478);
        }
    }
}

TEST_F(PrimitivesTest, AlignmentsAndClipping)
{
    struct Case {
        int align;
        bool clip;
        HAlign expected;
    };
    // Alignment 0, 1 and 2 give left, centre and right; values outside that range, such as -1 or
    // 7, fall back to centre. The clip flag follows the option, and the box always spans x1 to x2,
    // 300 wide.
    const Case cases[] = {
        {0, false, HAlign::Left},    {1, false, HAlign::Center}, {2, false, HAlign::Right},
        {-1, false, HAlign::Center}, {7, true, HAlign::Center},  {0, true, HAlign::Left},
    };
    for (const Case& c : cases) {
        context.options.clipText = c.clip;
        const CalibrationRecord row = Row("X", 100, 100, 400, 500, 12, c.align);
        draw(
            [&](PageCanvas& canvas) { DrawFieldText(context, "tekst", row, canvas, 1, row.name); });
        const auto runs = TextRuns(page);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].align, c.expected) << "align " << c.align;
        EXPECT_EQ(runs[0].clip, c.clip) << "align " << c.align;
        EXPECT_EQ(runs[0].box.left(), 100);
        EXPECT_EQ(runs[0].box.width(), 300);
    }
}

TEST_F(PrimitivesTest, StyleFlagsGoIntoTheFont)
{
    CalibrationRecord row = Row("X", 0, 0, 300, 100, 12);
    row.font_style_bold = 1;
    // Any nonzero style value counts as set, so 5 underlines just as 1 would.
    row.font_style_underline = 5;
    draw([&](PageCanvas& c) { DrawFieldText(context, "a", row, c, 1, row.name); });
    const QFont font = TextRuns(page).at(0).font;
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
}

TEST_F(PrimitivesTest, EmptyFieldsAreStruckOutAtTheHeightOfTheDotsOption)
{
    struct Case {
        bool strikeEmpty;
        bool noDots;
        QString text;
        int lineY;  // 0: no line
    };
    // With y2 = 500, an empty field is struck out at y = 490 when dots are printed and at y = 485
    // when they are not, from x1 to x2. A single blank is not empty, so it is drawn as text and
    // gets no line.
    const Case cases[] = {
        {true, false, "", 490}, {true, true, "", 485}, {false, false, "", 0},
        {false, true, "", 0},   {true, false, " ", 0},
    };
    for (const Case& c : cases) {
        context.options.strikeEmpty = c.strikeEmpty;
        context.options.printNoDots = c.noDots;
        const CalibrationRecord row = Row("X", 100, 100, 400, 500);
        draw([&](PageCanvas& canvas) { DrawFieldText(context, c.text, row, canvas, 1, row.name); });
        const auto lines = Lines(page);
        if (c.lineY == 0) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].from, QPoint(100, c.lineY));
            EXPECT_EQ(lines[0].to, QPoint(400, c.lineY));
        }
        EXPECT_EQ(TextRuns(page).size(), c.text.isEmpty() ? 0u : 1u);
    }
}

TEST_F(PrimitivesTest, JustificationNeedsFiveBlanksAndEndsFlushRight)
{
    struct Case {
        QString text;
        std::size_t runs;  // pieces and blanks drawn
    };
    // Four blanks are too few to justify, so the text is drawn as one run; with five blanks, six
    // pieces and five blank runs make 11.
    const Case cases[] = {
        {"jeden dwa trzy cztery pięć", 1},
        {"jeden dwa trzy cztery pięć sześć", 11},
        {"jeden  dwa trzy cztery pięć", 11},  // the double blank counts twice
    };
    for (const Case& c : cases) {
        draw([&](PageCanvas& canvas) {
            canvas.setFontFace("Times New Roman");
            canvas.setFontSize(12);
            DrawJustifiedText(canvas, 100, 50, 700, 80, c.text);
        });
        const auto runs = TextRuns(page);
        ASSERT_EQ(runs.size(), c.runs) << c.text.toStdString();
        EXPECT_EQ(runs.front().box.left(), 100);
        if (c.runs == 1) {
            EXPECT_EQ(runs[0].text, c.text);
            continue;
        }
        PageCanvas measure;
        PageImage scratch;
        measure.open(scratch);
        measure.setFontFace("Times New Roman");
        measure.setFontSize(12);
        QString words = c.text;
        words.remove(u' ');
        // The spare width is shared out over five gaps: the 600 units between x = 100 and x = 700,
        // minus the width of the text with its blanks removed, divided by 5 in integer division.
        const int gap = (600 - measure.textWidth(words)) / 5;
        EXPECT_EQ(runs.back().box.left() + runs.back().box.width(), 700)
            << "last piece flush right";
        // Odd indices are the blank runs; each is one gap wide, and the next piece starts one gap
        // after the blank's left edge.
        for (std::size_t i = 1; i + 1 < runs.size(); i += 2) {
            EXPECT_EQ(runs[i].text, " ");
            EXPECT_EQ(runs[i].box.width(), gap);
            if (i + 2 < runs.size()) {
                EXPECT_EQ(runs[i + 1].box.left(), runs[i].box.left() + gap);
            }
        }
    }
    // The page still holds the double-blank case, so its runs are "jeden", " ", "", " ", "dwa" and
    // so on.
    EXPECT_EQ(TextRuns(page)[2].text, "") << "the piece between two blanks is empty";
}

TEST_F(PrimitivesTest, DotLeaderEverySixUnitsAtFourteenPointsInTheCurrentFace)
{
    // A leader from x1 = 100 to x2 = 130 with y2 = 400.
    const CalibrationRecord row = Row("A_STR1_LINIA_Z_KROPEK", 100, 0, 130, 400, 9);
    draw([&](PageCanvas& canvas) {
        canvas.setFontFace("Arial");
        canvas.setFontSize(9);
        // The canvas is bold before the call, but the leader's font must not be, and the canvas
        // must not be left bold afterwards.
        canvas.setFontStyle({.bold = true});
        DrawDotLeader(context, row, canvas, 1, row.name);
        EXPECT_EQ(canvas.fontSize(), 9);
        EXPECT_FALSE(canvas.fontStyle().bold);
    });
    const auto rows = DotRows(page);
    ASSERT_EQ(rows.size(), 1u) << "one item per leader";
    EXPECT_TRUE(TextRuns(page).empty());
    // Dots start at x1, 14 units above y2, step 6 units and stop before x2: five dots, from 100 to
    // 124.
    EXPECT_EQ(rows[0].first, QPoint(100, 400 - 14));
    EXPECT_EQ(rows[0].count, 5) << "dots at 100, 106, 112, 118 and 124";
    EXPECT_EQ(rows[0].step, 6);
    // 19 is the pixel size the test expects for the leader's 14-point font, which keeps the
    // canvas's face rather than the row's size.
    EXPECT_EQ(rows[0].font.pixelSize(), 19);
    EXPECT_EQ(rows[0].font.family(), "Arial");
    EXPECT_FALSE(rows[0].font.bold());

    // With x1 equal to x2 there is no room for a dot, and the page stays empty.
    const CalibrationRecord reversed = Row("B_STR1_LINIA_Z_KROPEK", 130, 0, 130, 400);
    draw([&](PageCanvas& canvas) { DrawDotLeader(context, reversed, canvas, 1, reversed.name); });
    EXPECT_TRUE(page.isEmpty());
}

TEST_F(PrimitivesTest, AHugeDotLeaderStopsAPageWidthOffThePage)
{
    // x2 is the largest int, so a naive loop would run billions of steps and x2 - x1 would
    // overflow an int.
    const int x1s[] = {-2'000'000'003, -7, 0};
    for (const int x1 : x1s) {
        const CalibrationRecord row = Row("A_STR1_LINIA_Z_KROPEK", x1, 0, 2'147'483'647, 400);
        draw([&](PageCanvas& canvas) { DrawDotLeader(context, row, canvas, 1, row.name); });
        const auto rows = DotRows(page);
        ASSERT_EQ(rows.size(), 1u);
        // long long keeps first + 6 × (count - 1) from overflowing for the extreme cases.
        const long long first = rows[0].first.x();
        const long long last = first + 6LL * (rows[0].count - 1);
        // The dot count stays below 3 × 885 / 6 + 2 = 444, while the dots still cover the page
        // width of 885 from at or before max(x1, 0) to at least 879, and every dot lies on the
        // 6-unit grid that starts at x1.
        ASSERT_LT(rows[0].count, 3 * 885 / 6 + 2) << x1;
        EXPECT_LE(first, std::max(x1, 0)) << x1;
        EXPECT_GE(last, 885 - 6) << "the whole page width gets its dots";
        EXPECT_EQ((first - x1) % 6, 0) << "on the grid from x1";
    }
}

TEST_F(PrimitivesTest, FontSizeZeroOrLessDrawsAtTheDefaultSize)
{
    for (const int size : {0, -3}) {
        const CalibrationRecord row = Row("X", 0, 0, 300, 200, size);
        draw([&](PageCanvas& canvas) { DrawFieldText(context, "a", row, canvas, 1, row.name); });
        const auto runs = TextRuns(page);
        ASSERT_EQ(runs.size(), 1u);
        // A size of zero or less is replaced by kDefaultFontSize converted to page units.
        EXPECT_EQ(runs[0].font.pixelSize(), PointsToPageUnits(kDefaultFontSize));
    }
}

TEST_F(PrimitivesTest, ExtremeStoredNumbersGiveBoxesWithTheirCornersInOrder)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    RecordingPreview view;
    context.view = &view;
    context.options.strikeEmpty = true;
    // Corner and size values at the int limits, where computing a width, a height or a y2 - size
    // offset could overflow.
    const CalibrationRecord rows[] = {
        Row("X", kMin, kMin, kMax, kMax, kMax),
        Row("X", kMax - 3, 0, kMax, kMax, 12),
        Row("X", 0, kMin, 10, kMin + 5, 12),
        Row("X", -5, -5, kMax, 5, kMax),
    };
    // A box counts as ordered when neither its width nor its height is negative.
    const auto ordered = [](const QRect& box) { return box.width() >= 0 && box.height() >= 0; };
    for (const CalibrationRecord& row : rows) {
        // Selecting the row itself also drives the highlight paths; the empty text runs the
        // strike-out path, since strikeEmpty is on.
        context.selectedRow = &row.name;
        for (const QString& text : {QString("tekst"), QString()}) {
            draw([&](PageCanvas& canvas) {
                DrawFieldText(context, text, row, canvas, 1, row.name);
                DrawFrameMark(context, canvas, row);
                DrawDotLeader(context, row, canvas, 1, row.name);
            });
            for (const TextRun& run : TextRuns(page))
                EXPECT_TRUE(ordered(run.box)) << row.x1 << " " << row.y1 << " " << run.box.width()
                                              << " x " << run.box.height();
            for (const RectItem& rect : Rects(page))
                EXPECT_TRUE(ordered(rect.rect)) << row.x1 << " " << row.y1 << " "
                                                << rect.rect.width() << " x " << rect.rect.height();
            for (const LineItem& line : Lines(page))
                EXPECT_LE(line.from.x(), line.to.x()) << row.x1;
        }
    }
    // Drawn under the name "inny", which is not the selected row, so there is no highlight; the
    // largest font size must still be limited to 1000 points in page units.
    for (const TextRun& run : TextRuns(draw([&](PageCanvas& canvas) {
             DrawFieldText(context, "tekst", rows[0], canvas, 1, "inny");
         })))
        EXPECT_LE(run.font.pixelSize(), PointsToPageUnits(1000));
}

TEST_F(PrimitivesTest, FrameIsBlackUnlessSelectedThenRed)
{
    const std::string selected = "GRAFIKA: RAMKA 1";
    RecordingPreview view;
    context.view = &view;
    for (const std::string& name :
         {std::string("GRAFIKA: RAMKA 1"), std::string("GRAFIKA: RAMKA 2")}) {
        context.selectedRow = &selected;
        const CalibrationRecord row = Row(name, 10, 20, 30, 40);
        draw([&](PageCanvas& canvas) {
            // The frame is drawn with width 1 whatever the canvas pen is, and the canvas's width 3
            // and black colour are restored afterwards.
            canvas.setPenWidth(3);
            DrawFrameMark(context, canvas, row);
            EXPECT_EQ(canvas.penWidth(), 3);
            EXPECT_EQ(canvas.penColor(), QColor(Qt::black));
        });
        const auto rects = Rects(page);
        ASSERT_EQ(rects.size(), 1u);
        // The frame runs from (x1, y1) to (x2, y2): 30 - 10 = 20 wide and 40 - 20 = 20 high.
        EXPECT_EQ(rects[0].rect, QRect(10, 20, 20, 20));
        EXPECT_EQ(rects[0].width, 1);
        EXPECT_EQ(rects[0].color, name == selected ? QColor(Qt::red) : QColor(Qt::black));
    }
    EXPECT_TRUE(view.calls.empty()) << "a frame neither switches the tab nor scrolls";
}

// One highlight scenario: the selected row, the name passed to the draw, the row and text, the
// page, and the expected red rectangle, tab index and scroll value; a null rectangle means no
// highlight and no view calls.
struct HighlightCase {
    const char* what;
    std::string selected;
    std::string name;  // the name passed for the highlight
    CalibrationRecord row;
    QString text;
    int page;
    QRect redRect;  // empty: no highlight
    int tab;
    int scroll;
    bool allScrollBoxes;
};

TEST_F(PrimitivesTest, CalibrationHighlightOutlinesSwitchesTabAndScrolls)
{
    // With text, the outline covers the text box, 19 + 3 high, ending at y2 = 430. With empty
    // text, a 30-high box is outlined whole, but a 150-high one only in its bottom 20 units, from
    // 530 to 550. The tab is the page number minus one.
    const HighlightCase cases[] = {
        {"short text box", "A_STR2_DATA_EDIT", "A_STR2_DATA_EDIT",
         Row("A_STR2_DATA_EDIT", 100, 400, 300, 430), "x", 2, QRect(100, 430 - 19 - 3, 200, 19 + 3),
         1, 286, true},
        {"empty text, 30 high", "A_STR2_DATA_EDIT", "A_STR2_DATA_EDIT",
         Row("A_STR2_DATA_EDIT", 100, 400, 300, 430), "", 2, QRect(100, 400, 200, 30), 1, 286,
         true},
        {"empty text, 150 high", "A_STR3_DATA_EDIT", "A_STR3_DATA_EDIT",
         Row("A_STR3_DATA_EDIT", 100, 400, 300, 550), "", 3, QRect(100, 530, 200, 20), 2, 275,
         true},
        {"memo line by memo name", "M_STR2_DATA_MEMO03", "M_STR2_DATA_MEMO",
         Row("M_STR2_DATA_MEMO01", 10, 600, 300, 620), "", 2, QRect(10, 600, 290, 20), 1, 413,
         true},
        {"other row", "B_STR2_DATA_EDIT", "A_STR2_DATA_EDIT",
         Row("A_STR2_DATA_EDIT", 100, 400, 300, 430), "", 2, QRect(), -1, -1, true},
    };
    for (const HighlightCase& c : cases) {
        RecordingPreview view;
        context.view = &view;
        context.selectedRow = &c.selected;
        draw([&](PageCanvas& canvas) {
            DrawFieldText(context, c.text, c.row, canvas, c.page, c.name);
        });
        const auto rects = Rects(page);
        if (c.redRect.isNull()) {
            EXPECT_TRUE(rects.empty()) << c.what;
            EXPECT_TRUE(view.calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(rects.size(), 1u) << c.what;
        EXPECT_EQ(rects[0].rect, c.redRect) << c.what;
        EXPECT_EQ(rects[0].color, QColor(Qt::red)) << c.what;
        // Each highlight makes one tab call, then one scroll call for each of preview pages 1 to
        // 4, all with the same value.
        ASSERT_EQ(view.calls.size(), 5u) << c.what;
        EXPECT_EQ(view.calls[0].what, "tab");
        EXPECT_EQ(view.calls[0].page, c.tab) << c.what;
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(view.calls[n].what, "scroll");
            EXPECT_EQ(view.calls[n].page, n);
            EXPECT_EQ(view.calls[n].value, c.scroll) << c.what;
        }
    }
}

TEST_F(PrimitivesTest, DotLeaderAndPictureHighlights)
{
    RecordingPreview view;
    context.view = &view;
    const std::string leader = "A_STR3_LINIA_Z_KROPEK";
    context.selectedRow = &leader;
    const CalibrationRecord leaderRow = Row(leader, 100, 0, 112, 301);
    draw([&](PageCanvas& canvas) { DrawDotLeader(context, leaderRow, canvas, 3, leader); });
    ASSERT_FALSE(Rects(page).empty());
    // The leader's outline spans x1 to x2 (12 wide) and is 5 high, starting at y2 = 301; page 3
    // maps to tab 2 with a scroll of 200.
    EXPECT_EQ(Rects(page)[0].rect, QRect(100, 301, 12, 5));
    ASSERT_EQ(view.calls.size(), 5u);
    EXPECT_EQ(view.calls[0].page, 2);
    EXPECT_EQ(view.calls[1].value, 200);

    view.calls.clear();
    const std::string emblem = "GRAFIKA: ORZELEK";
    context.selectedRow = &emblem;
    const CalibrationRecord emblemRow = Row(emblem, 380, 60, 505, 191);
    draw([&](PageCanvas& canvas) {
        vFunGraphicDrawMark(context, MarkKind::Emblem, emblemRow, canvas, emblem);
    });
    ASSERT_EQ(Rects(page).size(), 1u);
    // The emblem's outline is its whole box, 505 - 380 = 125 by 191 - 60 = 131. In the preview it
    // replaces the picture, and it makes a single scroll call, for page 1 only.
    EXPECT_EQ(Rects(page)[0].rect, QRect(380, 60, 125, 131));
    EXPECT_TRUE(Pictures(page).empty()) << "no picture in the preview";
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[0].what, "tab");
    EXPECT_EQ(view.calls[0].page, 0);
    EXPECT_EQ(view.calls[1].what, "scroll");
    EXPECT_EQ(view.calls[1].page, 1);
    EXPECT_EQ(view.calls[1].value, 95);
}

// Reuses the drawing fixture with printing on and errors collected into a stream, with a data
// folder whose grafika subfolder exists.
class MarkPictureTest : public PrimitivesTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(folders.dataFile("grafika")));
        context.printing = true;
        context.errors = &errors;
        dialogs.setFailureHandler([](const std::string& message) { FAIL() << message; });
    }

    // Reads every log row written so far, so each case can check that exactly one more was added.
    std::vector<LogRecord> logRows()
    {
        ErrorStream es;
        std::vector<LogRecord> rows;
        bFunSqlGetLogsData(es, rows);
        return rows;
    }

    void writeFile(const std::string& name, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(folders.dataFile("grafika/" + name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempFolders folders;
    ScriptedDialogs dialogs;
    ErrorStream errors;
};

TEST_F(MarkPictureTest, MissingOrUndecodablePicturesAreReportedAndSkipped)
{
    struct Case {
        MarkKind kind;
        const char* file;
        QByteArray contents;  // empty: the file is missing
        const char* message;
        bool fifo = false;  // a pipe under the picture's name, which must not hold the print
    };
    // The files carry over between cases. A missing file and an unreadable one give different
    // messages; the pipe cases first remove the file that an earlier case wrote, then create a
    // FIFO in its place.
    const Case cases[] = {
        {MarkKind::Emblem, "orzel.svg", {}, "Plik nie istnieje.\n\n"},
        {MarkKind::Stamp, "m_p.jpg", {}, "Plik nie istnieje.\n\n"},
        {MarkKind::Emblem, "orzel.svg", "<svg this is not",
         "Nie można odczytać pliku graficznego.\n\n"},
        {MarkKind::Stamp, "m_p.jpg", QByteArray("\xff\xd8\xff\xe0 broken", 12),
         "Nie można odczytać pliku graficznego.\n\n"},
        {MarkKind::Stamp, "m_p.jpg", {}, "Nie można odczytać pliku graficznego.\n\n", true},
        {MarkKind::Emblem, "orzel.svg", {}, "Nie można odczytać pliku graficznego.\n\n", true},
    };
    std::size_t logged = 0;
    for (const Case& c : cases) {
        if (!c.contents.isEmpty())
            writeFile(c.file, c.contents);
        if (c.fifo) {
            const std::string path = folders.dataFile(std::string("grafika/") + c.file);
            std::remove(path.c_str());
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        dialogs.answerMessage(Answer::Ok);
        const CalibrationRecord row = Row("GRAFIKA: X", 10, 10, 100, 100);
        const std::string path = folders.dataFile(std::string("grafika/") + c.file);
        // The draw is wrapped in Bounded with the function's name and the picture's path, because
        // the pipe cases must not hold the print.
        Bounded("vFunGraphicDrawMark", path, [&] {
            draw([&](PageCanvas& canvas) {
                vFunGraphicDrawMark(context, c.kind, row, canvas, row.name);
            });
        });
        EXPECT_TRUE(page.isEmpty());
        ASSERT_EQ(dialogs.requests().size(), logged + 1);
        const DialogRequest& request = dialogs.requests().back();
        // The dialog text and the log entry are the message followed by the picture's full path;
        // the caption is "Bład", exactly as spelled.
        EXPECT_EQ(request.text.toStdString(), c.message + path);
        EXPECT_EQ(request.caption, "Bład");
        EXPECT_EQ(request.icon, MsgIcon::Error);
        const auto rows = logRows();
        ASSERT_EQ(rows.size(), ++logged);
        EXPECT_EQ(rows.back().fun, "vFunGraphicDrawMark()");
        EXPECT_EQ(rows.back().info, c.message + path);
    }
}

TEST_F(MarkPictureTest, PicturesAreDrawnOnlyWhenPrinting)
{
    writeFile("orzel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="black"/></svg>)");
    const CalibrationRecord row = Row("GRAFIKA: ORZELEK", 10, 20, 110, 220);
    // Outside printing, a picture draws nothing at all.
    context.printing = false;
    draw([&](PageCanvas& canvas) {
        vFunGraphicDrawMark(context, MarkKind::Emblem, row, canvas, row.name);
    });
    EXPECT_TRUE(page.isEmpty());
    context.printing = true;
    draw([&](PageCanvas& canvas) {
        vFunGraphicDrawMark(context, MarkKind::Emblem, row, canvas, row.name);
    });
    ASSERT_EQ(Pictures(page).size(), 1u);
    // When printing, the picture fills the row's box, 100 by 200 units, and its centre rasterizes
    // as the SVG's black.
    EXPECT_EQ(Pictures(page)[0].rect, QRect(10, 20, 100, 200));
    const QImage raster = RasterPage(page);
    EXPECT_EQ(raster.pixel(60, 120), qRgb(0, 0, 0));
    EXPECT_TRUE(dialogs.requests().empty());
}

}  // namespace
