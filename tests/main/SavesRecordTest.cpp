// What lies in place of the record of saves under way ("zapisy_w_toku.lst") never stops the
// program: it starts, never waits, and says once what lies there and what to do. A save that
// cannot record itself writes nothing and names the data folder. The record's entries are
// absolute: a save recorded from a terminal's folder is found from any other. Every open
// offers the copies of recorded saves.
#include "tests/main/MainTestSupport.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "main/Glowna.h"
#include "main/LeftCopyDialogs.h"
#include "main/ProgramStart.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/SavesUnderWay.h"
#include "tests/support/CallBound.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SmallDisk.h"

namespace fs = std::filesystem;

namespace {

class SavesRecordTest : public ShellTest {
protected:
    std::string record() const { return folders.dataFile(kSavesUnderWayName); }
    std::string userFolder = folders.root() + "/dokumenty";
};

struct InPlace {
    const char* name;
    std::function<void(const std::string&)> make;
    int error;
};

const InPlace kInPlace[] = {
    {"Folder", [](const std::string& path) { fs::create_directory(path); }, EISDIR},
    // Opened without waiting: a start that waited for a writer would never return.
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, EINVAL},
    {"Garbage", [](const std::string& path) { std::ofstream(path) << "śmieci bez końca wpisu"; },
     EILSEQ},
    {"OverLong",
     [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(kSavesRecordLimit + 1, '\0');
     },
     EFBIG},
};

class RecordInPlace : public SavesRecordTest, public ::testing::WithParamInterface<InPlace> {};

}  // namespace

