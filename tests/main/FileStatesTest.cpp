// Certificates and calibration files in the states other programs leave them in. "Otwórz
// plik" shows what SQLite reads of the file (a write cut off played back, commits found only
// in the log taken in) and names damage in Polish, "Zapisz" leaves no stale journal or log beside
// the file it writes, and neither the open nor the calibration import writes the chosen file.
#include "tests/main/WorkflowTestSupport.h"

#include <filesystem>
#include <map>

#include "main/Glowna.h"
#include "render/Catalogue.h"
#include "store/Calibration.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

namespace {

// A change that spills into the main file before its commit: every value of the first
// student three times as long, and the second student dropped.
constexpr const char* kLargeChange =
    "update `PESEL11111111111` set value = value || value || value;"
    "drop table `PESEL22222222222`;";

// A third student, Zięba Ewa, for CopyWithCommitInLog to commit into the log only; the main file
// copied without its log must not hold her.
constexpr const char* kLateStudent =
    "create table `PESEL44444444444`(id TEXT, comp_name TEXT, value TEXT);"
    "insert into `PESEL44444444444` values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'Zięba'),"
    "('DANE UCZNIA', 'Imie_DATA_EDIT', 'Ewa');";

// Every test starts from a school file with two students, each with about 120,000 characters of
// certificate text (400 fields of 300 characters), so a change to that text spans many pages.
class FileStates : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ErrorStream es;
        for (const auto& [table, surname, firstName] :
             {std::tuple{"PESEL11111111111", "Adamski", "Piotr"},
              std::tuple{"PESEL22222222222", "Nowak", "Anna"}}) {
            // Only a negative return counts as failure here; the table for each student must exist
            // before bFunSaveCertData writes its rows.
            ASSERT_GE(iFunCheckIsStudentExists(es, school, table, true), 0) << es.str();
            std::vector<FieldRecord> rows = {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", surname},
                                             {"DANE UCZNIA", "Imie_DATA_EDIT", firstName}};
            // Enough certificate text that a change of it fills many pages.
            for (int i = 0; i < 400; ++i)
                rows.push_back({"KLASA I MUZYCZNA",
                                "ZMIENNA_Pole" + std::to_string(i) + "_STR1_DATA_EDIT",
                                std::string(300, 'x')});
            ASSERT_TRUE(bFunSaveCertData(es, school, table, rows)) << es.str();
        }
    }

    std::string school = folders.root() + "/szkola.sqvlm";
    // The copy that each test puts into a damaged or logged state; school stays as the source of
    // those copies.
    std::string user = folders.root() + "/klasa 4b.sqvlm";
};

}  // namespace

TEST_F(FileStates, AFileCutOffMidWriteOpensWithItsCommittedStudents)
{
    // Leaves user with kLargeChange partly written into the main file; the assertion after this
    // confirms the main file alone is not consistent, so a clean open depends on the journal.
    CopyMidTransaction(school, user, kLargeChange);
    ASSERT_NE(QuickCheckOfMainFileAlone(user), "ok");
    // Snapshot of the files beside user, taken to prove later that opening wrote nothing there.
    const auto before = FilesBeside(user);

    open(user);

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(window().currentPath().toStdString(), user);
    EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Nowak Anna"}));
    // The working copy must be consistent and alone in its folder, with no journal or log left
    // beside it.
    EXPECT_EQ(QuickCheck(workingCopy()), "ok");
    EXPECT_EQ(FilesBeside(workingCopy()).size(), 1u);
    // Equal sets show the open did not roll back the journal in place beside the chosen file.
    EXPECT_TRUE(FilesBeside(user) == before);
}

TEST_F(FileStates, CommitsFoundOnlyInTheLogAreOpened)
{
    CopyWithCommitInLog(school, user, kLateStudent);
    const std::string mainFileAlone = folders.root() + "/bez logu.sqvlm";
    // The main file copied without its log must lack Zięba Ewa, so seeing her after the open
    // proves the log was read.
    fs::copy_file(user, mainFileAlone);
    ASSERT_FALSE(studentsIn(mainFileAlone).contains("Zięba Ewa"));
    const auto before = FilesBeside(user);

    open(user);

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Nowak Anna", "Zięba Ewa"}));
    EXPECT_EQ(FilesBeside(workingCopy()).size(), 1u);
    EXPECT_TRUE(FilesBeside(user) == before);
}

