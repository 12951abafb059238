// The file commands against everything that lies beside a certificates file or around it:
// SQLite's side files in every state other programs leave (each command reads what SQLite
// reads, "Zapisz" never deletes a side file by hand, a read-only command writes nothing of
// the user's), a full folder (a copy failure, never damage), a damaged file (named in Polish,
// never replaced silently) and the copies a cut-off save left (kept unless the user says).
#include "tests/main/WorkflowTestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "main/Glowna.h"
#include "render/Catalogue.h"
#include "store/Calibration.h"
#include "store/CertFile.h"
#include "store/FileCopy.h"
#include "store/Cp1250.h"
#include "store/DatabaseCopy.h"
#include "store/Folders.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

namespace {

enum class Side { None, Log, HotJournal, ZeroJournal, EmptyJournal, SharedMemoryOnly };

const char* NameOf(Side side)
{
    switch (side) {
    case Side::None:
        return "no side file";
    case Side::Log:
        return "-wal with commits";
    case Side::HotJournal:
        return "hot -journal";
    case Side::ZeroJournal:
        return "stale zeroed -journal";
    case Side::EmptyJournal:
        return "empty -journal";
    case Side::SharedMemoryOnly:
        return "-shm only";
    }
    return "";
}

constexpr Side kSides[] = {Side::None,        Side::Log,          Side::HotJournal,
                           Side::ZeroJournal, Side::EmptyJournal, Side::SharedMemoryOnly};

std::string StudentSql(const std::string& pesel, const std::string& surname)
{
    const std::string table = "`PESEL" + pesel + "`";
    std::string sql = "create table " + table + "(id TEXT, comp_name TEXT, value TEXT);" +
                      "insert into " + table + " values('DANE UCZNIA', 'Nazwisko_DATA_EDIT', '" +
                      surname + "'), ('DANE UCZNIA', 'Imie_DATA_EDIT', 'Anna');";
    for (int i = 0; i < 200; ++i)
        sql += "insert into " + table + " values('KLASA I MUZYCZNA', 'ZMIENNA_Pole" +
               std::to_string(i) + "_STR1_DATA_EDIT', '" + std::string(300, 'x') + "');";
    return sql;
}

class FileSafety : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        fs::create_directories(userFolder);
        ExecOn(school, StudentSql("11111111111", "Adamska") + StudentSql("22222222222", "Bielska") +
                           StudentSql("33333333333", "Cieślak"));
    }

    // Runs the SQL (UTF-8, stored as Windows-1250 bytes) on the file, a single file after.
    static void ExecOn(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string inOneCommit = "begin;" + sql + "commit;";
        EXPECT_EQ(sqlite3_exec(db, Utf8ToCp1250(inOneCommit).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The user's file in the state; the students SQLite reads of it.
    QStringList makeFile(Side side, const std::string& path)
    {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            fs::remove(path + suffix);
        switch (side) {
        case Side::Log:
            // The writer's own file keeps the commit: a copy of the school's file writes it.
            fs::copy_file(school, path + ".pisarz");
            CopyWithCommitInLog(path + ".pisarz", path,
                                "begin;" + StudentSql("44444444444", "Dudek") + "commit;");
            fs::remove(path + ".pisarz");
            fs::remove(path + ".pisarz-wal");
            return {"Adamska Anna", "Bielska Anna", "Cieślak Anna", "Dudek Anna"};
        case Side::HotJournal:
            CopyMidTransaction(school, path,
                               "update `PESEL11111111111` set value = value || value || value;"
                               "drop table `PESEL22222222222`;");
            break;
        default:
            fs::copy_file(school, path);
        }
        if (side == Side::ZeroJournal)
            std::ofstream(path + "-journal", std::ios::binary) << std::string(512, '\0');
        if (side == Side::EmptyJournal)
            std::ofstream(path + "-journal", std::ios::binary);
        if (side == Side::SharedMemoryOnly)
            std::ofstream(path + "-shm", std::ios::binary) << std::string(32768, '\0');
        return {"Adamska Anna", "Bielska Anna", "Cieślak Anna"};
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const DialogRequest& m : messages())
            texts << m.text;
        return texts;
    }

    std::string userFolder = folders.root() + "/dokumenty szkoły";
    std::string school = folders.root() + "/szkola.sqvlm";
    std::string user = userFolder + "/klasa 4b.sqvlm";
};

}  // namespace

