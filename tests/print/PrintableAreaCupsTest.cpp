// The print window warns before it prints ink the printer cannot print. Documents composed
// from their forms' sample texts are printed through the cups-pdf queues with margin sets
// that fit and that do not; the PDFs are rendered and their ink measured against each
// queue's printable area, written below from the queue's PPD margins. The warning must name
// exactly the pages and edges where the measured ink lies outside, by as many millimetres.
#include "forms/FormRegistry.h"
#include "main/DocumentFormSource.h"
#include "render/DrukujWindow.h"
#include "render/PrintCups.h"
#include "render/PrintRoutine.h"
#include "render/RenderPages.h"
#include "tests/print/CupsQueue.h"
#include "tests/print/PaperChoices.h"
#include "render/Catalogue.h"
#include "store/Calibration.h"
#include "store/ErrorStream.h"
#include "store/Margins.h"
#include "store/RequiredFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTransform>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

constexpr double kAgreementMm = 0.5;
// Measured ink less than this past the printable area counts as inside, as in the window.
constexpr double kOutsideMm = 0.1;

enum SheetEdge { kLeft, kTop, kRight, kBottom };
const char* const kEdgeWords[] = {"lewą", "górną", "prawą", "dolną"};

// A queue's unprintable margins in points, left, top, right and bottom, of the sheet as the
// page lies on it (a landscape page lies turned on the portrait sheet the PPD describes).
struct QueueSheet {
    const char* queue;
    double margin[4];
};

const QueueSheet kWholeA4{"VLM_PDF", {0, 0, 0, 0}};
const QueueSheet kEvenA4{"VLM_PDF_MARGIN", {18, 18, 18, 18}};
const QueueSheet kUnevenA4{"VLM_PDF_UNEVEN", {11, 33, 6, 25}};
const QueueSheet kUnevenA3Landscape{"VLM_PDF_UNEVEN", {25, 11, 33, 6}};
const QueueSheet kUneven2A4{"VLM_PDF_UNEVEN_2", {29, 3, 17, 7}};

constexpr MarginRect kFactoryA4{9, 6, 201, 291};  // "A4 pionowo"

struct Warned {
    int page;
    SheetEdge edge;
    auto operator<=>(const Warned&) const = default;
};

// A document as its form composes it from the sample texts.
struct Document {
    const char* name;
    const char* formClass;
    int type;
    int pageCount;
};

const Document k205{"ART-II/205/3", "TFSwiad205kl1", 12, 2};
const Document k283{"ART-II/283/3 kl. I/II", "TFArkusz283str2", 25, 1};
const Document k280{"ART-II/280/3 kl. I", "TFArkusz280str2", 21, 1};
const Document k201{"ART-II/201/3", "TFSwiad201", 2, 3};

struct Case {
    const char* set;
    std::array<MarginRect, 4> rects;
    QueueSheet sheet;
    Document document;
    bool halfTurn;  // the second side printed half-turned
    std::vector<Warned> expected;
    bool a4Portrait = true;
};

std::array<MarginRect, 4> All(const MarginRect& rect)
{
    return {rect, rect, rect, rect};
}

const std::array<MarginRect, 4> kFactoryA3{
    {{9, 6, 201, 291}, {219, 6, 411, 291}, {9, 6, 201, 291}, {219, 6, 411, 291}}};
const std::array<MarginRect, 4> kRightAt430{
    {{9, 6, 201, 291}, {230, 6, 430, 291}, {9, 6, 201, 291}, {230, 6, 430, 291}}};

const Case kCases[] = {
    {"bottom edge 295 mm",
     All({9, 6, 201, 295}),
     kUnevenA4,
     k205,
     false,
     {{1, kBottom}, {2, kBottom}}},
    {"A4 pionowo", All(kFactoryA4), kUnevenA4, k283, false, {{1, kBottom}}},
    {"A4 pionowo", All(kFactoryA4), kUneven2A4, k280, false, {{1, kRight}}},
    {"left edge 0 mm", All({0, 6, 192, 285}), kUneven2A4, k280, false, {{1, kLeft}}},
    {"top edge 2 mm", All({9, 2, 201, 280}), kUnevenA4, k205, true, {{2, kTop}}},
    {"A4 pionowo", All(kFactoryA4), kWholeA4, k283, false, {}},
    {"inside 18 pt", All({12, 10, 190, 270}), kEvenA4, k205, true, {}},
    {"A3 poziomo", kFactoryA3, kUnevenA3Landscape, k201, false, {}, false},
    {"A3, right edge 430 mm", kRightAt430, kUnevenA3Landscape, k201, false, {{2, kRight}}, false},
};

// The warning's figure for each page and edge it names, and whether it says the ink leaves
// the sheet too.
struct Predicted {
    double mm;
    bool offSheet;
};

