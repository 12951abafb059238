/*
 * Prepares and reads back the calibration files for tests of the import, export, restore and
 * start-up factory copy. makeCalibrations derives three distinct calibrations from a trimmed
 * factory file, and makeState leaves the command's target with a journal or log beside it, saving
 * its files' bytes. Before each attempt prepare lays those bytes down again and clears leftovers
 * and dialog requests; run scripts the dialogs and gives the command, and outcome reads a copy of
 * the target and names it old, new or torn.
 */
#include "tests/kill/CalibrationCommands.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "main/Glowna.h"
#include "main/WindowRegistry.h"
#include "render/CalibrationWindow.h"
#include "render/Catalogue.h"
#include "store/Calibration.h"
#include "store/CppSQLite3.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/RequiredFiles.h"
#include "tests/kill/KillHarness.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

namespace {

// SQL that gives the first row of every set the left edge `x1`.
std::string FirstRowsAt(int x1)
{
    // Only the row with the smallest rowid in each set changes; FirstRowsAt(392) applied to the
    // factory file is how both old_ and the log side's committed change are made.
    std::string sql;
    for (std::string_view set : CalibrationSetNames())
        sql += "update `" + std::string(set) + "` set x1 = " + std::to_string(x1) +
               " where rowid = (select min(rowid) from `" + std::string(set) + "`);";
    return sql;
}

std::string FirstRowsOnly()
{
    // Keeps the three lowest rowids of each set, then vacuums so the freed pages leave the file
    // instead of staying inside it.
    std::string sql;
    for (std::string_view set : CalibrationSetNames())
        sql += "delete from `" + std::string(set) + "` where rowid not in (select rowid from `" +
               std::string(set) + "` order by rowid limit 3);";
    return sql + "vacuum;";
}

void Change(const std::string& file, const std::string& sql)
{
    CppSQLite3DB db;
    db.Open(file);
    db.RunUpdate(sql);
}

}  // namespace

const char* NameOf(Command command)
{
    switch (command) {
    case Command::Import:
        return "import";
    case Command::Export:
        return "export onto a file";
    case Command::Restore:
        return "restore of the factory file";
    default:
        return "factory copy at start";
    }
}

const char* NameOf(Side side)
{
    switch (side) {
    case Side::HotJournal:
        return "hot -journal";
    case Side::Log:
        return "committed -wal";
    default:
        return "-journal of a removed file";
    }
}

std::string NameOf(const CalibrationCase& c)
{
    return std::string(NameOf(c.command)) + ", " + NameOf(c.side);
}

// Any set that fails to load, or whose load throws CppSQLite3Exception, makes the whole result
// nullopt; otherwise it holds one vector of rows per set, in CalibrationSetNames order.
std::optional<Calibration> ReadCalibration(const std::string& file)
{
    Calibration sets;
    for (std::string_view set : CalibrationSetNames()) {
        ErrorStream es;
        std::vector<CalibrationRecord> rows;
        try {
            if (!bFunCalibLoadData(es, file, std::string(set), rows))
                return std::nullopt;
        } catch (const CppSQLite3Exception&) {
            return std::nullopt;
        }
        sets.push_back(std::move(rows));
    }
    return sets;
}

std::string EveryCalibrationRowChanged()
{
    std::string sql;
    for (std::string_view set : CalibrationSetNames())
        sql += "update `" + std::string(set) + "` set font_name = font_name || '" +
               std::string(200, 'x') + "';";
    return sql;
}

void RemoveWithSideFiles(const std::string& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(path + suffix);
}

std::vector<std::string> CalibrationLeftovers(const std::string& folder)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Files named by these patterns are what prepare clears, side files included, from the
        // data and user folders before every attempt.
        if (name.starts_with(".vlm-kopia-") || name.starts_with("kalibracja_") ||
            name.find(" (kopia z przerwanego zapisu ") != std::string::npos)
            left.push_back(entry.path().string());
    }
    return left;
}