TEST_F(FileSafety, EverySideFileStateUnderEveryFileCommand)
{
    for (const Side side : kSides) {
        SCOPED_TRACE(NameOf(side));
        dialogs.clearRequests();

        // "Otwórz plik": what SQLite reads, the user's files only read.
        const QStringList students = makeFile(side, user);
        const auto before = FilesBeside(user);
        open(user);
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_EQ(rootTexts(), students);
        EXPECT_TRUE(FilesBeside(user) == before);

        // "Zapisz": the new students in a single file; a side file SQLite ignores may stay.
        storeStudent({"Zięba", "Ewa", "55555555555"});
        ASSERT_TRUE(window().Zapisz1Click());
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_EQ(studentsIn(user), QStringList(students) << "Zięba Ewa");
        EXPECT_EQ(QuickCheck(user), "ok");
        EXPECT_FALSE(fs::exists(user + "-wal"));
        EXPECT_FALSE(JournalIsLive(user + "-journal"));

        // "Zapisz jako" over a file in the same state, confirmed.
        const std::string other = userFolder + "/inna klasa.sqvlm";
        makeFile(side, other);
        dialogs.answerSaveFile(QString::fromStdString(other)).answerMessage(Answer::Yes);
        window().Zapiszjako1Click();
        EXPECT_EQ(shownTexts(), QStringList{ReplaceQuestionText(other)});
        EXPECT_EQ(studentsIn(other), QStringList(students) << "Zięba Ewa");
        EXPECT_FALSE(fs::exists(other + "-wal"));
        EXPECT_FALSE(JournalIsLive(other + "-journal"));
        dialogs.clearRequests();

        // The calibration import reads the chosen file and writes nothing of it.
        ErrorStream es;
        const std::string calibration = userFolder + "/kalibracja.sqset";
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            fs::remove(calibration + suffix);
        fs::copy_file(CalibrationFilePath(es, true), calibration);
        if (side == Side::Log || side == Side::HotJournal) {
            const std::string sound = calibration + ".zrodlo";
            fs::rename(calibration, sound);
            std::string change;
            for (std::string_view set : CalibrationSetNames())
                change += "update `" + std::string(set) + "` set font_name = font_name || '" +
                          std::string(200, 'x') + "';";
            if (side == Side::Log)
                CopyWithCommitInLog(sound, calibration, change);
            else
                CopyMidTransaction(sound, calibration, change);
        } else if (side != Side::None) {
            const char* suffix = side == Side::SharedMemoryOnly ? "-shm" : "-journal";
            std::ofstream(calibration + suffix, std::ios::binary)
                << std::string(side == Side::EmptyJournal ? 0 : 512, '\0');
        }
        const auto calibrationBefore = FilesBeside(calibration);
        dialogs.answerOpenFile(QString::fromStdString(calibration));
        window().Importujustawieniakalibracji1Click();
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_TRUE(FilesBeside(calibration) == calibrationBefore);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            fs::remove(user + suffix);
    }
}