std::map<Warned, Predicted> ReadWarning(const QString& text)
{
    static const QRegularExpression sentence(
        QStringLiteral("Str (\\d): druk wychodzi (\\d+,\\d) mm poza (\\S+) granicę obszaru "
                       "zadruku( \\(także poza kartkę\\))?\\."));
    std::map<Warned, Predicted> found;
    auto matches = sentence.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const int edge = int(
            std::find(std::begin(kEdgeWords), std::end(kEdgeWords), m.captured(3).toStdString()) -
            std::begin(kEdgeWords));
        found[{m.captured(1).toInt(), SheetEdge(edge)}] = {
            m.captured(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), m.hasCaptured(4)};
    }
    return found;
}

// Pages compared at 600 dpi, where a pixel is 0.04 mm.
constexpr int kFineDpi = 600;

// Two prints of one page's ink, measured at kFineDpi: each edge within a tenth of a
// millimetre.
void ExpectSamePlace(const QRectF& ink, const QRectF& expected)
{
    constexpr double kSamePlaceMm = 0.1;
    EXPECT_NEAR(ink.left(), expected.left(), kSamePlaceMm);
    EXPECT_NEAR(ink.right(), expected.right(), kSamePlaceMm);
    EXPECT_NEAR(ink.top(), expected.top(), kSamePlaceMm);
    EXPECT_NEAR(ink.bottom(), expected.bottom(), kSamePlaceMm);
}

