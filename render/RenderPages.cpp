/*
 * Draws a document's pages from the rows of a calibration set. RenderPages loads the set named for
 * the document type, then hands each row, in table order, to RowPainter. RowPainter classifies the
 * row by its name and draws its text, memo line, dot leader, frame or marks onto one of four page
 * canvases. When printing, the canvases are closed right after drawing; otherwise ShowPreview puts
 * them in the preview with their backgrounds and page tabs. Memo lines depend on row order:
 * consecutive rows of one memo show its consecutive lines.
 */
#include "render/RenderPages.h"

#include "render/CalibrationLoad.h"
#include "render/Catalogue.h"
#include "render/PagePreviews.h"
#include "render/PreviewView.h"
#include "render/Primitives.h"
#include "render/RowClassifier.h"
#include "platform/DialogService.h"
#include "platform/LineBreaker.h"
#include "platform/Pictures.h"
#include "store/Calibration.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"

namespace {

constexpr std::string_view kPageTwoToFourPicture = "sw_str2_prw.bmp";

// The memo-line cursor: which memo the last memo row drew, and which of its lines.
struct MemoCursor {
    std::string memo;
    int line = -1;

    // Returns 0 for a memo's first row and one more for each row of the same memo that directly
    // follows. Any other memo in between restarts the count, so rows A, A, B, A give 0, 1, 0, 0.
    int advance(const std::string& name)
    {
        if (name != memo) {
            memo = name;
            line = 0;
        } else {
            ++line;
        }
        return line;
    }
};

class RowPainter {
public:
    RowPainter(const DrawContext& context, const RenderSource& form, PageCanvases& canvases,
               bool certificate)
        : context_(context)
        , form_(form)
        , canvases_(canvases)
        , certificate_(certificate)
    {
    }

    // Emblem and stamp marks go on the first canvas, whatever page the row is on, and are drawn
    // before the row's own content. `what.page` must be 1 to 4, since it indexes the four canvases
    // unchecked.
    void draw(const CalibrationRecord& row)
    {
        const RowClass what = ClassifyRow(row.name, certificate_);
        if (what.emblem)
            vFunGraphicDrawMark(context_, MarkKind::Emblem, row, canvases_[0], row.name);
        if (what.stamp)
            vFunGraphicDrawMark(context_, MarkKind::Stamp, row, canvases_[0], row.name);
        PageCanvas& canvas = canvases_[static_cast<std::size_t>(what.page - 1)];
        switch (what.kind) {
        case RowKind::Text:
            drawText(row, what, canvas);
            break;
        case RowKind::MemoLine:
            drawMemoLine(row, what.page, canvas);
            break;
        case RowKind::DotLeader:
            DrawDotLeader(context_, row, canvas, what.page, row.name);
            break;
        // Frames always go on the first canvas, not on the row's page.
        case RowKind::Frame:
            DrawFrameMark(context_, canvases_[0], row);
            break;
        case RowKind::None:
            break;
        }
    }

private:
    // A row whose name matches no form component draws nothing. A row marked skipWhenEmpty also
    // draws nothing when its component's text is empty.
    void drawText(const CalibrationRecord& row, const RowClass& what, PageCanvas& canvas)
    {
        const std::optional<RenderSource::Component> component = form_.findComponent(row.name);
        if (!component || (what.skipWhenEmpty && component->text.isEmpty()))
            return;
        DrawFieldText(context_, component->text, row, canvas, what.page, row.name);
    }

    void drawMemoLine(const CalibrationRecord& row, int page, PageCanvas& canvas)
    {
        // The memo's name is the row's name without its last two characters, e.g. row "Memo01"
        // reads memo "Memo". Names shorter than two characters give an empty name.
        const std::string memo = row.name.substr(0, row.name.size() >= 2 ? row.name.size() - 2 : 0);
        const std::optional<RenderSource::Component> component = form_.findComponent(memo);
        if (!component)
            return;
        // The cursor advances only for rows whose memo exists, so rows of a missing memo take no
        // line.
        const int line = cursor_.advance(memo);
        const QStringList lines =
            BreakLines(component->text, component->memoFont, component->memoWidth);
        // Rows past the end of the broken text draw an empty string, so surplus memo rows stay
        // blank.
        const QString text = line < lines.size() ? lines[line] : QString();
        DrawFieldText(context_, text, row, canvas, page, memo);
    }