// A full data folder fails the open's copy: the user reads how much room the file needs,
// the working copy and the window stay as they were, the user's file is only read.
TEST_F(FileSafety, AFullDataFolderIsACopyFailureNotDamage)
{
    open(school);
    ASSERT_EQ(rootTexts(), (QStringList{"Adamska Anna", "Bielska Anna", "Cieślak Anna"}));
    storeStudent({"Zięba", "Ewa", "55555555555"});
    window().openSet().setModified(true);
    const std::string workingBefore = ReadFile(workingCopy());

    std::string change = "begin;";
    for (int n = 0; n < 12; ++n)
        change += StudentSql("6000000000" + std::to_string(n), "Wielka");
    change += "commit;";
    const std::string writer = folders.root() + "/pisarz.sqvlm";
    fs::copy_file(school, writer);
    CopyWithCommitInLog(writer, user, change);
    const auto userBefore = FilesBeside(user);

    SmallDisk small(folders.dataFolder(), 64 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    small.leaveFree(fs::file_size(user) + fs::file_size(user + "-wal") + 128 * 1024);
    dialogs.clearRequests();
    // Not saved first: the changes stay in the working copy.
    dialogs.answerMessage(Answer::No)
        .answerOpenFile(QString::fromStdString(user))
        .answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();

    ASSERT_EQ(messages().size(), 2u);
    const DialogRequest shown = messages()[1];
    EXPECT_EQ(shown.caption, "Brak miejsca");
    EXPECT_TRUE(shown.text.startsWith(QString::fromStdString(
        "W folderze danych brakuje miejsca na kopię roboczą pliku\n" + user +
        "\n\nFolder danych: " + folders.dataFolder() + "\nPotrzeba tam około ")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.endsWith("Plik nie został otwarty ani zmieniony."));
    EXPECT_FALSE(shown.text.contains("SQLITE")) << shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains("uszkodz"));
    EXPECT_TRUE(FilesBeside(user) == userBefore);
    EXPECT_EQ(window().currentPath().toStdString(), school);
    EXPECT_EQ(rootTexts(), (QStringList{"Adamska Anna", "Bielska Anna", "Cieślak Anna"}));
    EXPECT_TRUE(ReadFile(workingCopy()) == workingBefore);
    EXPECT_TRUE(window().openSet().modified());
    EXPECT_FALSE(fs::exists(workingCopy() + ".nowa"));

    // The calibration import into the full data folder says so too, and changes nothing.
    ErrorStream es;
    const std::string userCalibration = CalibrationFilePath(es, false);
    const std::string calibrationBefore = ReadFile(userCalibration);
    const std::string chosen = userFolder + "/kalibracja.sqset";
    CopyWithCommitInLog(CalibrationFilePath(es, true), chosen,
                        "create table zapas(a); insert into zapas values(zeroblob(" +
                            std::to_string(fs::file_size(user + "-wal")) + "));");
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(chosen)).answerMessage(Answer::Ok);
    window().Importujustawieniakalibracji1Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains("W folderze danych brakuje miejsca na kopię pliku "
                                            "kalibracji"))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(userCalibration) == calibrationBefore);
}