class PrintableAreaTest : public CupsPrintFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        for (const Case& c : kCases)
            if (const QString missing = MissingPrintTools(QString::fromLatin1(c.sheet.queue));
                !missing.isEmpty())
                GTEST_SKIP() << missing.toStdString();
        dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        folders.copyFactoryFiles();
        for (const char* file : {"ustawienia.sqset", "vlm_kalibracja.sqset"})
            std::filesystem::copy_file(folders.programFile(file), folders.dataFile(file));
        ErrorStream errors;
        ASSERT_TRUE(bFunCheckFilesDir(errors)) << errors.str();  // the pictures of "grafika"
        jobs.emplace();
    }

    static constexpr int kDpi = 300;

    // The document's pages composed for printing from its form's sample texts.
    bool compose(const Case& c)
    {
        FormRegistry registry;
        DocumentForm* form = registry.form(QString::fromLatin1(c.document.formClass));
        if (!form)
            return false;
        form->FillSampleData();
        const DocumentFormSource source(*form);
        RenderContext context = host.context();
        return RenderPages(context, source, RenderPrint, c.document.type, c.document.pageCount,
                           c.a4Portrait, c.a4Portrait);
    }

    // The window shown over those pages with the case's queue, paper, placement and sides.
    void placeInWindow(const Case& c)
    {
        window.setPrintJob(c.document.pageCount, c.a4Portrait, c.a4Portrait);
        window.FormShow();
        const QString queue = QString::fromLatin1(c.sheet.queue);
        window.DrukarkiComboBox->setCurrentIndex(window.DrukarkiComboBox->findText(queue));
        window.DrukarkiComboBoxChange();
        window.PageSizeComboBox->setCurrentIndex(c.a4Portrait ? 1 : 0);
        window.PageOrientationComboBox->setCurrentIndex(c.a4Portrait ? 1 : 0);
        // Two-sided: one job, so the only question is the warning.
        window.DuplexComboBox->setEnabled(true);
        window.DuplexComboBox->setCurrentIndex(1);
        window.cbRotateSecondPage->setEnabled(true);
        window.cbRotateSecondPage->setChecked(c.halfTurn);
        for (int page = 0; page < 4; ++page) {
            const MarginRect& mm = c.rects[page];
            const int edges[] = {mm.X1, mm.Y1, mm.X2, mm.Y2};
            for (int edge = 0; edge < 4; ++edge)
                window.StronaEdit[page][edge]->setText(QString::number(edges[edge]));
        }
    }

    // "Drukuj" pressed and its one question, of `caption`, answered "Nie": the question,
    // printed for the record; "" when not asked so.
    QString questionAsked(const QString& caption = QStringLiteral("Obszar zadruku"))
    {
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::No);
        window.DrukujButtonClick();
        const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::Message);
        EXPECT_EQ(asked.size(), 1u);
        if (asked.size() != 1)
            return {};
        std::printf("%s\n\n", asked[0].text.toStdString().c_str());
        EXPECT_EQ(asked[0].caption, caption);
        EXPECT_EQ(asked[0].icon, MsgIcon::Question);
        EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked[0].defaultButton, Answer::No);
        return asked[0].text;
    }

    // The school deleted the margin set `deleted`: the window shown over `c`'s document,
    // composed, on the case's queue, two-sided (one job: the questions are the only
    // messages). False when the set or the document cannot be had.
    bool showWithoutSet(const Case& c, const char* deleted)
    {
        ErrorStream es;
        if (!bFunMarginDeleteSettings(es, folders.dataFile("ustawienia.sqset"), deleted)) {
            ADD_FAILURE() << es.str();
            return false;
        }
        if (!compose(c))
            return false;
        window.setPrintJob(c.document.pageCount, c.a4Portrait, c.a4Portrait);
        window.FormShow();
        const QString queue = QString::fromLatin1(c.sheet.queue);
        window.DrukarkiComboBox->setCurrentIndex(window.DrukarkiComboBox->findText(queue));
        window.DrukarkiComboBoxChange();
        window.DuplexComboBox->setEnabled(true);
        window.DuplexComboBox->setCurrentIndex(1);
        return true;
    }

    // The queue's printable area on the paper of the PDF, in mm from the paper's corner.
    static QRectF Printable(const QueueSheet& sheet, const QSizeF& paper)
    {
        double margin[4];
        for (int edge = 0; edge < 4; ++edge)
            margin[edge] = sheet.margin[edge] * kMmPerPoint;
        return QRectF(QPointF(margin[kLeft], margin[kTop]),
                      QPointF(paper.width() - margin[kRight], paper.height() - margin[kBottom]));
    }

    // The same pages printed on A3 portrait paper through the print routine alone: placed
    // as on A4 (the queue's margins are the same for both), the ink A4 paper cuts off at its
    // right and bottom edges shows.
    std::map<int, QRectF> inkOnLargerPaper(const Case& c)
    {
        CupsPrintSystem system;
        PrintSystem::OpenFailure failure = PrintSystem::OpenFailure::None;
        int code = 0;
        const std::unique_ptr<PrintSink> sink =
            system.open(QString::fromLatin1(c.sheet.queue), failure, code);
        EXPECT_TRUE(sink && sink->applySettings(JobSettingsFromCombos(1, 0, 0)));
        if (!sink)
            return {};
        EXPECT_EQ(RunPrintPlan(*sink, MakePrintPlan(c.document.pageCount, true), c.rects, pages,
                               c.halfTurn, {})
                      .step,
                  PrintFailure::None);
        const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
        EXPECT_FALSE(pdf.isEmpty());
        QSizeF paper;
        return measuredInk(c, pdf, paper);
    }

    // The ink of each page of `c` printed from the window at the places `c` gives them, with no
    // question asked: the reference a print moved by the presses is measured against.
    std::map<int, QRectF> inkPrintedUnasked(const Case& c, QSizeF& sheet)
    {
        placeInWindow(c);
        dialogs.clearRequests();
        window.setResult(0);
        window.DrukujButtonClick();
        EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty());
        const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
        EXPECT_FALSE(pdf.isEmpty());
        return pdf.isEmpty() ? std::map<int, QRectF>() : measuredInk(c, pdf, sheet, kFineDpi);
    }

    // The ink of each page printed, in mm from the paper's edges as the page lies: the side
    // pictures of the job's PDF rendered at `dpi`, a side of two pages split between their
    // placements.
    std::map<int, QRectF> measuredInk(const Case& c, const QString& pdf, QSizeF& paper,
                                      int dpi = kDpi)
    {
        const std::vector<std::vector<int>> sides =
            c.document.pageCount == 1   ? std::vector<std::vector<int>>{{1}}
            : c.document.pageCount == 2 ? std::vector<std::vector<int>>{{1}, {2}}
                                        : std::vector<std::vector<int>>{{1}, {2, 3}};
        std::map<int, QRectF> ink;
        for (std::size_t s = 0; s < sides.size(); ++s) {
            QImage picture = PdfPicture(pdf, int(s) + 1, dpi);
            if (!c.a4Portrait && picture.width() < picture.height())
                picture = picture.transformed(QTransform().rotate(90));
            paper = QSizeF(PixelsToMm(picture.width(), dpi), PixelsToMm(picture.height(), dpi));
            for (int page : sides[s]) {
                QRect area = picture.rect();
                if (sides[s].size() == 2) {
                    const int other = sides[s][0] == page ? sides[s][1] : sides[s][0];
                    const MarginRect& mine = c.rects[page - 1];
                    const MarginRect& theirs = c.rects[other - 1];
                    const double middle = mine.X1 < theirs.X1 ? (mine.X2 + theirs.X1) / 2.0
                                                              : (theirs.X2 + mine.X1) / 2.0;
                    const int split = int(middle / 25.4 * dpi);
                    area = mine.X1 < theirs.X1 ? area.adjusted(0, 0, split - area.right(), 0)
                                               : area.adjusted(split, 0, 0, 0);
                }
                const QRect got = InkBounds(picture, area);
                if (!got.isEmpty())
                    ink[page] =
                        QRectF(QPointF(PixelsToMm(got.left(), dpi), PixelsToMm(got.top(), dpi)),
                               QPointF(PixelsToMm(got.right() + 1, dpi),
                                       PixelsToMm(got.bottom() + 1, dpi)));
            }
        }
        return ink;
    }
};