TEST_P(RecordInPlace, IsToldOnceAndRefusesEverySave)
{
    const InPlace& c = GetParam();
    prepareDataFolder();
    fs::create_directories(userFolder);
    const std::string file = CertificatesFile(userFolder + "/klasa.sqvlm");
    c.make(record());
    dialogs.answerMessage(Answer::Ok);
    ASSERT_TRUE(Bounded("the start", record(), [&] { return start(); }));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, "Uwaga");
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Nie można odczytać pliku\n" + record() +
                  "\nw folderze danych programu: " + SavesRecordTrouble(c.error) +
                  ".\n\nW tym pliku program notuje zapisy plików, które są w toku, aby po "
                  "przerwanym zapisie odnaleźć kopię danych. Dopóki nie będzie mógł go "
                  "odczytać, nie zapisze żadnego pliku świadectw ani pliku kalibracji.\n\n"
                  "Przenieś ten plik w inne miejsce, na przykład na pulpit, w menedżerze "
                  "plików; program założy go na nowo przy następnym zapisie.");

    // The window works: a file opens, and the record is not told again.
    EXPECT_TRUE(Bounded("openCertificatesFile", record(), [&] {
        return window().openCertificatesFile(QString::fromStdString(file));
    }));
    EXPECT_EQ(messages().size(), 1u);

    // "Zapisz jako" is refused before it writes: the new file does not come to be.
    const std::string target = userFolder + "/nowa klasa.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(target));
    dialogs.answerMessage(Answer::Ok);
    Bounded("Zapiszjako1Click", record(), [&] { return window().Zapiszjako1Click(); });
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].caption, "Błąd");
    EXPECT_EQ(messages()[1].text.toStdString(), RecordRefusalText(target, c.error));
    EXPECT_NE(messages()[1].text.toStdString().find("\nw folderze danych\n" + folders.dataFolder() +
                                                    "\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(window().currentPath().toStdString(), file);
    EXPECT_TRUE(fs::exists(fs::symlink_status(record())));
}

namespace {

std::string InPlaceName(const ::testing::TestParamInfo<InPlace>& c)
{
    return c.param.name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(SavesRecord, RecordInPlace, ::testing::ValuesIn(kInPlace), InPlaceName);

namespace {

// The paragraphs of a message.
std::vector<std::string> Paragraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\n\n", from)) != std::string::npos; from = end + 2)
        paragraphs.push_back(text.substr(from, end - from));
    paragraphs.push_back(text.substr(from));
    return paragraphs;
}

}  // namespace

// One state of the record, one remedy: the start and a refused save say the same. A record
// the program may not read gets its rights back, never removed, for its entries may be all
// that finds a cut-off save's copy.
TEST_F(SavesRecordTest, TheStartAndTheSaveGiveOneRemedyForEachState)
{
    const std::string target = userFolder + "/klasa.sqvlm";
    for (const int error : {EACCES, EPERM, EISDIR, EINVAL, EILSEQ, EFBIG, EIO, ENOSPC, EROFS}) {
        SCOPED_TRACE(error);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Ok);
        TellUnreadableRecord(error);
        ASSERT_EQ(messages().size(), 1u);
        const std::vector<std::string> told = Paragraphs(messages()[0].text.toStdString());
        ASSERT_EQ(told.size(), 3u);
        const std::string& remedy = told[2];
        const std::vector<std::string> refusal = Paragraphs(RecordRefusalText(target, error));
        ASSERT_EQ(refusal.size(), 4u);
        EXPECT_EQ(refusal[2], remedy + " Potem zapisz ponownie.");
        const bool noRights = error == EACCES || error == EPERM;
        EXPECT_EQ(remedy.starts_with("Przywróć prawo odczytu i zapisu tego pliku oraz prawo "
                                     "zapisu w folderze danych"),
                  noRights);
        EXPECT_EQ(remedy.find("Nie usuwaj tego pliku") != std::string::npos, noRights);
        EXPECT_EQ(remedy.find("Usuń"), std::string::npos);
    }
}

// The data folder lies by default below "~/.local", which file managers hide: every message
// that names the record says so, and how to show it.
TEST_F(SavesRecordTest, EveryMessageNamingTheRecordSaysItsFolderIsHidden)
{
    const std::string home = folders.root() + "/dom/anna";
    const std::string data = home + "/.local/share/Tovrix-Vlm/anna";
    fs::create_directories(data);
    SetDataFolderOverride(data);
    const std::string note = "Folder danych jest ukryty, bo leży w folderze „.local”, a menedżer "
                             "plików nie pokazuje folderów o nazwie zaczynającej się od kropki. "
                             "Aby go zobaczyć, otwórz w menedżerze plików folder\n" +
                             home + "\ni naciśnij klawisze Ctrl+H (pokaż ukryte pliki).";
    const std::string target = userFolder + "/klasa.sqvlm";
    for (const int error : {EACCES, EILSEQ, ENOSPC}) {
        SCOPED_TRACE(error);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Ok);
        TellUnreadableRecord(error);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(Paragraphs(messages()[0].text.toStdString()).back(), note);
        const std::vector<std::string> refusal = Paragraphs(RecordRefusalText(target, error));
        ASSERT_EQ(refusal.size(), 5u);
        EXPECT_EQ(refusal[3], note);
    }
    // Data kept in a folder no hidden folder leads to is not said to be hidden.
    SetDataFolderOverride(folders.dataFolder());
    EXPECT_EQ(RecordRefusalText(target, EACCES).find("ukryty"), std::string::npos);
}

