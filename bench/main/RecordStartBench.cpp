// Times the start with a record of saves under way ("zapisy_w_toku.lst") that names 5 000
// saves of files gone from an existing folder (a damaged or planted record), against the
// same start with an empty record: each in a child process, from its start to its main
// window shown and the start's work done (bench/support/StartBench.h), so the difference is
// how long the window does not answer for the record's sake. Before each start the record
// is written anew (the start forgets what it settles); both write theirs, so the floor
// holds the same write. Runs under the offscreen platform unless a display is given.
#include "bench/support/BenchTiming.h"
#include "bench/support/StartBench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/Folders.h"
#include "store/SavesUnderWay.h"

namespace {

constexpr int kRuns = 15;
constexpr int kEntries = 5000;
// The folder the gone files were in holds other files, as a documents folder does.
constexpr int kOtherFiles = 500;
constexpr double kGoalMs = 1000;

std::string RecordOf(const std::string& folder, int entries)
{
    std::string bytes = std::string("vlm-zapisy-w-toku 2") + '\0';
    for (int i = 0; i < entries; ++i)
        bytes += "1765500000" + std::string(1, '\0') + folder + "/klasa " + std::to_string(i) +
                 " (usunięta).sqvlm" + '\0';
    return bytes;
}

void Plant(const std::string& bytes)
{
    std::ofstream(SavesRecordPath(), std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    const StartBench bench(argc, argv);
    const std::string documents = bench.folders().root() + "/dokumenty";
    std::filesystem::create_directories(documents);
    for (int i = 0; i < kOtherFiles; ++i)
        std::ofstream(documents + "/inny plik " + std::to_string(i) + ".txt") << i;
    // The first start copies the factory files into the empty data folder.
    bench.startProgram();

    const std::string planted = RecordOf(documents, kEntries), empty = RecordOf(documents, 0);
    const auto start = Alternate(
        kRuns,
        [&] {
            Plant(planted);
            bench.startProgram();
            if (!ReadSavesRecord().saves.empty()) {
                std::fprintf(stderr, "the start left the record's entries\n");
                std::exit(1);
            }
        },
        [&] {
            Plant(empty);
            bench.startProgram();
        });
    std::printf("start to main window shown and answering; median (min-max) of %d\n", kRuns);
    Report("start, 5 000 gone saves recorded", start);
    const double more = start.first.median - start.second.median;
    std::printf("  the 5 000 entries add %.1f ms to the start   goal < %d ms: %s\n", more,
                int(kGoalMs), more < kGoalMs ? "met" : "NOT met");
    return 0;
}
