// Where every field prints is pinned by the checked-in table of printed positions: a moved,
// resized or restyled field fails here, named with its old and new values, until the table is
// regenerated in the same commit as the layouts.
#include "tests/forms/LayoutTestSupport.h"
#include "tests/forms/PrintedPositions.h"
#include "tests/forms/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

QString CheckedInTable()
{
    QFile f(QStringLiteral(VLM_SOURCE_DIR "/") + kPrintedPositionsFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A front page with a printed label, a field with its dots, a memo, a screen-only label and
// the emblem, and its distinction twin, which moves the label.
const char* const kFront = R"({"design": "front", "page": 1,
  "drawings": [{"name": "GRAFIKA: ORZELEK", "rect": [392, 40, 492, 150]}],
  "components": [
    {"kind": "label", "name": "STALY_Tytul_STR1_DATA_LABEL", "caption": "ŚWIADECTWO",
     "rect": [150, 160, 735, 215], "size": 24, "align": "center"},
    {"kind": "edit", "name": "ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT", "rect": [60, 540, 825, 570],
     "dots": [60, 540, 825, 570], "size": 12, "align": "center"},
    {"kind": "memo", "name": "ZMIENNA_Uwagi_STR1_DATA_MEMO", "rect": [60, 600, 825, 690],
     "lines": 3},
    {"kind": "label", "name": "Label1", "caption": "....", "rect": [500, 1200, 830, 1218]}]})";
const char* const kTwin = R"({"design": "front_w", "extends": "front",
  "override": {"STALY_Tytul_STR1_DATA_LABEL": {"rect": [150, 150, 735, 205]}}})";

void WriteLayouts(const QString& folder)
{
    for (const auto& [name, json] : {std::pair{"front.json", kFront}, {"front_w.json", kTwin}}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
}

struct LayoutValue {
    const char* key;
    QJsonValue value;
};

// What the table of the front page and its twin shows against them with `values` set on the
// component or drawing element `name` of the front.
QStringList ChangesAfterEdit(const char* name, const QList<LayoutValue>& values)
{
    QTemporaryDir folder;
    WriteLayouts(folder.path());
    const QString table = PrintedPositionsTable(LayoutCatalog::fromDirectory(folder.path()));
    for (const LayoutValue& v : values)
        SetLayoutValue(folder.path(), "front.json", QString::fromUtf8(name),
                       QString::fromUtf8(v.key), v.value);
    return PrintedPositionChanges(table, LayoutCatalog::fromDirectory(folder.path()));
}

}  // namespace

TEST(PrintedPositions, LayoutsPrintWhereTheCheckedInTableSays)
{
    const QString table = CheckedInTable();
    ASSERT_FALSE(table.isEmpty()) << "cannot read " << kPrintedPositionsFile;
    const QStringList changes = PrintedPositionChanges(table, LayoutCatalog::builtIn());
    EXPECT_TRUE(changes.isEmpty())
        << "The layouts no longer print where " << kPrintedPositionsFile << " says:\n  "
        << changes.join(QStringLiteral("\n  ")).toStdString()
        << "\nIf every change is meant, regenerate the table and commit it with the layouts:\n"
        << "  " VLM_PRINTED_POSITIONS " > " VLM_SOURCE_DIR "/" << kPrintedPositionsFile
        << "\nand check a changed page by eye over its blank picture:\n"
        << "  " VLM_PRINTED_POSITIONS " --outline <design> <program folder>/blanki/<picture> "
           "page.png";
}