TEST_F(PrintableAreaTest, TheWarningNamesEveryPageAndEdgeWhoseInkThePrinterCannotPrint)
{
    std::printf("| queue | set | document | page | edge | mm predicted | mm measured |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.sheet.queue) + ", " + c.set + ", " + c.document.name);
        ASSERT_TRUE(compose(c));
        placeInWindow(c);
        const QString queue = QString::fromLatin1(c.sheet.queue);
        dialogs.clearRequests();
        if (!c.expected.empty())
            dialogs.answerMessage(Answer::Yes);  // print all the same, to measure
        window.DrukujButtonClick();

        std::map<Warned, Predicted> predicted;
        const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::Message);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].caption, "Obszar zadruku");
            EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(asked[0].defaultButton, Answer::No);
            EXPECT_TRUE(asked[0].text.contains(queue));
            predicted = ReadWarning(asked[0].text);
        }
        std::vector<Warned> warned;
        for (const auto& [where, figure] : predicted)
            warned.push_back(where);
        EXPECT_EQ(warned, c.expected);

        const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF of the job in " << jobs->folder().toStdString();
        QSizeF paper;
        const std::map<int, QRectF> ink = measuredInk(c, pdf, paper);
        const QRectF printable = Printable(c.sheet, paper);
        std::vector<Warned> outside;
        const bool cutOff =
            std::ranges::any_of(predicted, [&](const auto& said) { return said.second.offSheet; });
        const std::map<int, QRectF> wholeInk =
            cutOff ? inkOnLargerPaper(c) : std::map<int, QRectF>();
        for (const auto& [page, box] : ink) {
            const double past[] = {printable.left() - box.left(), printable.top() - box.top(),
                                   box.right() - printable.right(),
                                   box.bottom() - printable.bottom()};
            for (int edge = 0; edge < 4; ++edge) {
                const Warned where{page, SheetEdge(edge)};
                if (past[edge] >= kOutsideMm)
                    outside.push_back(where);
                const auto said = predicted.find(where);
                if (said == predicted.end())
                    continue;
                // Ink past the paper's edge is not on its PDF: it is measured on the larger
                // paper.
                double measured = past[edge];
                if (said->second.offSheet) {
                    EXPECT_TRUE(c.a4Portrait && (edge == kRight || edge == kBottom));
                    const QRectF whole = wholeInk.at(page);
                    measured = edge == kRight ? whole.right() - printable.right()
                                              : whole.bottom() - printable.bottom();
                }
                EXPECT_EQ(said->second.offSheet, measured > c.sheet.margin[edge] * kMmPerPoint)
                    << "page " << page << " edge " << edge;
                EXPECT_NEAR(measured, said->second.mm, kAgreementMm)
                    << "page " << page << " edge " << edge;
                std::printf("| %s | %s | %s | %d | %s | %.1f | %.1f%s |\n", c.sheet.queue, c.set,
                            c.document.name, page, kEdgeWords[edge], said->second.mm, measured,
                            said->second.offSheet ? " (past the paper's edge)" : "");
            }
        }
        EXPECT_EQ(outside, c.expected) << "measured ink outside the printable area";
        if (c.expected.empty())
            std::printf("| %s | %s | %s | all | none | — | inside |\n", c.sheet.queue, c.set,
                        c.document.name);
        window.setResult(0);
    }
}

// A queue whose printable limits differ on every side, and placements past one limit each:
// bottom (far past the sheet, so that a unit down and a unit across, which differ by 5 % on
// this queue, give moves a millimetre apart), right, and the top of a half-turned second
// side.
const Case kStepsCases[] = {
    {"bottom edge 320 mm", All({9, 6, 197, 320}), kUneven2A4, k283, false, {{1, kBottom}}},
    {"A4 pionowo", All(kFactoryA4), kUneven2A4, k280, false, {{1, kRight}}},
    {"top edge 2 mm", All({9, 2, 201, 280}), kUnevenA4, k205, true, {{2, kTop}}},
};

// What the question's moves leave between the ink and the printable limit.
constexpr double kWantedMm = 1.0;
// What a PDF's measured ink may differ from the ink drawn: two pixels at 300 dpi.
constexpr double kMeasuredMm = 0.17;

// The calibration's rows of the set `type` prints with moved `units` away from the page's
// edge named `at` ("lewej", "górnej", "prawej", "dolnej"), every row alike.
void MoveFields(const std::string& file, int type, const QString& at, int units)
{
    static const char* const kAt[] = {"lewej", "górnej", "prawej", "dolnej"};
    int edge = 0;
    while (edge < 4 && at != QString::fromUtf8(kAt[edge]))
        ++edge;
    ASSERT_LT(edge, 4) << at.toStdString();
    const int dx = edge == kLeft ? units : edge == kRight ? -units : 0;
    const int dy = edge == kTop ? units : edge == kBottom ? -units : 0;
    ErrorStream errors;
    const std::string set = RenderSetName(type, false);
    std::vector<CalibrationRecord> rows;
    ASSERT_TRUE(bFunCalibLoadData(errors, file, set, rows)) << errors.str();
    for (CalibrationRecord row : rows) {
        row.x1 += dx;
        row.x2 += dx;
        row.y1 += dy;
        row.y2 += dy;
        ASSERT_TRUE(bFunSqlCalibUpdateValue(errors, file, set, row)) << errors.str();
    }
}

