// The commands that replace a calibration file (tests/kill/CalibrationCommands.h), each given
// in the started program run as a process of its own (tests/kill/KillHarness.h) and killed
// with SIGKILL at each system call with which it changes a file, one kill a run, the target
// beside SQLite's side files. After each kill SQLite reads the old calibration or the
// new one, whole, and the next start of the program on the same data folder keeps what it
// found (the factory copy asked for is made then): no journal left undoes the result.
#include "tests/kill/CalibrationCommands.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>

#include "main/ProgramStart.h"
#include "store/DatabaseCopy.h"
#include "store/FileCopy.h"
#include "store/RequiredFiles.h"
#include "tests/kill/KillHarness.h"
#include "tests/kill/SavesRecordCalls.h"
#include "tests/support/KillShare.h"
#include "tests/support/TracedCalls.h"

namespace fs = std::filesystem;

namespace {

struct KillPoint {
    std::string call;
    std::string outcome;  // "old", "new" or "torn"
};

class KillCalibration : public CalibrationCommandsTest,
                        public ::testing::WithParamInterface<CalibrationCase> {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) { playProgram(Command(std::stoi(role))); });
        // The files every start finds: the commands' own list of required files leaves them out.
        prepareDataFolder();
        makeCalibrations();
    }

    // The program under test: started, its calibration window open; the command given when
    // let go.
    void playProgram(Command command)
    {
        WorkflowTest::SetUp();
        if (!HasFatalFailure())
            showCalibrationWindow();
        if (HasFatalFailure())
            return;
        ReadyForTheCommand();
        EndProgram(run(command).empty() ? 0 : 1);
    }

    // The program started, then the files as the command finds them, and the command
    // killed on entering its `killAt`-th file-changing system call (0: never).
    TracedRun commandKilledAt(Command command, int killAt)
    {
        ProgramUnderTest program(folders, std::to_string(int(command)), Traced::Yes);
        prepare(command);
        return program.runKilledAt(killAt);
    }

    // The next start of the program on the data folder: its sweep of left copies and its
    // required-files check. What SQLite reads afterwards is what the kill left, and the
    // factory copy asked for is made.
    void startAgain(Command command, const std::string& found, const std::string& where)
    {
        {
            // The copy an export cut off left beside its file is offered: "Nie" keeps it
            // under a name the user sees.
            DefaultAnswers person;
            HandleWorkCutOff(folders.dataFolder());
            for (const DialogRequest& asked : person.asked()) {
                EXPECT_EQ(asked.caption, "Kopia po przerwanym zapisie") << where;
                ++asked_[asked.text.startsWith("Niepełna kopia") ? "torn copy told"
                                                                 : "whole copy offered"];
            }
        }
        ErrorStream es;
        EXPECT_TRUE(bFunCheckFilesDir(es)) << where << ": " << es.str();
        for (const std::string& folder : {folders.dataFolder(), userFolder_})
            for (const std::string& left : CalibrationLeftovers(folder)) {
                const std::string name = fs::path(left).filename().string();
                ++leftBehind_[name.starts_with(".vlm-kopia-") ? ".vlm-kopia-*"
                              : name.find(" (kopia z przerwanego zapisu ") != name.npos
                                  ? "kept copy"
                                  : name];
            }
        const std::string expected = command == Command::FactoryCopy ? "new" : found;
        EXPECT_EQ(outcomeOf(command, target(command), where + ", after the next start"), expected);
        if (expected == "new") {
            EXPECT_FALSE(JournalIsLive(target(command) + "-journal")) << where;
            EXPECT_FALSE(fs::exists(target(command) + "-wal")) << where;
        }
    }

    std::vector<KillPoint> killAtEveryCall(Command command, Side side)
    {
        makeState(command, side);
        const TracedRun whole = commandKilledAt(command, 0);
        EXPECT_EQ(whole.exitCode, 0);
        // The export, a user's file, records itself around its rename: those calls are
        // killed too.
        if (command == Command::Export) {
            EXPECT_TRUE(RenamesOf(whole.calls, target(command)).recordedAround());
        }
        EXPECT_EQ(outcome(command, "uninterrupted"), "new");
        // The checks below need the kill at the rename onto the target (an export's whole
        // copy) and at the last call: every share tries them.
        const int calls = calls_ = int(whole.calls.size());
        const int atRename = RenamesOf(whole.calls, target(command)).target + 1;
        const KillShare share = KillShare::FromEnvironment();
        std::vector<int> tried;
        std::vector<KillPoint> points;
        for (int k = 1; k <= calls && !HasFailure(); ++k) {
            if (!share.takes(k) && k != atRename && k != calls)
                continue;
            tried.push_back(k);
            const TracedRun killed = commandKilledAt(command, k);
            const std::string call = killed.killed ? killed.calls.back().name : "";
            const std::string where = std::string(NameOf(side)) + ", killed at call " +
                                      std::to_string(k) + " (" + call + ")";
            const std::string found = outcome(command, where);
            points.push_back({call, found});
            startAgain(command, found, where);
        }
        std::cout << share.report(tried, calls);
        return points;
    }

    // The file-changing calls of the uninterrupted command.
    int calls_ = 0;
    // What the next start left of the killed runs' own files, by name.
    std::map<std::string, int> leftBehind_;
    // What the next start asked or told about copies cut-off saves left.
    std::map<std::string, int> asked_;
};

