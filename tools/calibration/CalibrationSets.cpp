/*
 * Builds the rows of every calibration set from the printed form layouts and writes them into a
 * new SQLite file, one table per set. For each set name a preview form is looked up, and each
 * page's design contributes its drawings, then its printed components once their endings are
 * placed. Memo lines and dot leaders become rows of their own. A name ending in _bk that directly
 * follows its base name copies that base's rows without leaders instead of being built again.
 */
#include "tools/calibration/CalibrationSets.h"

#include "forms/Endings.h"
#include "forms/Layout.h"
#include "forms/PrintedComponents.h"
#include "render/Catalogue.h"
#include "render/Fonts.h"
#include "store/CalibrationTable.h"
#include "store/CppSQLite3.h"
#include "store/SqlText.h"

#include <QFontMetricsF>

#include <filesystem>

namespace {

constexpr std::string_view kTwinSuffix = "_bk";
constexpr std::string_view kLeaderEnding = "_LINIA_Z_KROPEK";

// A leader's row is named after its field without the "ZMIENNA_" part and with the data
// marker replaced: it is neither listed among the variable fields of the calibration
// window nor taken for a text row ("ZMIENNA_Klasa_STR1_DATA_EDIT" → "Klasa_STR1_LINIA_Z_KROPEK").
QString LeaderName(const QString& component)
{
    QString name = component;
    name.remove(QStringLiteral("ZMIENNA_"));
    for (const QString& marker : {QStringLiteral("_DATA_EDIT"), QStringLiteral("_DATA_COMBOBOX"),
                                  QStringLiteral("_DATA_MEMO"), QStringLiteral("_DATA_LABEL")}) {
        if (name.endsWith(marker)) {
            name.chop(marker.size());
            break;
        }
    }
    return name +
           QString::fromUtf8(kLeaderEnding.data(), static_cast<qsizetype>(kLeaderEnding.size()));
}

// Fields are copied as they stand; drawings pass a default PrintFont, so their font columns hold
// its defaults.
CalibrationRecord Element(const QString& name, const PageRect& rect, const PrintFont& font)
{
    CalibrationRecord row;
    row.name = name.toStdString();
    row.x1 = rect.x1;
    row.y1 = rect.y1;
    row.x2 = rect.x2;
    row.y2 = rect.y2;
    row.font_name = font.name.toStdString();
    row.font_size = font.size;
    row.font_align = static_cast<int>(font.align);
    row.font_style_bold = font.bold;
    row.font_style_italic = font.italic;
    row.font_style_underline = font.underline;
    row.font_style_strike = font.strike;
    return row;
}

// A certificate's memos are printed on pages 2 to 4 only; a sheet page prints every memo.
bool MemoPrinted(FormKind kind, int page)
{
    return kind != FormKind::Certificate || (page >= 2 && page <= 4);
}

void AppendComponent(std::vector<CalibrationRecord>& rows, const LayoutComponent& component,
                     FormKind kind, int page)
{
    if (!IsPrintedComponent(component))
        return;
    if (component.kind == ComponentKind::Memo) {
        if (!MemoPrinted(kind, page))
            return;
        // A memo gives one row per line, from 1 to lineLimit, each with a two-digit suffix: memo M
        // with lineLimit 3 gives M01, M02 and M03; a lineLimit of 0 or less gives none.
        for (int line = 1; line <= component.lineLimit; ++line) {
            const QString name =
                component.name + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
            rows.push_back(Element(name, component.memoLineRect(line), component.font));
        }
    } else {
        rows.push_back(Element(component.name, component.rect, component.font));
    }
    // The leader comes right after its component's rows, in the component's font but with the dots
    // rectangle. A memo on an unprinted page has already returned, so it gets no leader.
    if (component.dots)
        rows.push_back(Element(LeaderName(component.name), *component.dots, component.font));
}

// The printed width of a text in a component's font, in page units, as the renderer prints it.
double PrintedWidth(const LayoutComponent& component, const QString& text)
{
    const PrintFont& f = component.font;
    const QFont font =
        MakePageFont(f.name, f.size, FontStyle{f.bold, f.italic, f.underline, f.strike});
    return QFontMetricsF(font).horizontalAdvance(text);
}

std::vector<CalibrationRecord> FormRows(const LayoutCatalog& layouts, const FormSpec& form)
{
    std::vector<CalibrationRecord> rows;
    for (const FormPage& formPage : form.pages) {
        // A page whose design is not in the catalogue adds no rows instead of failing.
        const auto design = layouts.designs.constFind(formPage.design);
        if (design == layouts.designs.constEnd())
            continue;
        for (const DrawingElement& drawing : design->drawings)
            rows.push_back(Element(drawing.name, drawing.rect, PrintFont{}));
        // Copied because PlaceEndings changes the components, while the catalogue is const.
        QList<LayoutComponent> components = design->components;
        PlaceEndings(components, PrintedWidth, EndingBoxes::EndBeforeFollower);
        for (const LayoutComponent& component : components)
            AppendComponent(rows, component, form.kind, design->page);
    }
    return rows;
}

std::vector<CalibrationRecord> WithoutLeaders(std::vector<CalibrationRecord> rows)
{
    std::erase_if(rows,
                  [](const CalibrationRecord& row) { return row.name.ends_with(kLeaderEnding); });
    return rows;
}

std::vector<CalibrationRecord> PreviewFormRows(const LayoutCatalog& layouts, std::string_view set)
{
    // An unknown set name, or a preview whose form class is not in the catalogue, gives an empty
    // set, which is still written as an empty table.
    const CalibrationPreview* preview = FindCalibrationPreview(set);
    if (!preview)
        return {};
    const FormSpec* form = layouts.form(QString::fromUtf8(
        preview->formClass.data(), static_cast<qsizetype>(preview->formClass.size())));
    return form ? FormRows(layouts, *form) : std::vector<CalibrationRecord>{};
}

}  // namespace