// The question's steps carried out as a person would: for each page it names, its buttons
// pressed as many times as it says, in its order; the edges then read as it says, no
// question is asked, and the printed ink lies a millimetre or more inside the printable
// area. Its move of the calibration's fields instead leaves that millimetre too, and not
// a unit more.
TEST_F(PrintableAreaTest, TheQuestionsStepsMakeThePagesFitWithAMillimetreToSpare)
{
    static const QRegularExpression fields(QStringLiteral("w kalibracji odsuń (.+?)\\."));
    static const QRegularExpression fieldMove(
        QStringLiteral("przy (\\S+) (?:krawędzi strony )?o (\\d+) jednost"));
    for (const Case& c : kStepsCases) {
        SCOPED_TRACE(std::string(c.sheet.queue) + ", " + c.set + ", " + c.document.name);
        const auto [page, edge] = c.expected[0];
        ASSERT_TRUE(compose(c));
        placeInWindow(c);
        const QString question = questionAsked();
        ASSERT_FALSE(question.isEmpty());

        std::vector<PressedPage> pressed;
        ASSERT_TRUE(PressAsTheQuestionSays(window, question, pressed)) << question.toStdString();
        std::vector<int> stepped;
        for (const PressedPage& p : pressed) {
            stepped.push_back(p.page);
            for (const auto& [shownEdge, mm] : p.shown)
                EXPECT_EQ(window.StronaEdit[p.page - 1][shownEdge]->text(), QString::number(mm));
        }
        EXPECT_EQ(stepped, std::vector<int>{page});

        dialogs.clearRequests();
        window.setResult(0);
        window.DrukujButtonClick();
        EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty()) << "asked again";
        QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
        ASSERT_FALSE(pdf.isEmpty());
        QSizeF paper;
        Case moved = c;
        moved.rects = window.pageRects();
        std::map<int, QRectF> ink = measuredInk(moved, pdf, paper);
        const QRectF printable = Printable(c.sheet, paper);
        const auto room = [&](const QRectF& box) {
            return std::array<double, 4>{box.left() - printable.left(), box.top() - printable.top(),
                                         printable.right() - box.right(),
                                         printable.bottom() - box.bottom()};
        };
        for (const auto& [printed, box] : ink)
            for (int e = 0; e < 4; ++e)
                EXPECT_GT(room(box)[e], -kOutsideMm) << "page " << printed << " edge " << e;
        ASSERT_TRUE(ink.contains(page));
        std::printf("steps: page %d, edge %s: %.2f mm inside\n", page, kEdgeWords[edge],
                    room(ink.at(page))[edge]);
        EXPECT_GE(room(ink.at(page))[edge], kWantedMm - kMeasuredMm);

        // The calibration instead, with the set's placement.
        const QRegularExpressionMatch f = fields.match(question);
        ASSERT_TRUE(f.hasMatch());
        std::vector<int> units;
        for (auto moves = fieldMove.globalMatch(f.captured(1)); moves.hasNext();) {
            const QRegularExpressionMatch move = moves.next();
            units.push_back(move.captured(2).toInt());
            MoveFields(folders.dataFile("vlm_kalibracja.sqset"), c.document.type, move.captured(1),
                       units.back());
        }
        ASSERT_EQ(units.size(), c.expected.size());
        ASSERT_TRUE(compose(c));
        placeInWindow(c);
        dialogs.clearRequests();
        if (WillAskBeforePrinting(window, pages))
            dialogs.answerMessage(Answer::Yes);  // fields moved that far may cross another limit
        window.setResult(0);
        window.DrukujButtonClick();
        pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
        ASSERT_FALSE(pdf.isEmpty());
        ink = measuredInk(c, pdf, paper);
        ASSERT_TRUE(ink.contains(page));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const SheetEdge at = c.expected[i].edge;
            // A unit of the page: the placement's width over 885 or its height over 1314,
            // its right and bottom edges the printable area's corner further out.
            const MarginRect& mm = c.rects[page - 1];
            const bool across = at == kLeft || at == kRight;
            const double unitMm = across
                                      ? (mm.X2 - mm.X1 + c.sheet.margin[kLeft] * kMmPerPoint) / 885
                                      : (mm.Y2 - mm.Y1 + c.sheet.margin[kTop] * kMmPerPoint) / 1314;
            const double left = room(ink.at(page))[at];
            std::printf("fields moved %d units: %.2f mm inside at the %s edge (a unit is "
                        "%.3f mm)\n",
                        units[i], left, kEdgeWords[at], unitMm);
            EXPECT_GE(left, kWantedMm - kMeasuredMm);
            EXPECT_LE(left, kWantedMm + unitMm + kMeasuredMm);
        }
        std::filesystem::copy_file(folders.programFile("vlm_kalibracja.sqset"),
                                   folders.dataFile("vlm_kalibracja.sqset"),
                                   std::filesystem::copy_options::overwrite_existing);
        window.setResult(0);
    }
}