TEST(PrintedPositions, EachChangeNamesItsFieldWithTheOldAndNewValue)
{
    const QString school = QStringLiteral(" ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT: ");
    const QString moved = school + "rect 60,540,825,570 → 60,530,825,560; "
                                   "dots 60,540,825,570 → 60,530,825,560";
    const QString title = QStringLiteral(" STALY_Tytul_STR1_DATA_LABEL: ");
    const QString restyled = title + "size 24 → 22; style plain → bold+italic; align center → left";
    const QString lines = QStringLiteral(" ZMIENNA_Uwagi_STR1_DATA_MEMO: lines 3 → 4");
    const QString memoRow = QStringLiteral("memo 60,600,825,690 - Times New Roman 10 plain left 3");
    const QString gone = " ZMIENNA_Uwagi_STR1_DATA_MEMO: no longer printed (was " + memoRow + ")";
    const QString arrived =
        " ZMIENNA_Uwagi2_STR1_DATA_MEMO: printed, but not in the table (" + memoRow + ")";
    const struct {
        const char* name;
        QList<LayoutValue> values;
        QStringList changes;
    } table[] = {
        // Ten units up with its dots: the front and the twin built on it both print it elsewhere.
        {"ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT",
         {{"rect", QJsonArray{60, 530, 825, 560}}, {"dots", QJsonArray{60, 530, 825, 560}}},
         {"front" + moved, "front_w" + moved}},
        {"ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT",
         {{"dots", QJsonArray{60, 541, 825, 571}}},
         {"front" + school + "dots 60,540,825,570 → 60,541,825,571",
          "front_w" + school + "dots 60,540,825,570 → 60,541,825,571"}},
        {"ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT",
         {{"font", "Arial"}},
         {"front" + school + "font Times New Roman → Arial",
          "front_w" + school + "font Times New Roman → Arial"}},
        // The twin places the title itself, so only the front's moves.
        {"STALY_Tytul_STR1_DATA_LABEL",
         {{"rect", QJsonArray{150, 161, 735, 216}}},
         {"front" + title + "rect 150,160,735,215 → 150,161,735,216"}},
        {"STALY_Tytul_STR1_DATA_LABEL",
         {{"size", 22}, {"bold", true}, {"italic", true}, {"align", "left"}},
         {"front" + restyled, "front_w" + restyled}},
        {"GRAFIKA: ORZELEK",
         {{"rect", QJsonArray{392, 41, 492, 151}}},
         {"front GRAFIKA: ORZELEK: rect 392,40,492,150 → 392,41,492,151",
          "front_w GRAFIKA: ORZELEK: rect 392,40,492,150 → 392,41,492,151"}},
        {"ZMIENNA_Uwagi_STR1_DATA_MEMO", {{"lines", 4}}, {"front" + lines, "front_w" + lines}},
        // Renamed: the old name leaves both pages and the new one arrives.
        {"ZMIENNA_Uwagi_STR1_DATA_MEMO",
         {{"name", "ZMIENNA_Uwagi2_STR1_DATA_MEMO"}},
         {"front" + gone, "front_w" + gone, "front" + arrived, "front_w" + arrived}},
        // A screen-only label prints nothing, wherever it stands.
        {"Label1", {{"rect", QJsonArray{500, 1190, 830, 1208}}}, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChangesAfterEdit(row.name, row.values), row.changes);
    }
}

// A table whose rows agree but whose text is not the generator's (another order, a line twice,
// no header) is refused too, so the checked-in file stays the one a regeneration writes.
TEST(PrintedPositions, OnlyTheGeneratorsTextIsAccepted)
{
    const QString table = PrintedPositionsTable(LayoutCatalog::builtIn());
    QStringList lines = table.split('\n');
    EXPECT_EQ(PrintedPositionChanges(table, LayoutCatalog::builtIn()), QStringList());
    const QString refused = QStringLiteral("the table holds the same rows, but not as the "
                                           "generator writes them (order, header or a repeated "
                                           "line)");
    QStringList swapped = lines;
    swapped.swapItemsAt(2, 3);
    QStringList repeated = lines;
    repeated.insert(3, lines[3]);
    for (const QStringList& text : {swapped, repeated, lines.mid(2)})
        EXPECT_EQ(PrintedPositionChanges(text.join('\n'), LayoutCatalog::builtIn()),
                  QStringList(refused));
}
