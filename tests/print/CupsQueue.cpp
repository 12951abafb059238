/*
 * Supports end-to-end print tests that go through cups-pdf queues. It checks that the queue and
 * the poppler tools exist, lets one test process at a time use the queues through a file lock,
 * finds the PDF each job produces and renders its pages as grey images for ink measurement.
 * PdfJobs reads the highest CUPS job number when it is made; waitFor then accepts only matching
 * PDFs with a higher number that it has not yet handed out, and the destructor deletes those.
 * External programs run through RunTool, which returns their output or "". WillAskBeforePrinting
 * repeats the print window's own checks under its present choices.
 */
#include "tests/print/CupsQueue.h"

#include "render/PrintCups.h"
#include "render/PrintableArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <climits>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// waitFor polls the output folder every 100 ms for up to 90 s.
constexpr int kPdfTimeoutMs = 90000;
constexpr int kPollMs = 100;

// cups-pdf's "Out" folder for jobs of this user (${HOME} and ${USER} expanded).
QString PdfFolder()
{
    // The default folder is used when the config file cannot be read or has no Out line. When
    // there are several Out lines, the last one wins.
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // Only "Out" followed by a blank or a tab counts, so other keys that start with "Out"
            // are not taken; mid(4) skips the key and its separator.
            if (line.startsWith(QStringLiteral("Out ")) || line.startsWith(QStringLiteral("Out\t")))
                out = line.mid(4).trimmed();
        }
    }
    // Without a password entry, the ${HOME} and ${USER} placeholders stay as they are.
    if (const passwd* user = getpwuid(getuid())) {
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return out;
}

// The highest job number CUPS has handed out so far, finished jobs included.
int LastJobNumber()
{
    // Matches the job id at the start of each output line, e.g. "VLM_PDF-42 " gives 42. "-W all"
    // includes completed jobs, so numbers already used by finished jobs count too.
    static const QRegularExpression id(QStringLiteral("^\\S+-(\\d+)\\s"),
                                       QRegularExpression::MultilineOption);
    int last = 0;
    auto matches = id.globalMatch(RunTool(QStringLiteral("lpstat"), {"-W", "all", "-o"}));
    while (matches.hasNext())
        last = std::max(last, matches.next().captured(1).toInt());
    // 0 when lpstat fails or lists no jobs, so every job found later counts as new.
    return last;
}

}  // namespace

QString MissingPrintTools(const QString& queue)
{
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        return QStringLiteral("no CUPS queue %1 (the scheduler is not running or "
                              "scripts/cups-pdf-queue was not run)")
            .arg(queue);
    for (const char* tool : {"pdfinfo", "pdftoppm", "lpstat"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing (packages poppler-utils, cups-client)")
                .arg(QString::fromLatin1(tool));
    return {};
}

// Blocks until no other process holds the exclusive lock on the shared file. When the file cannot
// be opened, fd_ is negative and no lock is taken.
QueueLock::QueueLock()
    : fd_(open("/tmp/vlm_pdf_queue.lock", O_CREAT | O_RDWR, 0666))
{
    if (fd_ >= 0)
        flock(fd_, LOCK_EX);
}

// Closing the descriptor releases the flock and lets the next waiting process in.
QueueLock::~QueueLock()
{
    if (fd_ >= 0)
        close(fd_);
}

// The job number is read before anything is printed, so jobs started after construction are
// numbered above lastJobBefore_.
PdfJobs::PdfJobs()
    : folder_(PdfFolder())
    , lastJobBefore_(LastJobNumber())
{
}

PdfJobs::~PdfJobs()
{
    for (const QString& path : taken_)
        QFile::remove(path);
}

QString PdfJobs::waitFor(const QString& title)
{
    // cups-pdf may append more of the title after a double "_".
    const QRegularExpression ours(
        QStringLiteral("^%1(__.*)?-job_(\\d+)\\.pdf$")
            .arg(QRegularExpression::escape(QString(title).replace(' ', '_'))));
    QDeadlineTimer deadline(kPdfTimeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString& name :
             QDir(folder_).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            const QRegularExpressionMatch match = ours.match(name);
            const QString path = QDir(folder_).filePath(name);
            // Skips other titles, jobs numbered at or below the start and files already returned,
            // so repeated calls for one title return successive jobs.
            if (!match.hasMatch() || match.captured(2).toInt() <= lastJobBefore_ ||
                taken_.contains(path))
                continue;
            // cups-pdf writes the file in place: it is whole once pdfinfo reads it.
            if (!RunTool(QStringLiteral("pdfinfo"), {path}).isEmpty()) {
                taken_ << path;
                return path;
            }
        }
        QThread::msleep(kPollMs);
    }
    // Returns "" once the deadline passes with no readable PDF found.
    return {};
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run that exceeds 30 s, crashes or exits non-zero yields "", the same as a program that
    // printed nothing.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage PdfPicture(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // -singlefile with -gray makes pdftoppm write exactly base + ".pgm" for the one page, so the
    // file name is known. The temporary folder is removed on return, after the image is read.
    RunTool(QStringLiteral("pdftoppm"),
            {"-r", QString::number(dpi), "-gray", "-f", QString::number(page), "-l",
             QString::number(page), "-singlefile", pdf, base});
    QImageReader reader(base + QStringLiteral(".pgm"));
    QImageReader::setAllocationLimit(0);  // an A4 page at 600 dpi is larger than Qt's default limit
    return reader.read().convertToFormat(QImage::Format_Grayscale8);
}

bool Ink(const QImage& picture, int x, int y)
{
    // Reads one 8-bit grey pixel. x and y must lie inside the picture, which must be in
    // Format_Grayscale8, as PdfPicture returns it.
    return picture.constScanLine(y)[x] < 224;
}

QRect InkBounds(const QImage& picture, const QRect& area)
{
    // Clipped to the picture first, so Ink is asked only about pixels that exist.
    const QRect inside = area & picture.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (Ink(picture, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right stays -1 when no pixel had ink, which gives an empty rect. A rect built from two
    // corners includes both, so one inked pixel gives a 1×1 rect.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool WillAskBeforePrinting(const TFDrukuj& window, const PageImages& pages)
{
    // Paper size or orientation other than the document's own is always asked about, without
    // opening the queue.
    if (window.PageSizeComboBox->currentIndex() != int(window.DefaultA4) ||
        window.PageOrientationComboBox->currentIndex() != int(window.DefaultPortrait))
        return true;
    CupsPrintSystem system;
    PrintSystem::OpenFailure failure = PrintSystem::OpenFailure::None;
    int code = 0;
    const std::unique_ptr<PrintSink> sink =
        system.open(window.DrukarkiComboBox->currentText(), failure, code);
    // If the queue cannot be opened or refuses the settings, there is no sheet to check against,
    // and false is returned.
    if (!sink ||
        !sink->applySettings(JobSettingsFromCombos(window.PageOrientationComboBox->currentIndex(),
                                                   window.PageSizeComboBox->currentIndex(),
                                                   window.DuplexComboBox->currentIndex())))
        return false;
    // Duplex and the half turn of the second page count only while their controls are enabled.
    const bool twoSided =
        window.DuplexComboBox->isEnabled() && window.DuplexComboBox->currentIndex() > 0;
    const bool halfTurn =
        window.cbRotateSecondPage->isEnabled() && window.cbRotateSecondPage->isChecked();
    return !InkOutsidePrintableArea(MakePrintPlan(window.PageCount, twoSided), window.pageRects(),
                                    pages, halfTurn, sink->sheet())
                .empty();
}