// ART-II/205/3, an A4 portrait document, printed "poziomy" on the queue whose whole sheet is
// printable: the question says so first and names the field to change, and proposes no
// moves for the landscape sheet. Chosen as it says, the document prints on A4 portrait paper
// without a question, its ink on the sheet.
TEST_F(PrintableAreaTest, A205PrintedPoziomoIsToldItsPaperAndPrintsOnItWhenChosen)
{
    const Case c{"A4 pionowo", All(kFactoryA4), kWholeA4, k205, false, {}};
    ASSERT_TRUE(compose(c));
    placeInWindow(c);
    window.PageOrientationComboBox->setCurrentIndex(0);  // "poziomy"
    const QString question = questionAsked();
    ASSERT_FALSE(question.isEmpty());
    EXPECT_TRUE(question.startsWith(QStringLiteral(
        "Ten dokument drukuje się na A4 pionowo; wybrano A4 poziomo. W oknie drukowania w "
        "polu „Układ strony” wybierz „pionowy”.\n\nCzęść wydruku wypadnie poza obszar, który "
        "drukarka VLM_PDF może zadrukować, i nie zostanie wydrukowana:\n\nStr 1: ")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("naciśnij")) ||
                 question.contains(QStringLiteral("kalibracji")));
    // The page, 291 - 6 mm tall from 6 mm down, runs off the 210 mm of a landscape sheet at
    // its bottom alone.
    std::vector<Warned> warned;
    for (const auto& [where, figure] : ReadWarning(question)) {
        warned.push_back(where);
        EXPECT_TRUE(figure.offSheet);
    }
    EXPECT_EQ(warned, (std::vector<Warned>{{1, kBottom}, {2, kBottom}}));

    ASSERT_TRUE(ChooseAsTheQuestionSays(window, question));
    dialogs.clearRequests();
    window.setResult(0);
    window.DrukujButtonClick();
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty()) << "asked again";
    const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
    ASSERT_FALSE(pdf.isEmpty());
    QSizeF paper;
    const std::map<int, QRectF> ink = measuredInk(c, pdf, paper);
    EXPECT_NEAR(paper.width(), 210, kAgreementMm);
    EXPECT_NEAR(paper.height(), 297, kAgreementMm);
    ASSERT_EQ(ink.size(), 2u);
    for (const auto& [page, box] : ink) {
        SCOPED_TRACE(page);
        // Inside the placement: 9 to 201 mm across, 6 to 291 mm down.
        EXPECT_GE(box.left(), 9 - kAgreementMm);
        EXPECT_GE(box.top(), 6 - kAgreementMm);
        EXPECT_LE(box.right(), 201 + kAgreementMm);
        EXPECT_LE(box.bottom(), 291 + kAgreementMm);
    }
}

