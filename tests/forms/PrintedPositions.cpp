/*
 * Turns calibration sets into a tab-separated table and reports how a checked-in copy differs from
 * them. Lines classifies each row through ClassifyRow and writes nine columns, with sets sorted by
 * name and rows kept in their stored order. PrintedPositionsTable puts a comment header in front
 * of those lines. PrintedPositionChanges parses both the pinned text and freshly generated lines
 * with ReadRows, then compares rows by key, which rows exist and each set's row order. Its final
 * check is a full text comparison with the generated table.
 */
#include "tests/forms/PrintedPositions.h"

#include "render/Catalogue.h"
#include "render/RowClassifier.h"
#include "store/Calibration.h"

#include <QMap>

#include <algorithm>
#include <stdexcept>

namespace {

// RowColumns must return values in this order: RowChange and the header name columns by these
// indices.
const QStringList kColumns = {"set",  "name", "drawn", "page", "rect",
                              "font", "size", "style", "align"};
constexpr int kKeyColumns = 2;  // set and row name identify a row
const QString kNone = QStringLiteral("-");

// What the renderer makes of the row, by the rules of its set's kind.
QString DrawnText(const RowClass& what)
{
    // Joins the row kind with any emblem or stamp by '+', so a text row with an emblem gives
    // "text+emblem"; a None row with neither gives "-".
    QStringList drawn;
    switch (what.kind) {
    case RowKind::Text:
        drawn << (what.skipWhenEmpty ? QStringLiteral("text-if-filled") : QStringLiteral("text"));
        break;
    case RowKind::MemoLine:
        drawn << QStringLiteral("memo-line");
        break;
    case RowKind::DotLeader:
        drawn << QStringLiteral("dots");
        break;
    case RowKind::Frame:
        drawn << QStringLiteral("frame");
        break;
    case RowKind::None:
        break;
    }
    if (what.emblem)
        drawn << QStringLiteral("emblem");
    if (what.stamp)
        drawn << QStringLiteral("stamp");
    return drawn.isEmpty() ? kNone : drawn.join('+');
}

// A row with bold and italic set gives "bold+italic"; with no flag set it gives "plain".
QString StyleText(const CalibrationRecord& r)
{
    QStringList flags;
    if (r.font_style_bold)
        flags << QStringLiteral("bold");
    if (r.font_style_italic)
        flags << QStringLiteral("italic");
    if (r.font_style_underline)
        flags << QStringLiteral("underline");
    if (r.font_style_strike)
        flags << QStringLiteral("strike");
    return flags.isEmpty() ? QStringLiteral("plain") : flags.join('+');
}

QString AlignText(int align)
{
    static const QStringList names = {"left", "center", "right", "justify"};
    // An index outside the four names, for example 7 or -1, is written as the bare number.
    return names.value(align, QString::number(align));
}

QStringList RowColumns(const std::string& set, bool certificate, const CalibrationRecord& r)
{
    const RowClass what = ClassifyRow(r.name, certificate);
    // The page column is "-" for rows the renderer does not draw.
    return {QString::fromStdString(set),
            QString::fromStdString(r.name),
            DrawnText(what),
            what.drawn() ? QString::number(what.page) : kNone,
            QStringLiteral("%1,%2,%3,%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2),
            QString::fromStdString(r.font_name),
            QString::number(r.font_size),
            StyleText(r),
            AlignText(r.font_align)};
}

// The table's lines: sets by name, each set's rows in drawing order.
QStringList Lines(const std::vector<CalibrationSetRows>& sets)
{
    // Sorts pointers so the rows are not copied; each set's rows keep their stored order.
    std::vector<const CalibrationSetRows*> byName;
    for (const CalibrationSetRows& set : sets)
        byName.push_back(&set);
    std::ranges::sort(byName, {}, &CalibrationSetRows::name);
    QStringList lines;
    for (const CalibrationSetRows* set : byName) {
        const bool certificate = IsCertificateSet(set->name);
        for (const CalibrationRecord& row : set->rows)
            lines << RowColumns(set->name, certificate, row).join('\t');
    }
    return lines;
}

// The rows of a table by key, and each set's keys in drawing order. A name repeated within
// a set gets its count in the key, so no row hides another.
struct Rows {
    QMap<QString, QStringList> byKey;
    QMap<QString, QStringList> order;  // set → keys
};

Rows ReadRows(const QStringList& lines)
{
    Rows rows;
    // Empty lines and lines starting with '#', such as the header, are skipped.
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList row = line.split('\t');
        QString key = row.mid(0, kKeyColumns).join(' ');
        // A second row with key "S R" becomes "S R (2)" and a third "S R (3)", so byKey never
        // overwrites a row.
        for (int n = 2; rows.byKey.contains(key); ++n)
            key = row.mid(0, kKeyColumns).join(' ') + QStringLiteral(" (%1)").arg(n);
        rows.byKey.insert(key, row);
        // order is keyed by the set column and lists keys in line order.
        rows.order[row.value(0)] << key;
    }
    return rows;
}

QString RowChange(const QStringList& was, const QStringList& now)
{
    QStringList changes;
    // value() returns an empty string for a missing column, so a short line compares its absent
    // columns as empty.
    for (int i = kKeyColumns; i < kColumns.size(); ++i)
        if (was.value(i) != now.value(i))
            changes << kColumns[i] + " " + was.value(i) + " → " + now.value(i);
    return changes.join(QStringLiteral("; "));
}

QString Values(const QStringList& row)
{
    return row.mid(kKeyColumns).join(' ');
}

// The first place where a set's rows, both tables have them, come in another order.
QString OrderChange(const QString& set, const QStringList& was, const QStringList& now)
{
    // Only keys present in both lists are kept, so added or removed rows never count as
    // reordering. Keys are unique per set, so both lists hold the same keys and have the same
    // length, and the indexing below stays in range.
    QStringList wasCommon = was, nowCommon = now;
    wasCommon.removeIf([&](const QString& key) { return !now.contains(key); });
    nowCommon.removeIf([&](const QString& key) { return !was.contains(key); });
    // Stripping the prefix leaves the row name, including any " (n)" count.
    const qsizetype prefix = set.size() + 1;  // a key is the set, a blank and the row name
    for (qsizetype i = 0; i < wasCommon.size(); ++i)
        if (wasCommon[i] != nowCommon[i])
            return set + ": drawn in another order: " + nowCommon[i].mid(prefix) + " now before " +
                   wasCommon[i].mid(prefix);
    return {};
}

}  // namespace