// The kill points in order, one letter each (o old, n new, t torn), then the counts by call.
std::string Table(const std::vector<KillPoint>& points)
{
    std::string sequence;
    std::map<std::string, std::map<std::string, int>> byCall;
    for (const KillPoint& p : points) {
        sequence += p.outcome[0];
        ++byCall[p.call][p.outcome];
    }
    std::string text = "  " + std::to_string(points.size()) + " kill points: " + sequence + "\n";
    for (const auto& [call, outcomes] : byCall) {
        text += "    " + call + ":";
        for (const char* o : {"old", "new", "torn"})
            if (const auto found = outcomes.find(o); found != outcomes.end())
                text += std::string(" ") + o + " " + std::to_string(found->second);
        text += "\n";
    }
    return text;
}

std::string TestNameOf(const ::testing::TestParamInfo<CalibrationCase>& info)
{
    std::string name;
    bool upper = true;
    for (const char c : NameOf(info.param)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = !std::isalnum(static_cast<unsigned char>(c));
    }
    return name;
}

}  // namespace

TEST_P(KillCalibration, AtEachSystemCallLeavesTheOldOrTheNewCalibration)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    const CalibrationCase c = GetParam();
    const std::vector<KillPoint> points = killAtEveryCall(c.command, c.side);
    ASSERT_GT(calls_, 3);
    int torn = 0;
    for (const KillPoint& p : points)
        torn += p.outcome == "torn";
    std::string left;
    for (const auto& [name, count] : leftBehind_)
        left += " " + name + " ×" + std::to_string(count);
    std::string asked;
    for (const auto& [what, count] : asked_)
        asked += " " + what + " ×" + std::to_string(count);
    std::cout << NameOf(c) << ":\n"
              << Table(points) << "  left after the next start:" << (left.empty() ? " none" : left)
              << "\n  asked at the next start:" << (asked.empty() ? " nothing" : asked)
              << std::endl;
    EXPECT_EQ(torn, 0);
    // An export killed once its copy was whole has that copy offered, and kept on "Nie".
    if (c.command == Command::Export) {
        EXPECT_GT(asked_["whole copy offered"], 0);
        EXPECT_EQ(leftBehind_["kept copy"], asked_["whole copy offered"]);
    } else {
        EXPECT_TRUE(asked_.empty());
    }
    EXPECT_EQ(points.back().outcome, "new");
}

INSTANTIATE_TEST_SUITE_P(Commands, KillCalibration, ::testing::ValuesIn(kCalibrationCases),
                         TestNameOf);
