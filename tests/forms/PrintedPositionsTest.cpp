// What places the ink is pinned by the checked-in table of printed positions: every row of
// every factory calibration set the build writes. A moved, resized or restyled row fails
// here, named with its set and its old and new values, until the table is regenerated in
// the same commit as the change.
#include "tests/forms/PrintedPositions.h"
#include "tests/forms/QtPrinters.h"
#include "tests/render/RenderFixtures.h"

#include "forms/Layout.h"
#include "render/Catalogue.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString CheckedInTable()
{
    QFile f(QStringLiteral(VLM_SOURCE_DIR "/") + kPrintedPositionsFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

CalibrationRecord Bold(CalibrationRecord row)
{
    row.font_style_bold = 1;
    return row;
}

// A certificate set with the emblem, a field and its dot leader and a memo of two lines on
// page 2; its twin without the leader; and a grade-sheet page with a frame and a grade list.
std::vector<CalibrationSetRows> Sets()
{
    const CalibrationRecord name =
        Bold(Row("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", 90, 250, 795, 280, 14, 1));
    const CalibrationRecord memo1 = Row("ZMIENNA_Uwagi_STR2_DATA_MEMO01", 60, 600, 825, 630, 10);
    const CalibrationRecord memo2 = Row("ZMIENNA_Uwagi_STR2_DATA_MEMO02", 60, 630, 825, 660, 10);
    const CalibrationRecord emblem = Row("GRAFIKA: ORZELEK", 392, 40, 492, 150, 10);
    return {
        {"swiad_205",
         {emblem, name, Bold(Row("ImieNazwisko_STR1_LINIA_Z_KROPEK", 90, 250, 795, 280, 14, 1)),
          memo1, memo2}},
        {"swiad_205_bk", {emblem, name, memo1, memo2}},
        {"arkusz_283_str2",
         {Row("GRAFIKA: RAMKA 1", 30, 200, 855, 1250, 10),
          Row("ZMIENNA_ObowiazkowyEduOcn1_DATA_COMBOBOX", 400, 300, 500, 330, 9, 1)}},
    };
}

CalibrationRecord& RowOf(std::vector<CalibrationSetRows>& sets, const char* set, const char* name)
{
    for (CalibrationSetRows& s : sets)
        if (s.name == set)
            for (CalibrationRecord& row : s.rows)
                if (row.name == name)
                    return row;
    throw std::logic_error(std::string("no row ") + set + " " + name);
}

std::vector<CalibrationRecord>& RowsOf(std::vector<CalibrationSetRows>& sets, const char* set)
{
    return std::ranges::find(sets, set, &CalibrationSetRows::name)->rows;
}

constexpr const char* kName = "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT";
constexpr const char* kGrade = "ZMIENNA_ObowiazkowyEduOcn1_DATA_COMBOBOX";
constexpr const char* kMemo1 = "ZMIENNA_Uwagi_STR2_DATA_MEMO01";
constexpr const char* kMemo2 = "ZMIENNA_Uwagi_STR2_DATA_MEMO02";

}  // namespace

TEST(PrintedPositions, TheFactorySetsDrawWhereTheCheckedInTableSays)
{
    const QString table = CheckedInTable();
    ASSERT_FALSE(table.isEmpty()) << "cannot read " << kPrintedPositionsFile;
    const QStringList changes =
        PrintedPositionChanges(table, ReadCalibrationSets(VLM_PROGRAM_DIR "/vlm_kalibracja.sqset"));
    EXPECT_TRUE(changes.isEmpty())
        << "The factory calibration sets no longer draw where " << kPrintedPositionsFile
        << " says (" << changes.size() << " changes):\n  "
        << changes.join(QStringLiteral("\n  ")).toStdString()
        << "\nIf every change is meant, regenerate the table and commit it with the change:\n"
        << "  " VLM_PRINTED_POSITIONS " > " VLM_SOURCE_DIR "/" << kPrintedPositionsFile
        << "\nand check a changed page by eye over its blank picture:\n"
        << "  " VLM_PRINTED_POSITIONS " --outline <set> <page> " VLM_PROGRAM_DIR
           "/blanki/<picture> page.png";
}

// The sets are made from their preview forms' pages; a design no such form shows would print
// with rows made from another design, and the table would not pin its own positions.
TEST(PrintedPositions, EveryPageDesignIsAPageOfAFormASetIsMadeFrom)
{
    const LayoutCatalog& layouts = LayoutCatalog::builtIn();
    QSet<QString> drawn;
    for (const CalibrationPreview& preview : CalibrationPreviews())
        if (const FormSpec* form = layouts.form(QString::fromUtf8(
                preview.formClass.data(), static_cast<qsizetype>(preview.formClass.size()))))
            for (const FormPage& page : form->pages)
                drawn.insert(page.design);
    for (const QString& design : layouts.designs.keys())
        EXPECT_TRUE(drawn.contains(design)) << design.toStdString();
    EXPECT_GE(drawn.size(), 50);
}

TEST(PrintedPositions, EachChangeNamesItsSetAndRowWithTheOldAndNewValue)
{
    const QString memo2Values = QStringLiteral("memo-line 2 60,630,825,660 Times New Roman 10 "
                                               "plain left");
    const struct {
        const char* what;
        std::function<void(std::vector<CalibrationSetRows>&)> edit;
        QStringList changes;
    } table[] = {
        {"a field two units lower, in one set",
         [](auto& sets) {
             RowOf(sets, "swiad_205", kName).y1 += 2;
             RowOf(sets, "swiad_205", kName).y2 += 2;
         },
         {"swiad_205 ZMIENNA_ImieNazwisko_STR1_DATA_EDIT: rect 90,250,795,280 → 90,252,795,282"}},
        {"a grade list in the default font",
         [](auto& sets) {
             RowOf(sets, "arkusz_283_str2", kGrade).font_size = 10;
             RowOf(sets, "arkusz_283_str2", kGrade).font_align = 0;
         },
         {"arkusz_283_str2 ZMIENNA_ObowiazkowyEduOcn1_DATA_COMBOBOX: size 9 → 10; "
          "align center → left"}},
        {"another face and style",
         [](auto& sets) {
             CalibrationRecord& row = RowOf(sets, "swiad_205_bk", kName);
             row.font_name = "Arial";
             row.font_style_bold = 0;
             row.font_style_italic = row.font_style_strike = 1;
         },
         {"swiad_205_bk ZMIENNA_ImieNazwisko_STR1_DATA_EDIT: font Times New Roman → Arial; "
          "style bold → italic+strike"}},
        {"a memo line lost",
         [](auto& sets) {
             std::erase(RowsOf(sets, "swiad_205_bk"), RowOf(sets, "swiad_205_bk", kMemo2));
         },
         {"swiad_205_bk ZMIENNA_Uwagi_STR2_DATA_MEMO02: no longer drawn (was " + memo2Values +
          ")"}},
        {"a row twice",
         [](auto& sets) { RowsOf(sets, "swiad_205").push_back(RowOf(sets, "swiad_205", kMemo2)); },
         {"swiad_205 ZMIENNA_Uwagi_STR2_DATA_MEMO02 (2): drawn, but not in the table (" +
          memo2Values + ")"}},
        // Without its page part a certificate row is not drawn at all.
        {"a row named without its page",
         [](auto& sets) {
             RowOf(sets, "swiad_205", kName).name = "ZMIENNA_ImieNazwisko_DATA_EDIT";
         },
         {"swiad_205 ZMIENNA_ImieNazwisko_STR1_DATA_EDIT: no longer drawn (was text 1 "
          "90,250,795,280 Times New Roman 14 bold center)",
          "swiad_205 ZMIENNA_ImieNazwisko_DATA_EDIT: drawn, but not in the table (- - "
          "90,250,795,280 Times New Roman 14 bold center)"}},
        // The renderer counts a memo's lines in drawing order.
        {"memo lines swapped",
         [](auto& sets) {
             std::swap(RowOf(sets, "swiad_205", kMemo1), RowOf(sets, "swiad_205", kMemo2));
         },
         {"swiad_205: drawn in another order: ZMIENNA_Uwagi_STR2_DATA_MEMO02 now before "
          "ZMIENNA_Uwagi_STR2_DATA_MEMO01"}},
    };
    const QString pinned = PrintedPositionsTable(Sets());
    EXPECT_EQ(PrintedPositionChanges(pinned, Sets()), QStringList());
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        std::vector<CalibrationSetRows> sets = Sets();
        row.edit(sets);
        EXPECT_EQ(PrintedPositionChanges(pinned, sets), row.changes);
    }
}