    const DrawContext& context_;
    const RenderSource& form_;
    PageCanvases& canvases_;
    bool certificate_;
    MemoCursor cursor_;
};

std::optional<QImage> PreviewBackground(const std::string& folder, std::string_view name)
{
    // A missing or unreadable picture gives a white page, never the previous document.
    return PictureCache::instance().picture(
        QString::fromStdString(folder + "/grafika/" + std::string(name)));
}

// Without a view the canvases are only closed. For a certificate, pages 2 to 4 share one
// background; page 2's tab is always shown, and the tabs for pages 3 and 4 follow the type. Other
// types hide tabs 2 to 4 and leave those backgrounds empty.
void ShowPreview(RenderContext& context, PageCanvases& canvases, const DocumentType& type)
{
    if (!context.view) {
        ClosePageCanvases(canvases);
        return;
    }
    PreviewView& view = *context.view;
    const std::string folder = strFunGetMainDirPath(context.errors);
    std::array<std::optional<QImage>, 4> backgrounds;
    backgrounds[0] = PreviewBackground(folder, type.previewPicture);
    if (IsCertificateType(type.type)) {
        backgrounds[1] = backgrounds[2] = backgrounds[3] =
            PreviewBackground(folder, kPageTwoToFourPicture);
        view.setPageTabVisible(2, true);
        view.setPageTabVisible(3, type.tab3);
        view.setPageTabVisible(4, type.tab4);
    } else {
        for (int page = 2; page <= 4; ++page)
            view.setPageTabVisible(page, false);
    }
    ShowPagePreviews(context.pages, canvases, view, backgrounds);
}

}  // namespace

bool RenderPages(RenderContext& context, const RenderSource& form, RenderMode mode, int type,
                 int pageCount, bool defaultA4, bool defaultPortrait)
{
    // The canvases record apart from the page images: a render that ends before closing
    // them leaves the page images as they were.
    PageCanvases canvases;
    CreatePageCanvases(context.pages, canvases);
    // Cleared first, so rows of an earlier render never reach this one.
    context.calibrationList.clear();
    const std::string file = CalibrationFilePath(context.errors, false);

    const DocumentType* documentType = FindDocumentType(type);
    if (!documentType) {
        DialogService::instance().message(QStringLiteral("Niepoprawny typ świadectwa"),
                                          QStringLiteral("Błąd"), MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    // The set's name depends on both the type and the printNoDots option.
    const std::string set = RenderSetName(type, context.options.printNoDots);
    if (!LoadCalibrationRows(context.errors, file, set, context.calibrationList)) {
        ClosePageCanvases(canvases);
        DialogService::instance().message(
            QStringLiteral("Błąd podczas próby wczytania danych kalibracji.\n\n") +
                QString::fromStdString(context.errors.shown()),
            QStringLiteral("Błąd"), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }

    // Must come before drawContext: its `printing` flag is read from context.printMode.
    context.printMode = mode;
    context.printJob = PrintJobFields{pageCount, defaultA4, defaultPortrait};

    const DrawContext drawContext{
        .options = context.options,
        .printing = context.printMode == RenderPrint,
        .selectedRow = context.selectedRow,
        .view = context.view,
        .errors = &context.errors,
    };
    // The certificate flag changes how ClassifyRow sorts rows.
    RowPainter painter(drawContext, form, canvases, IsCertificateType(type));
    for (const CalibrationRecord& row : context.calibrationList)
        painter.draw(row);

    if (mode == RenderPrint)
        ClosePageCanvases(canvases);
    else
        ShowPreview(context, canvases, *documentType);
    return true;
}