// The school deleted its A4 set: ART-II/205/3 (A4 pionowo, two pages) opens with "A3
// poziomo" on a queue with unprintable margins on every side, on which the factory set for
// A4 pionowo fits the document. The first question names the paper to choose and how to make
// or bring back a set for A4 pionowo. Chosen as it says, the A3 set's page 2 lies off the
// A4 sheet: "Obszar zadruku" says the set is for A3 poziomo, that the side comes out blank,
// and gives presses that only move the page, to where the factory set for A4 pionowo places
// it: 9 to 201 mm, not the least move that fits its ink, some 25 mm to the right of the
// blank's fields. "Tak" sends an A4 job whose second side is blank. The presses done, the
// document prints on A4 unasked, all its ink inside the printable area, and page 2's ink
// where the factory set for A4 pionowo prints it.
TEST_F(PrintableAreaTest, A205WithOnlyTheA3SetIsToldOfItsBlankSideAndMovedToTheFactoryPlace)
{
    const Case c{"A3 poziomo", kFactoryA3, kUneven2A4, k205, false, {}};
    ASSERT_TRUE(showWithoutSet(c, "A4 pionowo"));
    ASSERT_EQ(window.MarginesyComboBox->currentText(), "A3 poziomo");

    // On A3 poziomo page 1 runs past this queue's bottom limit: the question is "Obszar
    // zadruku", and gives no moves for the wrong paper.
    const QString paper = questionAsked();
    EXPECT_TRUE(paper.startsWith(QStringLiteral(
        "Ten dokument drukuje się na A4 pionowo; wybrano A3 poziomo. W oknie drukowania w polu "
        "„Rozmiar strony” wybierz „A4”, a w polu „Układ strony” „pionowy”.\n\nW polu „Ustawienia "
        "druku ( marginesy )” nie ma ustawień dla A4 pionowo.")))
        << paper.toStdString();
    EXPECT_FALSE(paper.contains(QStringLiteral("naciśnij")));

    ASSERT_TRUE(ChooseAsTheQuestionSays(window, paper));
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Yes);
    window.DrukujButtonClick();
    const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::Message);
    ASSERT_EQ(asked.size(), 1u);
    const QString question = asked[0].text;
    std::printf("%s\n\n", question.toStdString().c_str());
    EXPECT_EQ(asked[0].caption, "Obszar zadruku");
    EXPECT_EQ(asked[0].defaultButton, Answer::No);
    EXPECT_TRUE(question.startsWith(
        QStringLiteral("Wybrane ustawienia „A3 poziomo” są dla A3 poziomo; wybrano A4 pionowo.\n\n"
                       "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A4 pionowo.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(
        QStringLiteral("Ze str. 2 nie wydrukuje się nic: ta strona kartki wyjdzie pusta.")));
    EXPECT_FALSE(question.contains(QStringLiteral("Str 1")));
    // Page 2 fits this printer at its size: it is only moved, 210 mm left to the factory
    // set's 9 to 201 mm.
    EXPECT_TRUE(question.contains(QStringLiteral(
        "W oknie drukowania dla str 2 naciśnij 210 razy „←”: krawędzie str 2 pokażą lewą 9, "
        "prawą 201 mm.")))
        << question.toStdString();
    QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
    ASSERT_FALSE(pdf.isEmpty());
    QSizeF sheet;
    std::map<int, QRectF> ink = measuredInk(c, pdf, sheet);
    std::printf("sent as told: %.1f x %.1f mm, ink on the sides of page%s\n", sheet.width(),
                sheet.height(), ink.size() == 1 ? " 1 alone" : "s 1 and 2");
    EXPECT_NEAR(sheet.width(), 210, kAgreementMm);
    EXPECT_NEAR(sheet.height(), 297, kAgreementMm);
    EXPECT_TRUE(ink.contains(1));
    EXPECT_FALSE(ink.contains(2)) << "the side told blank is blank";

    std::vector<PressedPage> pressed;
    ASSERT_TRUE(PressAsTheQuestionSays(window, question, pressed)) << question.toStdString();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].page, 2);
    EXPECT_EQ(window.pageRect(2), (MarginRect{9, 6, 201, 291}));
    dialogs.clearRequests();
    window.setResult(0);
    window.DrukujButtonClick();
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty()) << "asked again";
    pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
    ASSERT_FALSE(pdf.isEmpty());
    Case pressedCase = c;
    pressedCase.rects = window.pageRects();
    ink = measuredInk(pressedCase, pdf, sheet, kFineDpi);
    EXPECT_NEAR(sheet.width(), 210, kAgreementMm);
    EXPECT_NEAR(sheet.height(), 297, kAgreementMm);
    const QRectF printable = Printable(c.sheet, sheet);
    ASSERT_EQ(ink.size(), 2u);
    for (const auto& [page, box] : ink) {
        SCOPED_TRACE(page);
        std::printf("page %d after the presses: %.2f to %.2f mm across, %.2f to %.2f down; "
                    "printable %.2f to %.2f, %.2f to %.2f\n",
                    page, box.left(), box.right(), box.top(), box.bottom(), printable.left(),
                    printable.right(), printable.top(), printable.bottom());
        EXPECT_GE(box.left(), printable.left());
        EXPECT_LE(box.right(), printable.right());
        EXPECT_GE(box.top(), printable.top());
        EXPECT_LE(box.bottom(), printable.bottom());
    }

    // The same pages placed by the factory set for A4 pionowo: no question on this queue.
    const Case factory{"A4 pionowo", All(kFactoryA4), kUneven2A4, k205, false, {}};
    const std::map<int, QRectF> factoryInk = inkPrintedUnasked(factory, sheet);
    ASSERT_TRUE(factoryInk.contains(2));
    const QRectF moved = ink.at(2), own = factoryInk.at(2);
    std::printf("page 2's ink moved back: %.2f to %.2f mm across, %.2f to %.2f down; with the "
                "factory set: %.2f to %.2f, %.2f to %.2f\n",
                moved.left(), moved.right(), moved.top(), moved.bottom(), own.left(), own.right(),
                own.top(), own.bottom());
    ExpectSamePlace(moved, own);
}