// An import that fills the data folder says so and imports nothing: the open file, its
// working copy and the window stay as they were, the import's own file is gone.
TEST_F(FileSafety, AnImportThatFillsTheDataFolderImportsNothing)
{
    open(school);
    const QStringList students = rootTexts();
    const auto schoolBefore = FilesBeside(school);
    const std::string workingBefore = ReadFile(workingCopy());
    // Each student takes a table of its own, a page of the file at least: the export is small,
    // what it becomes is not.
    const std::string source = folders.root() + "/eksport.snv";
    {
        std::ofstream out(source, std::ios::binary);
        for (int n = 0; n < 2000; ++n)
            out << "<DANE SWIADECTW DLA: Nowak>\r\n<DANE UCZNIA MUZYCZNA>\r\n"
                   "<Nazwisko_DATA_EDIT>Nowak\r\n<Imie_DATA_EDIT>Jan\r\n<NumerPesel_DATA_EDIT>"
                << 70000000000 + n
                << "\r\n</DANE UCZNIA MUZYCZNA>\r\n</KONIEC DANYCH SWIADECTW>\r\n";
    }
    SmallDisk small(folders.dataFolder(), 64 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    small.leaveFree(512 * 1024);
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(source)).answerMessage(Answer::Ok);

    window().action("Importuj1")->trigger();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Brak miejsca");
    EXPECT_TRUE(messages()[0].text.startsWith(QString::fromStdString(
        "W folderze danych brakuje miejsca na dane importowane z pliku\n" + source +
        "\n\nFolder danych: " + folders.dataFolder() + "\nWolne jest tam ")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.endsWith(
        "Żadne dane nie zostały zaimportowane; dane w programie pozostały bez zmian. Zwolnij "
        "miejsce na dysku i zaimportuj plik ponownie."))
        << messages()[0].text.toStdString();
    EXPECT_FALSE(messages()[0].text.contains("SQLITE")) << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(workingCopy()) == workingBefore);
    EXPECT_TRUE(FilesBeside(school) == schoolBefore);
    EXPECT_EQ(rootTexts(), students);
    EXPECT_EQ(window().currentPath().toStdString(), school);
    EXPECT_FALSE(window().openSet().modified());
    for (const auto& entry : fs::directory_iterator(folders.dataFolder()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("data_import")) << entry.path();
}

// A full folder of the user's file fails "Zapisz" before anything of the file changes.
TEST_F(FileSafety, AFullFolderOfTheFileFailsTheSaveAndKeepsTheFile)
{
    const std::string disk = folders.root() + "/pendrive";
    fs::create_directories(disk);
    const std::string onDisk = disk + "/klasa.sqvlm";
    fs::copy_file(school, onDisk);
    SmallDisk small(disk, 4 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    open(onDisk);
    for (int n = 0; n < 6; ++n)
        storeStudent({"Nowa", "Ewa", QString::fromStdString("5555555555" + std::to_string(n))});
    small.leaveFree(fs::file_size(onDisk) / 2);
    window().openSet().setModified(true);
    const std::string before = ReadFile(onDisk);
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Ok);

    EXPECT_FALSE(window().Zapisz1Click());

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Brak miejsca");
    EXPECT_TRUE(messages()[0].text.startsWith(
        QString::fromStdString("W folderze\n" + disk + "\nbrakuje miejsca na zapis pliku\n" +
                               onDisk + "\n\nPotrzeba tam około ")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.endsWith(
        "Dane nie zostały zapisane; plik pozostał bez zmian. Nic nie przepadło: wszystkie zmiany "
        "pozostają w programie. Zwolnij miejsce na dysku i zapisz ponownie."))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(onDisk) == before);
    EXPECT_TRUE(window().openSet().modified());
}

// A damaged file is named damaged in Polish, SQLite's text kept for the log; saving the copy
// read from it over a file asks first, "Nie" preselected. A working copy found damaged at a
// save without anyone told is refused.
TEST_F(FileSafety, ADamagedWorkingCopyNeverReplacesAFileSilently)
{
    CopyMidTransaction(school, user,
                       "update `PESEL11111111111` set value = value || value || value;"
                       "drop table `PESEL22222222222`;");
    fs::remove(user + "-journal");
    const std::string damaged = ReadFile(user);
    // The damage, then the student whose table cannot be read.
    dialogs.answerOpenFile(QString::fromStdString(user))
        .answerMessage(Answer::Ok)
        .answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();
    ASSERT_EQ(messages().size(), 2u);
    const DialogRequest warning = messages()[0];
    EXPECT_EQ(warning.caption, "Uwaga");
    EXPECT_TRUE(warning.text.startsWith(QString::fromStdString(
        "Plik\n" + user + "\njest uszkodzony: struktura pliku jest uszkodzona.\n\n")))
        << warning.text.toStdString();
    EXPECT_FALSE(warning.text.contains("malformed")) << warning.text.toStdString();

    const QString question = QString::fromStdString(
        "Dane w programie pochodzą z uszkodzonego pliku (struktura pliku jest uszkodzona).\n\n"
        "Zapis zastąpi plik\n" +
        user);
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::No);
    EXPECT_FALSE(window().Zapisz1Click());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(question)) << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_TRUE(ReadFile(user) == damaged);
    // "Zapisz jako" onto the same file asks the same after the usual replace question.
    dialogs.clearRequests();
    dialogs.answerSaveFile(QString::fromStdString(user))
        .answerMessage(Answer::Yes)
        .answerMessage(Answer::No);
    window().Zapiszjako1Click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[1].text.startsWith(question)) << messages()[1].text.toStdString();
    EXPECT_EQ(messages()[1].defaultButton, Answer::No);
    EXPECT_TRUE(ReadFile(user) == damaged);

    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_TRUE(ReadFile(user) == ReadFile(workingCopy()));

    // A sound file whose working copy breaks afterwards: nobody was told, so no save.
    open(school);
    const std::string sound = ReadFile(school);
    {
        std::fstream working(workingCopy(), std::ios::in | std::ios::out | std::ios::binary);
        working.seekp(std::streamoff(fs::file_size(workingCopy()) / 2));
        working << std::string(8192, '\x5a');
    }
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Ok);
    EXPECT_FALSE(window().Zapisz1Click());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("Kopia robocza otwartego pliku jest uszkodzona: "))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(school) == sound);
}

