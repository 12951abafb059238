// Starts this executable as a child process again and again and times each child from
// its start to its first window shown on screen:
//   program  the real start (application, every window, start-up routine, main window);
//   floor    a bare Qt application (none of the program's own code) in the same executable,
//            so with the same libraries to load, that shows one empty main window. It
//            draws no text, so it reads no font configuration and opens no font: the
//            ratio counts everything the program shows beyond an empty window (menus,
//            tool bar, tree, tabs, their texts and fonts) and the 58 other windows it
//            makes at start. This floor is the goal's reference, not the same work.
// The child leaves at once when its window is exposed, so the time is start-to-shown.
// Program and floor children alternate; each prints its median and spread.
// Runs under the offscreen platform unless a display is given.
#include "bench/support/BenchTiming.h"
#include "bench/support/StartBench.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// A start lasts about 0.1 s and its time swings with the machine's page-fault costs: the
// median of 31 pairs moves by a few per cent between runs, that of 11 by over ten.
constexpr int kRuns = 31;

}  // namespace

int main(int argc, char** argv)
{
    const StartBench bench(argc, argv);
    // The first start copies the factory files into the empty data folder; time it apart.
    QElapsedTimer first;
    first.start();
    bench.startProgram();
    const double firstMs = first.nsecsElapsed() / 1e6;

    QByteArray output;
    const auto start = Alternate(
        kRuns, [&] { output = bench.startProgram(); }, [&] { bench.startBareWindow(); });
    std::printf("start to main window shown (%s); median (min-max) of %d\n",
                output.trimmed().constData(), kRuns);
    Report("start to main window shown", start, 2.0);
    std::printf("  program, first start: %8.1f ms (factory files copied)\n", firstMs);
    return 0;
}
