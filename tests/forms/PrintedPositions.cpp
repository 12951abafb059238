#include "tests/forms/PrintedPositions.h"

#include <QMap>

namespace {

const QStringList kColumns = {"design", "name", "kind",  "rect",  "dots",
                              "font",   "size", "style", "align", "lines"};
constexpr int kKeyColumns = 2;  // design and name identify a row
const QString kNone = QStringLiteral("-");

QString RectText(const PageRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
}

QString KindText(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label:
        return QStringLiteral("label");
    case ComponentKind::Edit:
        return QStringLiteral("edit");
    case ComponentKind::Combo:
        return QStringLiteral("combo");
    case ComponentKind::Memo:
        return QStringLiteral("memo");
    }
    return kNone;
}

QString AlignText(TextAlign align)
{
    static const QStringList names = {"left", "center", "right", "justify"};
    return names.value(static_cast<int>(align), kNone);
}

QString StyleText(const PrintFont& f)
{
    QStringList flags;
    if (f.bold)
        flags << QStringLiteral("bold");
    if (f.italic)
        flags << QStringLiteral("italic");
    if (f.underline)
        flags << QStringLiteral("underline");
    if (f.strike)
        flags << QStringLiteral("strike");
    return flags.isEmpty() ? QStringLiteral("plain") : flags.join('+');
}

QStringList ComponentRow(const QString& design, const LayoutComponent& c)
{
    return {design,
            c.name,
            KindText(c.kind),
            RectText(c.rect),
            c.dots ? RectText(*c.dots) : kNone,
            c.font.name,
            QString::number(c.font.size),
            StyleText(c.font),
            AlignText(c.font.align),
            c.kind == ComponentKind::Memo ? QString::number(c.lineLimit) : kNone};
}

QStringList DrawingRow(const QString& design, const DrawingElement& d)
{
    return {design, d.name, QStringLiteral("drawing"), RectText(d.rect), kNone, kNone, kNone, kNone,
            kNone,  kNone};
}

QStringList SortedLines(const LayoutCatalog& catalog)
{
    QStringList lines;
    for (const PageDesign& design : catalog.designs) {
        for (const DrawingElement& d : design.drawings)
            lines << DrawingRow(design.name, d).join('\t');
        for (const LayoutComponent& c : design.components)
            if (IsPrintedComponent(c))
                lines << ComponentRow(design.name, c).join('\t');
    }
    lines.sort();
    return lines;
}

QString KeyOf(const QStringList& row)
{
    return row.mid(0, kKeyColumns).join(' ');
}

// The table's rows by key; lines starting with '#' are comments.
QMap<QString, QStringList> RowsByKey(const QStringList& lines)
{
    QMap<QString, QStringList> rows;
    for (const QString& line : lines)
        if (!line.isEmpty() && !line.startsWith('#')) {
            const QStringList row = line.split('\t');
            rows.insert(KeyOf(row), row);
        }
    return rows;
}

QString RowChange(const QStringList& was, const QStringList& now)
{
    QStringList changes;
    for (int i = kKeyColumns; i < kColumns.size(); ++i)
        if (was.value(i) != now.value(i))
            changes << kColumns[i] + " " + was.value(i) + " → " + now.value(i);
    return changes.join(QStringLiteral("; "));
}

}  // namespace

bool IsPrintedComponent(const LayoutComponent& component)
{
    return component.kind == ComponentKind::Label
               ? component.name.contains(QStringLiteral("_DATA_LABEL"))
               : component.isStored();
}

QString PrintedPositionsTable(const LayoutCatalog& catalog)
{
    return QStringLiteral("# Printed positions of every page design, in page units (885 x 1314)."
                          " Written by vlm_printed_positions; edit the layouts, not this file.\n"
                          "# ") +
           kColumns.join('\t') + '\n' + SortedLines(catalog).join('\n') + '\n';
}

QStringList PrintedPositionChanges(const QString& table, const LayoutCatalog& catalog)
{
    const QMap<QString, QStringList> pinned = RowsByKey(table.split('\n'));
    const QMap<QString, QStringList> now = RowsByKey(SortedLines(catalog));
    QStringList changes;
    for (auto it = pinned.begin(); it != pinned.end(); ++it) {
        const auto found = now.constFind(it.key());
        if (found == now.constEnd())
            changes << it.key() + ": no longer printed (was " + it.value().mid(2).join(' ') + ")";
        else if (const QString change = RowChange(it.value(), *found); !change.isEmpty())
            changes << it.key() + ": " + change;
    }
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!pinned.contains(it.key()))
            changes << it.key() + ": printed, but not in the table (" +
                           it.value().mid(2).join(' ') + ")";
    if (changes.isEmpty() && table != PrintedPositionsTable(catalog))
        changes << QStringLiteral("the table holds the same rows, but not as the generator writes "
                                  "them (order, header or a repeated line)");
    return changes;
}