// Each copy a cut-off save left beside the file is named at the open: one newer than the file
// or older (the file written again after it) is asked about and kept under a visible name
// unless the user says to delete it ("Nie" preselected); one holding the file's bytes goes
// without a word; one the kill tore while it was written is told as incomplete and removed,
// never offered as newer data. A whole copy of a damaged file is no torn one: it is offered.
TEST_F(FileSafety, EachCopyLeftByACutOffSaveIsNamedAtTheOpen)
{
    fs::copy_file(school, user);
    const std::string newer = folders.root() + "/nowsza.sqvlm";
    makeFile(Side::None, newer);
    ExecOn(newer, StudentSql("44444444444", "Dudek"));
    const std::string damaged = folders.root() + "/uszkodzona.sqvlm";
    fs::copy_file(newer, damaged);
    {
        std::fstream bytes(damaged, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(std::streamoff(fs::file_size(damaged) / 2));
        bytes << std::string(8192, '\x5a');
    }
    using std::chrono::hours;
    enum class Shown { Question, Incomplete, Nothing };
    const struct {
        const char* what;
        std::string content;
        fs::file_time_type::duration shift;
        std::uintmax_t length;  // the copy cut to this length; 0 whole
        bool empty;
        Shown shown;
        const char* says;
    } cases[] = {
        {"newer", newer, hours(1), 0, false, Shown::Question,
         "Kopia jest nowsza niż plik i może zawierać dane, których plik nie ma."},
        {"older", newer, -hours(1), 0, false, Shown::Question,
         "Kopia jest starsza niż plik, ale może zawierać dane, których plik nie ma: plik mógł "
         "później zapisać inny użytkownik lub inny program."},
        {"the file's bytes", user, hours(1), 0, false, Shown::Nothing, ""},
        {"torn at half", newer, hours(1), fs::file_size(newer) / 2, false, Shown::Incomplete, ""},
        {"torn in its header", newer, hours(1), 60, false, Shown::Incomplete, ""},
        {"empty", newer, hours(1), 0, true, Shown::Incomplete, ""},
        {"whole, of a damaged file", damaged, hours(1), 0, false, Shown::Question,
         "Kopia jest nowsza niż plik"},
    };
    for (const auto& c : cases) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Tak" : ", Nie"));
            const std::string left = LeaveCopy(c.content, user);
            ASSERT_NE(left, "");
            if (c.length > 0 || c.empty)
                fs::resize_file(left, c.length);
            fs::last_write_time(left, fs::last_write_time(user) + c.shift);
            dialogs.clearRequests();
            dialogs.answerOpenFile(QString::fromStdString(user));
            if (c.shown != Shown::Nothing)
                dialogs.answerMessage(c.shown == Shown::Question ? answer : Answer::Ok);
            window().OtworzPlikToolButtonClick();
            EXPECT_FALSE(fs::exists(left));
            std::vector<std::string> kept;
            for (const auto& e : fs::directory_iterator(userFolder))
                if (e.path().filename().string().starts_with("klasa 4b (kopia z przerwanego "
                                                             "zapisu "))
                    kept.push_back(e.path().string());
            if (c.shown == Shown::Nothing) {
                EXPECT_TRUE(messages().empty());
                EXPECT_TRUE(kept.empty());
                break;
            }
            ASSERT_EQ(messages().size(), 1u);
            const DialogRequest shown = messages()[0];
            EXPECT_EQ(shown.caption, "Kopia po przerwanym zapisie");
            EXPECT_TRUE(shown.text.contains(QString::fromStdString(left)));
            if (c.shown == Shown::Incomplete) {
                EXPECT_EQ(shown.text.toStdString(),
                          "Niepełna kopia pozostała po przerwanym zapisie pliku\n" + user + ":\n" +
                              left +
                              "\n\nZapis przerwano, zanim kopia została zapisana w całości: nie "
                              "zawiera ona kompletnych danych i zostanie usunięta.");
                EXPECT_EQ(shown.buttons, MsgButtons::Ok);
                EXPECT_TRUE(kept.empty());
                break;
            }
            EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.says))) << shown.text.toStdString();
            EXPECT_EQ(shown.defaultButton, Answer::No);
            if (answer == Answer::No) {
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(shown.text.endsWith(QString::fromStdString(
                    "\n\nTak – usuń tę kopię.\nNie – zachowaj ją obok pliku pod nazwą\n" + kept[0] +
                    "\n\nCzy usunąć kopię?")))
                    << shown.text.toStdString();
                EXPECT_TRUE(ReadFile(kept[0]) == ReadFile(c.content));
                fs::remove(kept[0]);
            } else {
                EXPECT_TRUE(kept.empty());
            }
        }
    }
}