void CalibrationCommandsTest::SetUp()
{
    WorkflowTest::SetUp();
    // An ASSERT in a helper returns only from that helper, so SetUp checks HasFatalFailure itself
    // before going on.
    if (HasFatalFailure())
        return;
    makeCalibrations();
    if (!HasFatalFailure())
        showCalibrationWindow();
}

void CalibrationCommandsTest::makeCalibrations()
{
    fs::create_directories(userFolder_);
    ErrorStream es;
    factory_ = CalibrationFilePath(es, true);
    user_ = CalibrationFilePath(es, false);
    // This installation's calibration holds the first rows of every set only: a file of
    // fewer pages takes fewer system calls to replace.
    Change(factory_, FirstRowsOnly());
    // The user file, old_ and chosen_ all start as the trimmed factory file, so the three
    // calibrations differ only in the first rows' x1: the factory value, 392 and 5.
    fs::copy_file(factory_, user_, fs::copy_options::overwrite_existing);
    fs::copy_file(factory_, old_);
    Change(old_, FirstRowsAt(392));
    fs::copy_file(factory_, chosen_);
    Change(chosen_, FirstRowsAt(5));
    const auto oldRead = ReadCalibration(old_);
    const auto chosenRead = ReadCalibration(chosen_);
    const auto factoryRead = ReadCalibration(factory_);
    ASSERT_TRUE(oldRead && chosenRead && factoryRead);
    oldSets_ = *oldRead;
    chosenSets_ = *chosenRead;
    factorySets_ = *factoryRead;
    // outcomeOf tells old from new by comparing whole sets, so old and chosen must each differ
    // from the factory sets for its answer to mean anything.
    ASSERT_NE(oldSets_, factorySets_);
    ASSERT_NE(chosenSets_, factorySets_);
}

void CalibrationCommandsTest::showCalibrationWindow()
{
    calibration_ = dynamic_cast<TFKalibracja*>(WindowRegistry::instance().window("TFKalibracja"));
    ASSERT_NE(calibration_, nullptr);
    calibration_->FormShow();
    ASSERT_TRUE(messages().empty());
}

std::string CalibrationCommandsTest::target(Command command) const
{
    return command == Command::Export ? exported_ : user_;
}

const Calibration& CalibrationCommandsTest::fresh(Command command) const
{
    // Import and export are driven with chosen_ as their calibration, so their new result is
    // chosenSets_; restore and the factory copy give the factory sets.
    return command == Command::Import || command == Command::Export ? chosenSets_ : factorySets_;
}

void CalibrationCommandsTest::makeState(Command command, Side side)
{
    const std::string path = target(command);
    RemoveWithSideFiles(path);
    const std::string writer = folders.root() + "/pisarz.sqset";
    RemoveWithSideFiles(writer);
    // The log side commits FirstRowsAt(392) over a factory copy, which gives the old calibration's
    // values; the other sides start from old_ with every row changed, and the check below requires
    // that change to read as not applied.
    if (side == Side::Log) {
        fs::copy_file(factory_, writer);
        CopyWithCommitInLog(writer, path, FirstRowsAt(392));
    } else {
        fs::copy_file(old_, writer);
        CopyMidTransaction(writer, path, EveryCalibrationRowChanged());
    }
    if (side == Side::JournalOfRemovedFile)
        fs::remove(path);
    // state_ maps each suffix, the empty one being the main file, to its bytes, which prepare
    // writes back unchanged.
    state_ = FilesBeside(path);
    ASSERT_EQ(state_.size(), side == Side::JournalOfRemovedFile ? 1u : 2u);
    side_ = side;
    prepare(command);
    // The state as made must read as the old calibration; the second prepare then lays its bytes
    // down afresh and clears the dialog requests for the run.
    ASSERT_EQ(outcome(command, "the state made"), "old");
    prepare(command);
}

void CalibrationCommandsTest::makePlain(Command command)
{
    RemoveWithSideFiles(target(command));
    fs::copy_file(old_, target(command));
    state_ = FilesBeside(target(command));
    side_ = Side::HotJournal;
    prepare(command);
}