std::vector<CalibrationSetRows> BuildCalibrationSets(const LayoutCatalog& layouts)
{
    std::vector<CalibrationSetRows> sets;
    for (const std::string_view name : CalibrationSetNames()) {
        // A twin is recognised only when its base is the set built just before it; otherwise it is
        // built from its own preview. For example, A followed by A_bk gives A_bk the rows of A
        // minus those ending in _LINIA_Z_KROPEK.
        if (name.ends_with(kTwinSuffix) && !sets.empty() &&
            sets.back().name == name.substr(0, name.size() - kTwinSuffix.size())) {
            sets.push_back({std::string(name), WithoutLeaders(sets.back().rows)});
            continue;
        }
        sets.push_back({std::string(name), PreviewFormRows(layouts, name)});
    }
    return sets;
}

void WriteCalibrationFile(const std::string& path, const std::vector<CalibrationSetRows>& sets)
{
    // Deleting the old file first keeps tables of an earlier run, or of a set no longer listed,
    // out of the new file.
    std::filesystem::remove(path);
    CppSQLite3DB db;
    db.Open(path, CppSQLite3DB::OpenMode::Create);
    // One transaction wraps every table and row, so SQLite commits once instead of once per
    // insert.
    db.RunUpdate("BEGIN");
    for (const CalibrationSetRows& set : sets) {
        db.RunUpdate(CreateCalibrationSetSql(set.name));
        CppSQLite3Statement insert = db.PrepareStatement(InsertCalibrationRowSql(set.name));
        for (const CalibrationRecord& r : set.rows) {
            const std::vector<std::string> values = CalibrationRowValues(r);
            // Values bind as text in order, parameters counting from 1, and are bound again for
            // each row on the reused statement.
            for (std::size_t i = 0; i < values.size(); ++i)
                insert.BindText(int(i) + 1, values[i]);
            insert.Execute();
        }
    }
    db.RunUpdate("COMMIT");
    db.Close();
}