// Torn copies are told in one message however many lie beside the file (anyone who may
// write the folder can put files named like copies there): one copy as ever, several listed.
TEST_F(FileSafety, TornCopiesOfAFileAreToldInOneMessage)
{
    fs::copy_file(school, user);
    const std::string newer = folders.root() + "/nowsza.sqvlm";
    makeFile(Side::None, newer);
    ExecOn(newer, StudentSql("44444444444", "Dudek"));
    const auto singular = [this](const std::vector<std::string>& copies) {
        return "Niepełna kopia pozostała po przerwanym zapisie pliku\n" + user + ":\n" + copies[0] +
               "\n\nZapis przerwano, zanim kopia została zapisana w całości: nie zawiera ona "
               "kompletnych danych i zostanie usunięta.";
    };
    const auto plural = [this](const std::vector<std::string>& copies) {
        std::string listed;
        for (const std::string& copy : copies)
            listed += copy + "\n";
        return "Niepełne kopie pozostałe po przerwanych zapisach pliku\n" + user + ":\n" + listed +
               "\nZapisy przerwano, zanim kopie zostały zapisane w całości: nie zawierają one "
               "kompletnych danych i zostaną usunięte.";
    };
    const struct {
        int copies;
        std::function<std::string(const std::vector<std::string>&)> text;
    } cases[] = {{1, singular}, {2, plural}, {40, plural}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + " torn copies");
        std::vector<std::string> torn;
        for (int n = 0; n < c.copies; ++n) {
            torn.push_back(LeaveCopy(newer, user));
            ASSERT_NE(torn.back(), "");
            fs::resize_file(torn.back(), fs::file_size(newer) / 2);
        }
        std::sort(torn.begin(), torn.end());
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(user)).answerMessage(Answer::Ok);
        window().OtworzPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(), c.text(torn));
        EXPECT_EQ(messages()[0].caption, "Kopia po przerwanym zapisie");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
        for (const std::string& copy : torn)
            EXPECT_FALSE(fs::exists(copy)) << copy;
    }
}

