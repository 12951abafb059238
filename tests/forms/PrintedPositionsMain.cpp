// Writes the table of printed positions of the built-in layouts, or draws one page design's
// printed rectangles over its blank picture so that the table can be checked by eye.
//   vlm_printed_positions > tests/forms/printed-positions.tsv
//   vlm_printed_positions --outline <design> <blank picture> <output.png>
#include "tests/forms/PrintedPositions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kZoom = 2;  // the outline picture is drawn at twice the blank's size

// Field rectangles blue, the memo's line rows thin blue, dot leaders red along their bottom,
// drawing elements green; a printed label shows its caption in its size.
void DrawOutline(QPainter& painter, const PageDesign& design)
{
    painter.setBrush(Qt::NoBrush);
    for (const DrawingElement& d : design.drawings) {
        painter.setPen(QPen(Qt::darkGreen, 1.5));
        painter.drawRect(toPicture(d.rect));
    }
    for (const LayoutComponent& c : design.components) {
        if (!IsPrintedComponent(c))
            continue;
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawRect(toPicture(c.rect));
        if (c.kind == ComponentKind::Memo)
            for (int line = 1; line < c.lineLimit; ++line)
                painter.drawRect(toPicture(c.memoLineRect(line)));
        if (c.dots) {
            painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
            const QRectF dots = toPicture(*c.dots);
            painter.drawLine(dots.bottomLeft(), dots.bottomRight());
        }
        if (c.kind == ComponentKind::Label) {
            QFont font(c.font.name);
            font.setPixelSize(qMax(1, qRound(c.font.size * 96.0 / 72.0 * kPictureScale)));
            font.setBold(c.font.bold);
            font.setItalic(c.font.italic);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(toPicture(c.rect), int(ScreenAlignment(c.font.align)), c.caption);
        }
    }
}

int WriteOutline(const QString& designName, const QString& blank, const QString& output)
{
    const LayoutCatalog& catalog = LayoutCatalog::builtIn();
    const auto design = catalog.designs.constFind(designName);
    if (design == catalog.designs.constEnd()) {
        std::fprintf(stderr, "vlm_printed_positions: no page design \"%s\"\n",
                     qPrintable(designName));
        return 1;
    }
    const QImage picture(blank);
    if (picture.isNull()) {
        std::fprintf(stderr, "vlm_printed_positions: cannot read %s\n", qPrintable(blank));
        return 1;
    }
    QImage out =
        picture.convertToFormat(QImage::Format_RGB32)
            .scaled(picture.size() * kZoom, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kZoom, kZoom);
    DrawOutline(painter, *design);
    painter.end();
    return out.save(output) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        const QByteArray table = PrintedPositionsTable(LayoutCatalog::builtIn()).toUtf8();
        return std::fwrite(table.constData(), 1, size_t(table.size()), stdout) ==
                       size_t(table.size())
                   ? 0
                   : 1;
    }
    if (argc == 5 && QByteArray(argv[1]) == "--outline") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return WriteOutline(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    }
    std::fprintf(stderr,
                 "usage: vlm_printed_positions > %s\n"
                 "       vlm_printed_positions --outline <design> <blank picture> "
                 "<output.png>\n",
                 kPrintedPositionsFile);
    return 2;
}
