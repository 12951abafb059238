/*
 * Implements the recording print system and sink used by print tests. open logs the request and
 * reports the configured failure and error code. It hands out a sink only when no open failure is
 * set and the printer is listed. Each sink appends call names and the job and page structure to
 * the shared PrintRecord, and counts its own destruction. startJob and startPage must succeed
 * before drawPage, endJob or abortJob, since those write through jobs.back() and pages.back().
 */
#include "tests/print/RecordingPrint.h"

std::unique_ptr<PrintSink> RecordingPrintSystem::open(const QString& printer, OpenFailure& failure,
                                                      int& error)
{
    record_.calls.push_back("open " + printer.toStdString());
    failure = faults.openFailure;
    error = faults.errorCode;
    // A configured failure wins even for a listed printer. An unlisted printer returns null with
    // failure left as None.
    if (failure != OpenFailure::None || !printers_.contains(printer))
        return nullptr;
    ++record_.opened;
    // The sink keeps its own copies of faults and metrics, so changing them afterwards affects
    // only sinks opened later.
    return std::make_unique<RecordingSink>(record_, faults, metrics);
}

RecordingSink::~RecordingSink()
{
    // Lets tests check that every opened sink was destroyed, by comparing opened with closed.
    ++record_.closed;
}

bool RecordingSink::applySettings(const JobSettings& settings)
{
    record_.calls.push_back("applySettings");
    record_.settings.push_back(settings);
    settings_ = settings;
    return !faults_.refuseSettings;
}

PrintableSheet RecordingSink::sheet() const
{
    const QPageLayout layout(QPageSize(settings_.paper.value_or(QPageSize::A4)),
                             settings_.orientation.value_or(QPageLayout::Portrait), QMarginsF());
    const QSizeF points = layout.fullRectPoints().size();
    // For example, A4 portrait is 595x842 points; at 600 dpi that rounds to 4958x7017. With offX
    // 100 and offY 50, the printable rect becomes (100,50) 4758x6917.
    const QRect paper(0, 0, qRound(points.width() * metrics_.dpiX / 72),
                      qRound(points.height() * metrics_.dpiY / 72));
    return {
        metrics_.dpiX, metrics_.dpiY, paper,
        paper.marginsRemoved(QMargins(metrics_.offX, metrics_.offY, metrics_.offX, metrics_.offY))};
}

bool RecordingSink::startJob(const QString& name)
{
    record_.calls.push_back("startJob " + name.toStdString());
    // The counter starts at 1 on the first call, so a failStartJob of 0 never matches. A failed
    // start is still logged in calls but adds no job.
    if (++jobsStarted_ == faults_.failStartJob)
        return false;
    record_.jobs.push_back({name, {}});
    return true;
}

bool RecordingSink::startPage()
{
    record_.calls.push_back("startPage");
    // The page counter runs across every job of this sink, not per job.
    if (++pagesStarted_ == faults_.failStartPage)
        return false;
    record_.jobs.back().pages.emplace_back();
    return true;
}

void RecordingSink::drawPage(const PageImage& image, const QRect& target, bool halfTurn)
{
    record_.calls.push_back("drawPage");
    // Keeps the image's address, so tests compare which image was drawn by identity.
    record_.jobs.back().pages.back().drawn.push_back({&image, target, halfTurn});
}

void RecordingSink::endJob()
{
    record_.calls.push_back("endJob");
    record_.jobs.back().ended = true;
}

void RecordingSink::abortJob()
{
    record_.calls.push_back("abortJob");
    record_.jobs.back().aborted = true;
}