// Before "Zapisz" replaces the file, a copy a cut-off save left that the file does not hold
// (newer than the file) is a change on disk: the save asks as the open does, "Nie" keeps the
// copy under a visible name, and the save goes on. An older copy is left for the next open;
// a torn one is told and removed. The first save under a new name asks about a copy left
// by a save of that name that never got its rename, whose file does not exist.
TEST_F(FileSafety, ASaveAsksAboutACopyTheFileDoesNotHold)
{
    fs::copy_file(school, user);
    const std::string newer = folders.root() + "/nowsza.sqvlm";
    makeFile(Side::None, newer);
    ExecOn(newer, StudentSql("44444444444", "Dudek"));
    using std::chrono::hours;
    const struct {
        const char* what;
        fs::file_time_type::duration shift;
        bool torn;
        const char* shown;  // the start of the one message shown; "" for none
        bool stays;         // the copy stays hidden beside the file
    } cases[] = {
        {"newer", hours(1), false, "Obok pliku\n", false},
        {"older", -hours(1), false, "", true},
        {"torn", hours(1), true, "Niepełna kopia", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(user);
        storeStudent({"Zięba", "Ewa", "55555555555"});
        window().openSet().setModified(true);
        const std::string left = LeaveCopy(newer, user);
        ASSERT_NE(left, "");
        if (c.torn)
            fs::resize_file(left, fs::file_size(left) / 2);
        fs::last_write_time(left, fs::last_write_time(user) + c.shift);
        dialogs.clearRequests();
        if (*c.shown)
            dialogs.answerMessage(c.torn ? Answer::Ok : Answer::No);
        ASSERT_TRUE(window().Zapisz1Click());
        if (*c.shown) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].text.startsWith(QString::fromUtf8(c.shown)))
                << messages()[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages().empty());
        }
        EXPECT_EQ(fs::exists(left), c.stays);
        EXPECT_EQ(studentsIn(user),
                  QStringList({"Adamska Anna", "Bielska Anna", "Cieślak Anna", "Zięba Ewa"}));
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(userFolder))
            if (e.path().filename().string().find(" (kopia z przerwanego zapisu ") !=
                std::string::npos)
                kept.push_back(e.path().string());
        EXPECT_EQ(kept.size(), std::string(c.what) == "newer" ? 1u : 0u);
        for (const std::string& path : kept) {
            EXPECT_EQ(studentsIn(path), studentsIn(newer));
            fs::remove(path);
        }
        fs::remove(left);
        fs::remove(user);
        fs::copy_file(school, user);
    }

    // "Zapisz jako" under a name whose first save was cut off.
    const std::string fresh = userFolder + "/klasa 5a.sqvlm";
    const std::string left = LeaveCopy(newer, fresh);
    ASSERT_NE(left, "");
    ASSERT_FALSE(fs::exists(fresh));
    dialogs.clearRequests();
    dialogs.answerSaveFile(QString::fromStdString(fresh)).answerMessage(Answer::No);
    window().Zapiszjako1Click();
    ASSERT_EQ(messages().size(), 1u);
    const QString text = messages()[0].text;
    EXPECT_TRUE(text.startsWith(QString::fromStdString(
        "Zapis pliku\n" + fresh + "\nprzerwano, zanim plik powstał. Pozostała po nim kopia:\n" +
        left +
        "\nKopia może zawierać dane, których nie ma w żadnym innym pliku.\n\nTak – usuń "
        "tę kopię.\nNie – zachowaj ją pod nazwą\n" +
        userFolder + "/klasa 5a (kopia z przerwanego zapisu ")))
        << text.toStdString();
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(studentsIn(fresh).size(), 4);
}

// A side file SQLite cannot settle into the file (here the log's name is taken by a folder)
// is never deleted to make way: "Zapisz" is refused, naming it, and the file stays as it was.
TEST_F(FileSafety, ASideFileSqliteCannotSettleRefusesTheSave)
{
    fs::copy_file(school, user);
    open(user);
    storeStudent({"Zięba", "Ewa", "55555555555"});
    window().openSet().setModified(true);
    fs::create_directory(user + "-wal");
    const std::string before = ReadFile(user);
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Ok);

    EXPECT_FALSE(window().Zapisz1Click());

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Błąd");
    EXPECT_TRUE(messages()[0].text.startsWith(QString::fromStdString(
        "Obok pliku\n" + user + "\nleży plik\n" + user + "-wal\nz danymi zapisanymi")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadFile(user) == before);
    EXPECT_TRUE(fs::is_directory(user + "-wal"));
    EXPECT_TRUE(window().openSet().modified());
}

