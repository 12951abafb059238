/*
 * Drives a PrintSink through a PrintPlan: one job per plan entry, one printer page per side, each
 * page image drawn into its millimetre rectangle turned into device pixels with that job's
 * metrics.
 */
#include "render/PrintRoutine.h"

#include "render/PrintSink.h"

PrintFailure RunPrintPlan(PrintSink& sink, const PrintPlan& plan,
                          const std::array<MarginRect, 4>& rects, const PageImages& pages,
                          bool halfTurnSecondSide, const std::function<void()>& turnSheet)
{
    for (std::size_t j = 0; j < plan.jobs.size(); ++j) {
        const PrintJobPlan& job = plan.jobs[j];
        // turnSheet runs only between jobs, never before the first.
        if (j > 0 && plan.promptBetweenJobs && turnSheet)
            turnSheet();
        if (!sink.startJob(job.name))
            return {PrintFailure::StartJob, sink.lastError()};
        const PrintMetrics metrics = sink.metrics();
        for (std::size_t s = 0; s < job.sides.size(); ++s) {
            if (!sink.startPage()) {
                // Read before abortJob so the code returned is the failed step's.
                const int error = sink.lastError();
                sink.abortJob();
                return {PrintFailure::StartPage, error};
            }
            const bool halfTurn = IsHalfTurnedSide(s, halfTurnSecondSide);
            for (int page : job.sides[s])
                sink.drawPage(pages[page - 1], PlacePage(rects[page - 1], metrics), halfTurn);
            sink.endPage();
        }
        sink.endJob();
    }
    return {};
}