TEST_F(FileStates, ADamagedFileOpensWithAWarningThatNamesTheDamage)
{
    CopyMidTransaction(school, user, kLargeChange);
    // Without the journal, nothing can roll back the half-written pages, so the main file stays
    // damaged.
    fs::remove(user + "-journal");
    const std::string check = QuickCheckOfMainFileAlone(user);
    ASSERT_NE(check, "ok");
    const std::string bytes = ReadFile(user);
    // Two Ok answers are queued, one for the damage warning and one for the error about the
    // unreadable student.
    dialogs.answerOpenFile(QString::fromStdString(user))
        .answerMessage(Answer::Ok)
        .answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();

    // The damage first, then the student whose table cannot be read.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].caption, "Błąd");
    const DialogRequest warning = messages()[0];
    EXPECT_EQ(warning.caption, "Uwaga");
    EXPECT_EQ(warning.icon, MsgIcon::Warning);
    EXPECT_TRUE(warning.text.startsWith(QString::fromStdString(
        "Plik\n" + user + "\njest uszkodzony: struktura pliku jest uszkodzona.\n\n")))
        << warning.text.toStdString();
    // SQLite's own report is for the log, not for the user.
    EXPECT_FALSE(warning.text.contains(QString::fromStdString(check.substr(0, check.find('\n')))));
    EXPECT_EQ(window().currentPath().toStdString(), user);
    // The damaged file must stay byte for byte as it was; the open does not try to repair it.
    EXPECT_TRUE(ReadFile(user) == bytes);
}

TEST_F(FileStates, SaveLeavesNoStaleJournalOrLogBesideTheFile)
{
    // Both states are tried: a journal from a write cut off partway, and a commit held only in the
    // log.
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "journal");
        if (log)
            CopyWithCommitInLog(school, user, kLateStudent);
        else
            CopyMidTransaction(school, user, kLargeChange);
        dialogs.clearRequests();
        open(user);
        // The added student makes the open set differ from the file, so the save has new data to
        // write.
        storeStudent({"Wiśniewska", "Ola", "55555555555"});

        ASSERT_TRUE(window().Zapisz1Click());

        EXPECT_TRUE(messages().empty());
        // Only the saved file itself may remain beside it, with no journal or log from the earlier
        // state.
        EXPECT_EQ(FilesBeside(user).size(), 1u);
        EXPECT_TRUE(ReadFile(user) == ReadFile(workingCopy()));
        EXPECT_EQ(QuickCheck(user), "ok");
        EXPECT_EQ(studentsIn(user), studentsIn(workingCopy()));
        EXPECT_TRUE(studentsIn(user).contains("Wiśniewska Ola"));
        // Removed so that the next pass copies its state into an empty path.
        fs::remove(user);
    }
}

TEST_F(FileStates, SaveIntoAFileAnotherProgramIsWritingIsRefused)
{
    open(school);
    addStudent({"Wiśniewska", "Ola", "55555555555"});
    const std::string before = ReadFile(school);
    // A single Ok is queued for the one error box the refused save shows.
    dialogs.answerMessage(Answer::Ok);
    {
        // The other writer holds the file only inside this block, and the save is attempted while
        // it does.
        WriterInAnotherProcess other(school);
        EXPECT_FALSE(window().Zapisz1Click());
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Błąd");
    EXPECT_TRUE(messages()[0].text.endsWith(
        "Kod błędu: 16 (plik jest w tej chwili używany przez inny program)\n\nDane nie zostały "
        "zapisane.\n\nPlik jest w tej chwili "
        "otwarty w innym programie. Zamknij go tam i zapisz ponownie."))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(school) == before);
    // The set stays marked as modified, so the added student is not treated as saved.
    EXPECT_TRUE(window().openSet().modified());
}

TEST_F(FileStates, CalibrationImportOnlyReadsTheChosenFile)
{
    ErrorStream es;
    // Passing true gives the shipped calibration file; passing false further down gives the user's
    // own calibration file.
    const std::string factory = CalibrationFilePath(es, true);
    const std::string sound = folders.root() + "/kalibracja.sqset";
    const std::string chosen = folders.root() + "/kalibracja szkoły.sqset";
    fs::copy_file(factory, sound);
    std::string change;
    // Lengthening every set's font name by 200 characters makes the cut-off change span several
    // pages.
    for (std::string_view set : CalibrationSetNames())
        change += "update `" + std::string(set) + "` set font_name = font_name || '" +
                  std::string(200, 'x') + "';";
    CopyMidTransaction(sound, chosen, change);
    const auto before = FilesBeside(chosen);
    // The chosen file and the journal left beside it.
    ASSERT_EQ(before.size(), 2u);

    dialogs.answerOpenFile(QString::fromStdString(chosen));
    window().Importujustawieniakalibracji1Click();

    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(FilesBeside(chosen) == before);
    const std::string userCalibration = CalibrationFilePath(es, false);
    EXPECT_EQ(FilesBeside(userCalibration).size(), 1u);
    // The imported values must equal the shipped ones, which shows the import read the committed
    // state and not the half-written change.
    for (std::string_view set : CalibrationSetNames()) {
        std::vector<CalibrationRecord> taken, shipped;
        ASSERT_TRUE(bFunCalibLoadData(es, userCalibration, std::string(set), taken)) << es.str();
        ASSERT_TRUE(bFunCalibLoadData(es, factory, std::string(set), shipped)) << es.str();
        EXPECT_EQ(taken, shipped) << set;
    }
}