// A name that is a symbolic link leads to the user's file, wherever the file lies: the open
// reads it with the journal or log beside it, "Zapisz" replaces it there and the link stays a
// link, and a copy a save through the link left beside the file is asked about.
TEST_F(FileSafety, AFileReachedThroughALinkIsReadAndSavedWhereItLies)
{
    const std::string shared = folders.root() + "/udział sieciowy";
    fs::create_directories(shared);
    const std::string file = shared + "/klasa 4b.sqvlm";
    for (const Side side : {Side::None, Side::Log, Side::HotJournal}) {
        SCOPED_TRACE(NameOf(side));
        dialogs.clearRequests();
        const QStringList students = makeFile(side, file);
        fs::remove(user);
        fs::create_symlink(file, user);

        open(user);
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_EQ(rootTexts(), students);

        storeStudent({"Zięba", "Ewa", "55555555555"});
        ASSERT_TRUE(window().Zapisz1Click());
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_TRUE(fs::is_symlink(user));
        EXPECT_EQ(studentsIn(file), QStringList(students) << "Zięba Ewa");
        EXPECT_EQ(QuickCheck(file), "ok");
        EXPECT_FALSE(fs::exists(file + "-wal"));
        EXPECT_FALSE(JournalIsLive(file + "-journal"));
    }

    const std::string newer = folders.root() + "/nowsza.sqvlm";
    makeFile(Side::None, newer);
    ExecOn(newer, StudentSql("44444444444", "Dudek"));
    const std::string left = LeaveCopy(newer, file);
    ASSERT_NE(left, "");
    fs::last_write_time(left, fs::last_write_time(file) + std::chrono::hours(1));
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(user)).answerMessage(Answer::Yes);
    window().OtworzPlikToolButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Kopia po przerwanym zapisie");
    EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(left)));
    EXPECT_FALSE(fs::exists(left));
}

// Copies left in the same second (two computers' saves into a shared file cut off by one
// power failure) are each kept under a name of their own, and a copy that cannot be kept
// under its name (here one longer than the system allows) is told, never claimed kept.
TEST_F(FileSafety, EveryCopyTheUserKeepsIsKeptUnderANameOfItsOwn)
{
    const std::string newer = folders.root() + "/nowsza.sqvlm";
    makeFile(Side::None, newer);
    ExecOn(newer, StudentSql("44444444444", "Dudek"));
    const std::string longName = userFolder + "/" + std::string(230, 'k') + ".sqvlm";
    for (const std::string& file : {user, longName}) {
        SCOPED_TRACE(file.size());
        fs::copy_file(school, file);
        const auto leftTime = fs::last_write_time(file) + std::chrono::hours(1);
        std::vector<std::string> left;
        for (int i = 0; i < 2; ++i) {
            left.push_back(LeaveCopy(newer, file));
            fs::last_write_time(left.back(), leftTime);
        }
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(file));
        const bool keepable = file == user;
        for (int i = 0; i < 2; ++i) {
            dialogs.answerMessage(Answer::No);
            if (!keepable)
                dialogs.answerMessage(Answer::Ok);
        }
        window().OtworzPlikToolButtonClick();

        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(userFolder))
            if (e.path().filename().string().find(" (kopia z przerwanego zapisu ") !=
                std::string::npos)
                kept.push_back(e.path().string());
        if (keepable) {
            ASSERT_EQ(kept.size(), 2u);
            for (const std::string& name : kept)
                EXPECT_EQ(studentsIn(name), studentsIn(newer)) << name;
        } else {
            EXPECT_TRUE(kept.empty());
            ASSERT_EQ(messages().size(), 4u);
            for (int i : {1, 3}) {
                EXPECT_EQ(messages()[i].icon, MsgIcon::Warning);
                EXPECT_TRUE(messages()[i].text.startsWith("Nie udało się zachować kopii"));
            }
            for (const std::string& copy : left)
                EXPECT_TRUE(fs::exists(copy)) << copy;
        }
        for (const std::string& name : kept)
            fs::remove(name);
    }
}
