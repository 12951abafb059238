#pragma once
// The commands that replace a calibration file, given as the user gives them in the started
// program: "Importuj ustawienia kalibracji" over the data folder's file, "Eksportuj
// ustawienia kalibracji" onto a file that exists, the calibration window's restore of the
// factory file and the required-files check's factory copy at start. The file each replaces
// is put in a state beforehand: with SQLite's side files beside it, in which SQLite reads
// the old calibration, and read afterwards through the program's calibration reader.
#include "tests/main/WorkflowTestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/Records.h"

class TFKalibracja;

enum class Command { Import, Export, Restore, FactoryCopy };

// What lies beside the target: a hot journal of a write cut off, or commits of another
// writer only in its write-ahead log (SQLite reads the old calibration); or no file but the
// journal it left when it was removed.
enum class Side { HotJournal, Log, JournalOfRemovedFile };

struct CalibrationCase {
    Command command;
    Side side;
};

inline constexpr CalibrationCase kCalibrationCases[] = {
    {Command::Import, Side::HotJournal},
    {Command::Import, Side::Log},
    {Command::Export, Side::HotJournal},
    {Command::Export, Side::Log},
    {Command::Restore, Side::HotJournal},
    {Command::Restore, Side::Log},
    {Command::FactoryCopy, Side::HotJournal},
    {Command::FactoryCopy, Side::Log},
    {Command::FactoryCopy, Side::JournalOfRemovedFile},
};

const char* NameOf(Command command);
const char* NameOf(Side side);
std::string NameOf(const CalibrationCase& c);

// Every calibration set as the program's reader gives it; nothing when a set cannot be read.
using Calibration = std::vector<std::vector<CalibrationRecord>>;
std::optional<Calibration> ReadCalibration(const std::string& file);

// SQL that changes every row of every set, too much for SQLite's cache: part of the change
// reaches the main file before its commit.
std::string EveryCalibrationRowChanged();

void RemoveWithSideFiles(const std::string& path);

class CalibrationCommandsTest : public WorkflowTest {
protected:
    // The program started, the calibrations made, the calibration window open.
    void SetUp() override;

    // The factory calibration, the data folder's, an old one and the one the user chooses.
    void makeCalibrations();
    // The calibration window open, as when the user restores the factory file.
    void showCalibrationWindow();

    std::string target(Command command) const;
    // What the command writes: the chosen file's calibration or the factory one.
    const Calibration& fresh(Command command) const;

    // The target in `side`'s state, the files kept to be put back by `prepare`.
    void makeState(Command command, Side side);
    // The target, in which SQLite reads the old calibration, with no file beside it.
    void makePlain(Command command);
    // The files as the command finds them: the target's state, the export's source in the
    // data folder, the required-files list asking for the calibration's factory copy
    // (flagged for replacement, or only missing). No left copy of an earlier run.
    void prepare(Command command);

    // The command as the user gives it; the failure it reports first, "" when none. The
    // messages of `failures` failures are answered.
    std::string run(Command command, int failures = 0);

    // What SQLite reads of the target as its files lie, read through a copy so that the next
    // reader still meets them: "old", "new", or "torn" (a failure, `where` named).
    std::string outcome(Command command, const std::string& where);
    std::string outcomeOf(Command command, const std::string& file, const std::string& where);

    std::string userFolder_ = folders.root() + "/dokumenty szkoły";
    std::string old_ = folders.root() + "/stara.sqset";
    std::string chosen_ = userFolder_ + "/kalibracja z pracowni.sqset";
    std::string exported_ = userFolder_ + "/kalibracja szkoły.sqset";
    std::string factory_, user_;
    Calibration oldSets_, chosenSets_, factorySets_;
    std::map<std::string, std::string> state_;
    Side side_ = Side::HotJournal;
    TFKalibracja* calibration_ = nullptr;
};

// The copies' temporaries, the copies cut-off saves left and the user kept, and the
// calibration commands' own copies in `folder`.
std::vector<std::string> CalibrationLeftovers(const std::string& folder);