// The school deleted its A3 set: ART-II/201/3 (A3 poziomo, three pages) opens with "A4
// pionowo", which puts pages 2 and 3 both on the left half of the sheet, page 2 over page 3.
// The paper put right as the first question says, the second names the set, though all the
// ink fits, and gives the presses that bring page 2 to the right half, where the factory set
// "A3 poziomo" places it; "Nie" sends nothing. The presses done, the document prints
// unasked, each page's ink where the factory set prints it: pages 2 and 3 apart.
TEST_F(PrintableAreaTest, A201WithOnlyTheA4SetHasItsBackPagesApartOnceThePressesAreDone)
{
    const Case factory{"A3 poziomo", kFactoryA3, kUnevenA3Landscape, k201, false, {}, false};
    ASSERT_TRUE(showWithoutSet(factory, "A3 poziomo"));
    ASSERT_EQ(window.MarginesyComboBox->currentText(), "A4 pionowo");

    // On A4 pionowo some ink may run past this queue's limits: the caption may be either.
    dialogs.answerMessage(Answer::No);
    window.DrukujButtonClick();
    ASSERT_EQ(dialogs.requestsOf(DialogKind::Message).size(), 1u);
    ASSERT_TRUE(ChooseAsTheQuestionSays(window, dialogs.requestsOf(DialogKind::Message)[0].text));
    const QString question = questionAsked(QStringLiteral("Papier"));
    EXPECT_TRUE(question.startsWith(
        QStringLiteral("Wybrane ustawienia „A4 pionowo” są dla A4 pionowo; wybrano A3 poziomo.\n\n"
                       "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A3 poziomo.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral(
        "Str 2 nie leży tam, gdzie jest jej miejsce na kartce A3 poziomo. W oknie drukowania dla "
        "str 2 naciśnij 210 razy „→”: krawędzie str 2 pokażą lewą 219, prawą 411 mm.")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("kalibracji")));
    EXPECT_EQ(window.result(), 0) << "nothing sent, the window open";

    std::vector<PressedPage> pressed;
    ASSERT_TRUE(PressAsTheQuestionSays(window, question, pressed));
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(window.pageRect(page), kFactoryA3[page - 1]) << page;
    dialogs.clearRequests();
    window.DrukujButtonClick();
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty()) << "asked again";
    const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
    ASSERT_FALSE(pdf.isEmpty());
    QSizeF sheet;
    const std::map<int, QRectF> ink = measuredInk(factory, pdf, sheet, kFineDpi);
    EXPECT_NEAR(sheet.width(), 420, kAgreementMm);
    EXPECT_NEAR(sheet.height(), 297, kAgreementMm);
    ASSERT_EQ(ink.size(), 3u);
    std::printf("the back after the presses: page 3's ink %.2f to %.2f mm across, page 2's "
                "%.2f to %.2f\n",
                ink.at(3).left(), ink.at(3).right(), ink.at(2).left(), ink.at(2).right());
    EXPECT_LT(ink.at(3).right(), ink.at(2).left()) << "page 2 over page 3";

    // The same pages placed by the factory set "A3 poziomo" print there too.
    const std::map<int, QRectF> own = inkPrintedUnasked(factory, sheet);
    ASSERT_EQ(own.size(), 3u);
    for (const auto& [page, box] : ink) {
        SCOPED_TRACE(page);
        ExpectSamePlace(box, own.at(page));
    }
}

// ART-II/205/3 with "Rozmiar strony" A3 and "pionowy": all its ink fits the sheet, and the
// question "Papier" says the paper is not its own before anything is sent. "Nie" sends
// nothing; "Tak" sends it on A3 pionowo, as the question says.
TEST_F(PrintableAreaTest, A205OnA3PionowoIsToldItsPaperBeforeItGoes)
{
    const Case c{"A4 pionowo", All(kFactoryA4), kWholeA4, k205, false, {}};
    ASSERT_TRUE(compose(c));
    placeInWindow(c);
    window.PageSizeComboBox->setCurrentIndex(0);  // "A3"
    const QString question = questionAsked(QStringLiteral("Papier"));
    EXPECT_EQ(question.toStdString(),
              "Ten dokument drukuje się na A4 pionowo; wybrano A3 pionowo. W oknie drukowania w "
              "polu „Rozmiar strony” wybierz „A4”.\n\nCzy mimo to drukować na A3 pionowo?");
    EXPECT_EQ(window.result(), 0) << "nothing sent, the window open";

    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Yes);
    window.DrukujButtonClick();
    const QString pdf = jobs->waitFor(QStringLiteral("TOVRIX"));
    ASSERT_FALSE(pdf.isEmpty());
    QSizeF sheet;
    const std::map<int, QRectF> ink = measuredInk(c, pdf, sheet);
    std::printf("sent on %.1f x %.1f mm\n", sheet.width(), sheet.height());
    EXPECT_NEAR(sheet.width(), 297, kAgreementMm);
    EXPECT_NEAR(sheet.height(), 420, kAgreementMm);
    EXPECT_EQ(ink.size(), 2u);
}

}  // namespace