bool IsCertificateSet(const std::string& set)
{
    const CalibrationPreview* preview = FindCalibrationPreview(set);
    // A set with no preview in the catalogue is never a certificate set.
    return preview && IsCertificateType(preview->type);
}

std::vector<CalibrationSetRows> ReadCalibrationSets(const std::string& file)
{
    std::vector<CalibrationSetRows> sets;
    // Loads one set per catalogue name. The loader's error text goes into the exception, and the
    // first failing set stops the read.
    for (const std::string_view name : CalibrationSetNames()) {
        CalibrationSetRows set{std::string(name), {}};
        ErrorStream errors;
        if (!bFunCalibLoadData(errors, file, set.name, set.rows))
            throw std::runtime_error(file + ": set " + set.name + ": " + errors.str());
        sets.push_back(std::move(set));
    }
    return sets;
}

QString PrintedPositionsTable(const std::vector<CalibrationSetRows>& sets)
{
    // The third header line is "# " followed by the column names, so ReadRows skips it like the
    // other comments.
    return QStringLiteral(
               "# Every row the print draws: the factory calibration sets, rectangles in "
               "page units (885 x 1314), each set's rows in drawing order.\n"
               "# Written by vlm_printed_positions from the build's vlm_kalibracja.sqset;"
               " edit the layouts, not this file.\n"
               "# ") +
           kColumns.join('\t') + '\n' + Lines(sets).join('\n') + '\n';
}

QStringList PrintedPositionChanges(const QString& table,
                                   const std::vector<CalibrationSetRows>& sets)
{
    // The trailing newline gives an empty last line, which ReadRows skips.
    const Rows pinned = ReadRows(table.split('\n'));
    const Rows now = ReadRows(Lines(sets));
    QStringList changes;
    for (auto it = pinned.byKey.begin(); it != pinned.byKey.end(); ++it) {
        const auto found = now.byKey.constFind(it.key());
        if (found == now.byKey.constEnd())
            changes << it.key() + ": no longer drawn (was " + Values(it.value()) + ")";
        else if (const QString change = RowChange(it.value(), *found); !change.isEmpty())
            changes << it.key() + ": " + change;
    }
    for (auto it = now.byKey.begin(); it != now.byKey.end(); ++it)
        if (!pinned.byKey.contains(it.key()))
            changes << it.key() + ": drawn, but not in the table (" + Values(it.value()) + ")";
    // Only sets in the pinned table are checked for order; a missing set yields an empty list and
    // so no order change. Rows of a new set are reported by the loop above.
    for (auto it = pinned.order.begin(); it != pinned.order.end(); ++it)
        if (const QString change = OrderChange(it.key(), *it, now.order.value(it.key()));
            !change.isEmpty())
            changes << change;
    // Runs only when no row differs, and catches any text ReadRows ignores, such as header or
    // blank lines.
    if (changes.isEmpty() && table != PrintedPositionsTable(sets))
        changes << QStringLiteral("the table holds the same rows, but not as the generator writes "
                                  "them (header or a repeated line)");
    return changes;
}