void CalibrationCommandsTest::prepare(Command command)
{
    const std::string path = target(command);
    for (const std::string& folder : {folders.dataFolder(), userFolder_})
        for (const std::string& left : CalibrationLeftovers(folder))
            RemoveWithSideFiles(left);
    RemoveWithSideFiles(path);
    for (const auto& [suffix, bytes] : state_)
        std::ofstream(path + suffix, std::ios::binary) << bytes;
    // Export's expected result is chosenSets_, so the user file is reset to chosen_ before every
    // attempt.
    if (command == Command::Export) {
        RemoveWithSideFiles(user_);
        fs::copy_file(chosen_, user_);
    }
    if (command == Command::FactoryCopy) {
        const std::string list = folders.programFile(kRequiredFilesListName);
        RemoveWithSideFiles(list);
        CppSQLite3DB db;
        db.Open(list, CppSQLite3DB::OpenMode::Create);
        // A fresh list with an empty dir table and one files row for the calibration file, whose
        // update value is 0 only for the removed-file side.
        db.RunUpdate("create table `dir`( name TEXT ); create table `files`( name TEXT, "
                     "`update` INTEGER ); insert into `files` values('" +
                     std::string(kCalibrationFileName) + "', " +
                     (side_ == Side::JournalOfRemovedFile ? "0" : "1") + ")");
    }
    dialogs.clearRequests();
}

std::string CalibrationCommandsTest::run(Command command, int failures)
{
    if (command == Command::FactoryCopy) {
        ErrorStream es;
        // The factory copy shows no dialog here: an empty string means bFunCheckFilesDir
        // succeeded, otherwise its error text is returned.
        return bFunCheckFilesDir(es) ? std::string() : es.str();
    }
    std::function<void()> give;
    std::size_t questions = 0;
    switch (command) {
    case Command::Import:
        dialogs.answerOpenFile(QString::fromStdString(chosen_));
        give = [this] { window().Importujustawieniakalibracji1Click(); };
        break;
    case Command::Export:
        // "Tak" to the question before the existing file is replaced.
        dialogs.answerSaveFile(QString::fromStdString(exported_)).answerMessage(Answer::Yes);
        questions = 1;
        give = [this] { window().Eksportujustawieniakalibracji1Click(); };
        break;
    default:
        dialogs.answerMessage(Answer::Yes);
        questions = 1;
        give = [this] { calibration_->PrzywrocUstawieniaButtonClick(); };
    }
    for (int i = 0; i < failures; ++i)
        dialogs.answerMessage(Answer::Ok);
    give();
    const std::vector<DialogRequest> shown = messages();
    // Returns the first message after the expected questions; e.g. an export with one failure
    // shows the replace question at index 0 and its failure at index 1, which is returned.
    return shown.size() > questions ? shown[questions].text.toStdString() : std::string();
}

std::string CalibrationCommandsTest::outcome(Command command, const std::string& where)
{
    const std::string path = target(command);
    // Reading a copy, odczyt.sqset, means anything SQLite does to a journal or log when it opens a
    // file changes the copy and not the target.
    const std::string copy = folders.root() + "/odczyt.sqset";
    RemoveWithSideFiles(copy);
    for (const char* suffix : {"", "-journal", "-wal"})
        if (fs::exists(path + suffix))
            fs::copy_file(path + suffix, copy + suffix);
    return outcomeOf(command, copy, where);
}

std::string CalibrationCommandsTest::outcomeOf(Command command, const std::string& file,
                                               const std::string& where)
{
    // With no main file now and none in the saved state, the removed-file state is as it was,
    // which counts as old.
    if (!fs::exists(file) && !state_.contains(""))
        return "old";
    const std::optional<Calibration> read = ReadCalibration(file);
    const std::string check = QuickCheck(file);
    // A result counts only when every set loads and the quick check says ok; readable sets equal
    // to neither old nor new are reported as torn.
    if (read && check == "ok" && *read == oldSets_)
        return "old";
    if (read && check == "ok" && *read == fresh(command))
        return "new";
    ADD_FAILURE() << NameOf(command) << ", " << where << ": "
                  << (read ? "neither the old nor the new calibration" : "sets unreadable")
                  << ", quick check: " << check << "; " << Listing(FolderOf(file));
    return "torn";
}