// A layout edit reaches the table through the generator: a field moved on the page moves its
// row and its dot leader in the set, and the row in the twin without leaders.
TEST(PrintedPositions, ALayoutEditShowsInEverySetThatDrawsIt)
{
    LayoutComponent field;
    field.kind = ComponentKind::Edit;
    field.name = kName;
    field.rect = {90, 250, 795, 280};
    field.dots = field.rect;
    PageDesign front{"front", 1, "", {}, {field}};
    FormSpec form;
    form.className = "TFSwiad200";
    form.kind = FormKind::Certificate;
    form.pages = {FormPage{"front", "Strona 1"}};
    LayoutCatalog layouts;
    layouts.forms.append(form);
    layouts.designs.insert("front", front);
    const QString pinned = PrintedPositionsTable(BuildCalibrationSets(layouts));

    for (LayoutComponent& c : layouts.designs["front"].components) {
        c.rect = {90, 252, 795, 282};
        c.dots = c.rect;
    }
    const QString moved = QStringLiteral(": rect 90,250,795,280 → 90,252,795,282");
    EXPECT_EQ(PrintedPositionChanges(pinned, BuildCalibrationSets(layouts)),
              (QStringList{"swiad_200 ImieNazwisko_STR1_LINIA_Z_KROPEK" + moved,
                           "swiad_200 ZMIENNA_ImieNazwisko_STR1_DATA_EDIT" + moved,
                           "swiad_200_bk ZMIENNA_ImieNazwisko_STR1_DATA_EDIT" + moved}));
}

// A table whose rows agree but whose text is not the generator's is refused too, so the
// checked-in file stays the one a regeneration writes.
TEST(PrintedPositions, OnlyTheGeneratorsTextIsAccepted)
{
    const QStringList lines = PrintedPositionsTable(Sets()).split('\n');
    const QString refused = QStringLiteral("the table holds the same rows, but not as the "
                                           "generator writes them (header or a repeated line)");
    QStringList blankLine = lines;
    blankLine.insert(4, QString());
    for (const QStringList& text : {lines.mid(1), blankLine})
        EXPECT_EQ(PrintedPositionChanges(text.join('\n'), Sets()), QStringList(refused));
}
