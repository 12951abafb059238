// The commands that replace a calibration file, uninterrupted: with SQLite's side files
// beside the target, the program's calibration reader then reads what was imported, exported
// or restored, and no journal or log is left to undo it. A target that another program has
// open, or whose journal SQLite cannot settle, is left as it was and the user told why.
#include "tests/kill/CalibrationCommands.h"

#include <cerrno>
#include <filesystem>

#include "main/Glowna.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorWords.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

class CalibrationReplace : public CalibrationCommandsTest {};

TEST_F(CalibrationReplace, WithSideFilesBesideTheTargetTheNewCalibrationIsRead)
{
    for (const CalibrationCase& c : kCalibrationCases) {
        SCOPED_TRACE(NameOf(c));
        makeState(c.command, c.side);
        EXPECT_EQ(run(c.command), "");
        const std::optional<Calibration> read = ReadCalibration(target(c.command));
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == fresh(c.command));
        EXPECT_FALSE(JournalIsLive(target(c.command) + "-journal"));
        EXPECT_FALSE(fs::exists(target(c.command) + "-wal"));
    }
}

// The data folder's file itself with a hot journal: the export gives what SQLite reads of it.
TEST_F(CalibrationReplace, TheExportTakesTheCalibrationAsSqliteReadsIt)
{
    const std::string writer = folders.root() + "/pisarz.sqset";
    fs::copy_file(chosen_, writer);
    RemoveWithSideFiles(user_);
    CopyMidTransaction(writer, user_, EveryCalibrationRowChanged());
    dialogs.answerSaveFile(QString::fromStdString(exported_));
    window().Eksportujustawieniakalibracji1Click();
    EXPECT_TRUE(messages().empty());
    const std::optional<Calibration> read = ReadCalibration(exported_);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == chosenSets_);
    EXPECT_EQ(FilesBeside(exported_).size(), 1u);
}

TEST_F(CalibrationReplace, ATargetInUseOrUnsettledIsLeftAsItWasAndNamed)
{
    enum class Refusal { InUse, Unsettled };
    for (const Command command :
         {Command::Import, Command::Export, Command::Restore, Command::FactoryCopy})
        for (const Refusal refusal : {Refusal::InUse, Refusal::Unsettled}) {
            const std::string path = target(command);
            SCOPED_TRACE(std::string(NameOf(command)) +
                         (refusal == Refusal::InUse ? ", in use" : ", unsettled"));
            makePlain(command);
            const auto before = FilesBeside(path);
            std::optional<WriterInAnotherProcess> writer;
            if (refusal == Refusal::InUse)
                writer.emplace(path);
            else
                fs::create_directory(path + "-wal");

            // A journal SQLite cannot settle keeps the window's reload from reading the file
            // too, and that is told after the restore's failure.
            const bool unreadable = command == Command::Restore && refusal == Refusal::Unsettled;
            const std::string shown = run(command, unreadable ? 2 : 1);
            if (unreadable) {
                ASSERT_EQ(messages().size(), 3u);
                EXPECT_TRUE(messages()[2].text.startsWith(
                    "Błąd podczas próby wczytania zmiennych kalibracji."));
            }

            const std::string code = ErrorCodeText(refusal == Refusal::InUse ? EBUSY : EAGAIN);
            const std::string why =
                refusal == Refusal::InUse
                    ? "Plik\n" + path +
                          "\njest w tej chwili używany przez inny program. Zamknij go tam i "
                          "spróbuj ponownie."
                    : "Obok pliku\n" + path + "\nleży plik\n" + path +
                          "-wal\nz zapisem, którego SQLite nie może przenieść do pliku ani "
                          "wycofać (folder tylko do odczytu, plik zablokowany albo uszkodzony). "
                          "Plik nie został zastąpiony, bo przy następnym odczycie ten zapis "
                          "cofnąłby zmianę.";
            const std::string copyFailure = "\n\nBłąd podczas próby kopiowania pliku\nz\n";
            switch (command) {
            case Command::Import:
                EXPECT_EQ(shown, "Funkcja: ImportujPlikKalibracji()" + copyFailure + chosen_ +
                                     "\ndo\n" + path + "\nKod błędu: " + code + "\n\n" + why +
                                     "\n\nDane nie zostały zapisane.");
                break;
            case Command::Export:
                EXPECT_EQ(shown, "Funkcja: EksportujPlikKalibracji()" + copyFailure + user_ +
                                     "\ndo\n" + path + "\nKod błędu: " + code + "\n\n" + why +
                                     "\n\nDane nie zostały zapisane.");
                break;
            case Command::Restore:
                EXPECT_EQ(shown, "Błąd podczas próby przywrócenia oryginalnego pliku kalibracji.\n"
                                 "Źródło: " +
                                     factory_ + "\nCel: " + path + "\n\n" + why);
                break;
            default:
                EXPECT_EQ(shown, "Błąd podczas kopiowania pliku.\n\nZ: " + factory_ +
                                     "\ndo: " + path + "\n\n Kod błędu: " + code + "\n\n" + why);
            }
            writer.reset();
            fs::remove(path + "-wal");
            EXPECT_TRUE(FilesBeside(path) == before);
        }
}