TEST_F(SavesRecordTest, AFullDataFolderRefusesTheSaveAndLeavesTheFileAsItWas)
{
    prepareDataFolder();
    fs::create_directories(userFolder);
    const std::string file = CertificatesFile(userFolder + "/klasa.sqvlm");
    ASSERT_TRUE(start());
    ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(file)));
    const std::string before = ReadFile(file);
    SmallDisk small(folders.dataFolder(), 256 * 1024 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    small.leaveFree(0);
    dialogs.answerMessage(Answer::Ok);
    window().openSet().setModified(true);
    EXPECT_FALSE(window().Zapisz1Click());
    small.unfill();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(), RecordRefusalText(file, ENOSPC));
    EXPECT_NE(messages()[0].text.toStdString().find("na dysku brakuje miejsca"), std::string::npos);
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(SavesRecordTest, ASaveRecordedFromATerminalsFolderIsFoundFromAnother)
{
    prepareDataFolder();
    fs::create_directories(userFolder);
    const std::string file = CertificatesFile(userFolder + "/klasa.sqvlm");
    const std::string saved = CertificatesFile(folders.root() + "/zapisywana.sqvlm", "Nowak");
    const fs::path started = fs::current_path();
    // Started in the file's folder with its bare name; the save was cut off at its rename.
    fs::current_path(userFolder);
    const std::string left = LeaveCopy(saved, "klasa.sqvlm");
    ASSERT_NE(left, "");
    ASSERT_EQ(RecordSaveStarting("klasa.sqvlm"), 0);
    fs::current_path(started);

    dialogs.answerMessage(Answer::No);
    ASSERT_TRUE(start());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, kLeftCopyCaption);
    EXPECT_TRUE(messages()[0].text.startsWith(
        QString::fromStdString("Obok pliku\n" + file + "\nleży kopia pozostała")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
}

TEST_F(SavesRecordTest, EveryOpenOffersTheCopiesOfRecordedSaves)
{
    prepareDataFolder();
    fs::create_directories(userFolder);
    const std::string other = CertificatesFile(userFolder + "/inna.sqvlm", "Nowak");
    const std::string file = CertificatesFile(userFolder + "/klasa.sqvlm");
    ASSERT_TRUE(start());
    // A save of another file, cut off after the start (another instance ended by a kill is
    // not possible; a share mounted after the start is).
    const std::string left = LeaveCopy(file, userFolder + "/nowa.sqvlm");
    ASSERT_NE(left, "");
    ASSERT_EQ(RecordSaveStarting(userFolder + "/nowa.sqvlm"), 0);

    dialogs.answerMessage(Answer::No);
    ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(other)));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QString::fromStdString(
        "Zapis pliku\n" + userFolder + "/nowa.sqvlm\nprzerwano, zanim plik powstał.")))
        << messages()[0].text.toStdString();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(ReadSavesRecord().saves.empty());

    // The copy of a recorded save of the file opened is asked about once.
    dialogs.clearRequests();
    const std::string besideFile = LeaveCopy(other, file);
    ASSERT_NE(besideFile, "");
    ASSERT_EQ(RecordSaveStarting(file), 0);
    dialogs.answerMessage(Answer::Yes);
    ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(file)));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, kLeftCopyCaption);
    EXPECT_FALSE(fs::exists(besideFile));
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
}

TEST_F(SavesRecordTest, TheUserWhoseSaveWasCutOffLearnsWhereAnotherKeptTheCopy)
{
    prepareDataFolder();
    fs::create_directories(userFolder);
    const std::string file = CertificatesFile(userFolder + "/klasa.sqvlm");
    const std::string saved = CertificatesFile(folders.root() + "/zapisywana.sqvlm", "Nowak");
    ASSERT_EQ(RecordSaveStarting(file), 0);
    const std::string left = LeaveCopy(saved, file);
    ASSERT_NE(left, "");
    // Another user's save asked about the copy, and "Nie" kept it beside the file.
    const std::string kept = KeptCopyName(file, left);
    ASSERT_EQ(KeepLeftCopy(left, kept), 0);

    dialogs.answerMessage(Answer::Ok);
    ASSERT_TRUE(start());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, kLeftCopyCaption);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Zapis pliku\n" + file +
                  "\nzostał przerwany podczas wcześniejszej pracy programu. Kopię, którą "
                  "zostawił, zachował obok pliku inny użytkownik lub inny program, pod nazwą:\n" +
                  kept +
                  "\n\nKopia może zawierać dane, których nie ma w pliku: otwórz ją i "
                  "sprawdź.");
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
    // Told once: the next open says nothing of it.
    dialogs.clearRequests();
    ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(file)));
    EXPECT_TRUE(messages().empty());
}
