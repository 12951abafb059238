// Writes the table of printed positions from the factory calibration file the build wrote, or
// draws one page of a set over its blank picture so that a changed page can be checked by eye.
//   vlm_printed_positions > tests/forms/printed-positions.tsv
//   vlm_printed_positions --outline <set> <page> <blank picture> <output.png>
#include "tests/forms/PrintedPositions.h"

#include "forms/Layout.h"
#include "render/Catalogue.h"
#include "render/DrawContext.h"
#include "render/PageCanvas.h"
#include "render/Primitives.h"
#include "render/RowClassifier.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

const std::string kFactoryFile = VLM_PROGRAM_DIR "/vlm_kalibracja.sqset";
constexpr int kZoom = 2;  // the outline picture is drawn at twice the blank's size

// The captions of the printed labels of the form a set's preview draws, by name.
QHash<QString, QString> LabelCaptions(const std::string& set)
{
    QHash<QString, QString> captions;
    const CalibrationPreview* preview = FindCalibrationPreview(set);
    if (!preview)
        return captions;
    const LayoutCatalog& layouts = LayoutCatalog::builtIn();
    const FormSpec* form = layouts.form(QString::fromUtf8(
        preview->formClass.data(), static_cast<qsizetype>(preview->formClass.size())));
    if (form)
        for (const LayoutComponent& c : layouts.components(*form))
            if (c.kind == ComponentKind::Label)
                captions.insert(c.name, c.caption);
    return captions;
}

QRect Box(const CalibrationRecord& r)
{
    return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
}

// The rows of one page as the renderer draws them: the labels' captions and the dot leaders,
// in ink; over them every row's rectangle: text rows blue, memo lines thin blue, frames and
// pictures green.
void DrawOutline(QPainter& painter, const CalibrationSetRows& set, int page)
{
    const bool certificate = IsCertificateSet(set.name);
    const QHash<QString, QString> captions = LabelCaptions(set.name);
    PageImage ink;
    PageCanvas canvas;
    canvas.open(ink);
    const DrawContext context;
    for (const CalibrationRecord& row : set.rows) {
        const RowClass what = ClassifyRow(row.name, certificate);
        if (!what.drawn() || what.page != page)
            continue;
        const QString name = QString::fromStdString(row.name);
        if (what.kind == RowKind::Text && captions.contains(name))
            DrawFieldText(context, captions[name], row, canvas, page, row.name);
        else if (what.kind == RowKind::DotLeader)
            DrawDotLeader(context, row, canvas, page, row.name);
        if (what.kind == RowKind::Text || what.kind == RowKind::MemoLine)
            painter.setPen(QPen(Qt::blue, what.kind == RowKind::Text ? 1 : 0.5));
        else if (what.kind == RowKind::DotLeader)
            continue;
        else
            painter.setPen(QPen(Qt::darkGreen, 1.5));
        painter.drawRect(Box(row));
    }
    canvas.close();
    ink.replay(painter);
}

int WriteOutline(const std::string& setName, int page, const QString& blank, const QString& output)
{
    const std::vector<CalibrationSetRows> sets = ReadCalibrationSets(kFactoryFile);
    const auto set = std::ranges::find(sets, setName, &CalibrationSetRows::name);
    if (set == sets.end() || page < 1 || page > 4) {
        std::fprintf(stderr, "vlm_printed_positions: no set \"%s\" or no page %d\n",
                     setName.c_str(), page);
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
    painter.scale(kZoom * kPictureScale, kZoom * kPictureScale);
    painter.setBrush(Qt::NoBrush);
    DrawOutline(painter, *set, page);
    painter.end();
    return out.save(output) ? 0 : 1;
}

int WriteTable()
{
    const QByteArray table = PrintedPositionsTable(ReadCalibrationSets(kFactoryFile)).toUtf8();
    return std::fwrite(table.constData(), 1, size_t(table.size()), stdout) == size_t(table.size())
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 1)
            return WriteTable();
        if (argc == 6 && QByteArray(argv[1]) == "--outline") {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return WriteOutline(argv[2], QByteArray(argv[3]).toInt(),
                                QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vlm_printed_positions: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: vlm_printed_positions > %s\n"
                 "       vlm_printed_positions --outline <set> <page> <blank picture> "
                 "<output.png>\n",
                 kPrintedPositionsFile);
    return 2;
}
