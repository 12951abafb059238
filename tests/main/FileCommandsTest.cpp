// The certificates file commands: what "Zapisz" counts as saved, what "Otwórz plik"
// does after a save that did not happen, a read-only file, a copy that breaks off, the file
// "Zapisz jako" leaves open and the student dialog "Nowy plik" leaves.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>

#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "main/SaveTargetQuestions.h"
#include "platform/Controls.h"
#include "store/ErrorWords.h"
#include "store/Logins.h"
#include "store/NameLead.h"
#include "tests/support/FolderContent.h"
#include "tests/support/LeftCopies.h"

namespace fs = std::filesystem;

TEST_F(WorkflowTest, SaveWithTheDialogCancelledKeepsModified)
{
    addStudent({"Adamski", "Piotr", "111"});
    ASSERT_TRUE(window().openSet().modified());
    dialogs.answerSaveFile(std::nullopt);
    EXPECT_FALSE(window().Zapisz1Click());
    EXPECT_TRUE(window().openSet().modified());

    // "Tak" to the save question of the open command, then a cancelled save: nothing opens.
    dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt);
    window().OtworzPlikToolButtonClick();
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::OpenFile).empty());
    EXPECT_EQ(rootTexts(), QStringList{"Adamski Piotr"});

    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_FALSE(window().openSet().modified());
    EXPECT_EQ(window().currentPath().toStdString(), file);
    const auto saves = dialogs.requestsOf(DialogKind::SaveFile);
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0].caption, "Zapisz");
    EXPECT_EQ(saves[0].text, "nowy");
    EXPECT_EQ(saves[0].detail, "Velmorandia(*.sqvlm)|*.sqvlm");
}

TEST_F(WorkflowTest, NewFileAfterACancelledSaveResetsNothing)
{
    addStudent({"Adamski", "Piotr", "111"});
    click(studentNode("Adamski Piotr"));
    dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt);
    window().NowyPlikToolButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Czy chcesz zapisać zmiany ?");
    EXPECT_EQ(rootTexts(), QStringList{"Adamski Piotr"});
    EXPECT_TRUE(fs::exists(workingCopy()));
    EXPECT_TRUE(window().openSet().modified());
}

TEST_F(WorkflowTest, ReadOnlyFileOpensAndBecomesWritable)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string file = folders.root() + "/tylko.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    window().Zapiszjako1Click();
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    window().NowyPlikToolButtonClick();
    dialogs.answerOpenFile(QString::fromStdString(file));
    window().OtworzPlikToolButtonClick();

    EXPECT_EQ(window().currentPath().toStdString(), file);
    EXPECT_EQ(rootTexts(), QStringList{"Adamski Piotr"});
    for (const std::string& path : {file, workingCopy()}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(info.st_mode & S_IWUSR) << path;
    }
    const auto opens = dialogs.requestsOf(DialogKind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].caption, "Wczytaj plik");
    EXPECT_EQ(opens[0].detail, "Velmorandia(*.sqvlm)|*.sqvlm");
    EXPECT_TRUE(messages().empty());
}

TEST_F(WorkflowTest, CopyBrokenOffMidwayLeavesTheOldFileWhole)
{
    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    window().Zapiszjako1Click();
    const std::string old = ReadFile(file);
    addStudent({"Adamski", "Piotr", "111"});
    ASSERT_GT(fs::file_size(workingCopy()), 64u * 1024);

    // The process may write no file beyond 64 KiB: the copy fails in the middle.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    dialogs.answerMessage(Answer::Ok);
    const bool savedFile = window().Zapisz1Click();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedFile);
    EXPECT_TRUE(window().openSet().modified());
    EXPECT_EQ(ReadFile(file), old);
    for (const auto& entry : fs::directory_iterator(folders.root()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vlm-kopia")) << entry.path();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("Błąd kopiowania pliku z\n"));
    EXPECT_EQ(messages()[0].caption, "Błąd");
}

TEST_F(WorkflowTest, OpeningANameThatIsNoFileEndsWithNoFileOpen)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    ASSERT_TRUE(window().Zapisz1Click());

    const std::string missing = folders.root() + "/brak.sqvlm";
    dialogs.answerOpenFile(QString::fromStdString(missing)).answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();

    ASSERT_EQ(messages().size(), 1u);
    const QString expected = QString::fromStdString(
        "Błąd kopiowania pliku\nz :" + missing + "\ndo :" + workingCopy() +
        "\nKod błędu: " + ErrorCodeText(ENOENT) + "\nDane świadectw nie zostały wczytane.");
    EXPECT_EQ(messages()[0].text, expected);
    EXPECT_EQ(messages()[0].caption, "Błąd");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(window().currentPath(), "");
    EXPECT_TRUE(rootTexts().isEmpty());
    EXPECT_FALSE(fs::exists(workingCopy()));
    EXPECT_FALSE(window().openSet().modified());
}

TEST_F(WorkflowTest, SaveAsOntoAnExistingFileAsksBeforeReplacingIt)
{
    const std::string file = folders.root() + "/szkola.sqvlm";
    std::ofstream(file, std::ios::binary) << "poprzedni plik";
    addStudent({"Adamski", "Piotr", "111"});

    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clearRequests();
        // A name typed without its extension names the same file.
        dialogs.answerSaveFile(QString::fromStdString(folders.root() + "/szkola"))
            .answerMessage(answer);
        window().Zapiszjako1Click();

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, ReplaceQuestionText(file));
        EXPECT_EQ(messages()[0].caption, "Zapisz");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        if (answer == Answer::No) {
            EXPECT_EQ(ReadFile(file), "poprzedni plik");
            EXPECT_EQ(window().currentPath(), "");
        } else {
            EXPECT_TRUE(ReadFile(file) == ReadFile(workingCopy()));
            EXPECT_EQ(window().currentPath().toStdString(), file);
        }
        // Only a save clears the changes.
        EXPECT_EQ(window().openSet().modified(), answer == Answer::No);
    }
}

// "Zapisz jako" makes the chosen file the open one, in place of the one opened before: the
// status strip names it, "Zapisz" writes it without asking for a name, and the next
// "Zapisz jako" proposes it.
// "Zapisz jako" and the export onto a name where a link to nothing, or a folder, lies before
// the command ask before anything is replaced, naming it, "Nie" preselected; "Nie" leaves it
// as it was, and the place a link leads to is never made.
TEST_F(WorkflowTest, SaveAsAndExportAskBeforeReplacingALinkToNothingOrAFolder)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string nothing = folders.root() + "/nic";
    for (const bool exported : {false, true})
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(exported ? "the export" : "Zapisz jako") +
                         (folder ? " onto a folder" : " onto a link to nothing"));
            const std::string name = folders.root() + (exported ? "/cel.sqset" : "/cel.sqvlm");
            fs::remove_all(name);
            if (folder)
                fs::create_directory(name);
            else
                fs::create_symlink(nothing, name);
            dialogs.clearRequests();
            dialogs.answerSaveFile(QString::fromStdString(name)).answerMessage(Answer::No);
            if (exported)
                window().action("Eksportujustawieniakalibracji1")->trigger();
            else
                window().Zapiszjako1Click();
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, ReplaceQuestionText(name));
            EXPECT_EQ(messages()[0].caption, exported ? "Zapisz plik kalibracji" : "Zapisz");
            EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages()[0].defaultButton, Answer::No);
            EXPECT_EQ(folder ? fs::is_directory(fs::symlink_status(name)) : fs::is_symlink(name),
                      true);
            EXPECT_FALSE(fs::exists(fs::symlink_status(nothing)));
        }
}

// "Zapisz" once the open file's folder was moved aside and a link to another folder, holding a
// file of the same name, put at its path: asked, naming that folder and file, "Nie"
// preselected. "Nie" writes nothing anywhere; "Tak" writes the file the path leads to now, and
// that folder is then the one kept. The folder moved aside keeps its file.
TEST_F(WorkflowTest, SaveAsksWhenTheFilesPathLeadsIntoAnotherFolder)
{
    const std::string shared = folders.root() + "/wspolny";
    const std::string folder = shared + "/klasa", aside = shared + "/klasa odlozona";
    const std::string other = folders.root() + "/prywatny";
    fs::create_directories(folder);
    fs::create_directories(other);
    const std::string file = folder + "/klasa 4b.sqvlm", mine = other + "/klasa 4b.sqvlm";
    CertificatesFile(file, "Szkolny");
    CertificatesFile(mine, "Prywatny");
    open(file);
    storeStudent({"Zięba", "Ewa", "55555555555"});
    fs::rename(folder, aside);
    fs::create_directory_symlink(other, folder);
    const std::string asideBytes = ReadFile(aside + "/klasa 4b.sqvlm");
    const std::string mineBytes = ReadFile(mine);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clearRequests();
        dialogs.answerMessage(answer);
        if (answer == Answer::No)
            dialogs.answerMessage(Answer::Ok);
        EXPECT_EQ(window().Zapisz1Click(), answer == Answer::Yes);
        // "Nie" is told the way out.
        ASSERT_EQ(messages().size(), answer == Answer::No ? 2u : 1u);
        EXPECT_EQ(messages()[0].text, FolderElsewhereQuestionText(file, mine));
        EXPECT_EQ(messages()[0].caption, "Zapisz");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        EXPECT_TRUE(ReadFile(aside + "/klasa 4b.sqvlm") == asideBytes);
        if (answer == Answer::No) {
            EXPECT_EQ(messages()[1].text.toStdString(), NotSavedText(file));
            EXPECT_EQ(messages()[1].icon, MsgIcon::Information);
            EXPECT_TRUE(ReadFile(mine) == mineBytes);
        } else {
            EXPECT_TRUE(studentsIn(mine).contains("Zięba Ewa"));
        }
        EXPECT_EQ(NamesStartingWith(other, ".vlm-"), "");
    }
    dialogs.clearRequests();
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
}

// The question about another folder tells what the save does there: replaces the file that lies
// there, or, where none lies (the path swapped for a folder without it between the command's
// check whether the file exists and its look at the path), makes a new one.
TEST(SaveTargetQuestions, TheFolderQuestionSaysWhetherAFileIsReplacedOrMade)
{
    TempFolders folders;
    const std::string folder = fs::canonical(folders.root()).string();
    const std::string file = CertificatesFile(folder + "/klasa 4b.sqvlm", "Szkolny");
    const std::string none = folder + "/klasa 4c.sqvlm";
    EXPECT_EQ(FolderElsewhereQuestion(LeadOf(file)), FolderElsewhereQuestionText(file, file));
    EXPECT_EQ(FolderElsewhereQuestion(LeadOf(none)),
              FolderElsewhereQuestionText(none, none, false));
}

// A file opened through a link another login owns: asked first, naming the link, what it holds
// and the file; "Nie" opens nothing, "Tak" opens the file, which the window then names.
TEST_F(WorkflowTest, OpeningThroughAnotherLoginsLinkAsksFirst)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another login is made by a superuser's test";
    const std::string root = fs::canonical(folders.root()).string();
    fs::create_directories(root + "/archiwum");
    const std::string file = CertificatesFile(root + "/archiwum/klasa.sqvlm", "Szkolny");
    const std::string link = root + "/skrot";
    fs::create_directory_symlink("archiwum", link);
    ASSERT_EQ(::lchown(link.c_str(), 1, gid_t(-1)), 0);  // daemon
    const std::string chosen = link + "/klasa.sqvlm";
    const QString question = ForeignLinkQuestionText(chosen, link, LoginNameOf(1),
                                                     root + "/archiwum", file, kOpenAnyway);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(chosen)).answerMessage(answer);
        window().OtworzPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(), question.toStdString());
        EXPECT_EQ(messages()[0].caption, "Wczytaj plik");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        EXPECT_EQ(window().currentPath().toStdString(), answer == Answer::Yes ? file : "");
        EXPECT_EQ(rootTexts().size(), answer == Answer::Yes ? 1 : 0);
    }
}

TEST_F(WorkflowTest, SaveAsMakesTheChosenFileTheOpenOne)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string opened = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(opened));
    ASSERT_TRUE(window().Zapisz1Click());
    open(opened);
    ASSERT_EQ(window().currentPath().toStdString(), opened);
    const std::string openedBytes = ReadFile(opened);

    const std::string chosen = folders.root() + "/klasa 4b.sqvlm";
    dialogs.clearRequests();
    dialogs.answerSaveFile(QString::fromStdString(chosen));
    window().Zapiszjako1Click();
    EXPECT_EQ(window().currentPath().toStdString(), chosen);
    EXPECT_EQ(window().statusStrip()->text().toStdString(), chosen);

    addStudent({"Borek", "Anna", "222", "kobieta"});
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_EQ(dialogs.requestsOf(DialogKind::SaveFile).size(), 1u) << "\"Zapisz\" asked for a name";
    EXPECT_EQ(studentsIn(chosen), (QStringList{"Adamski Piotr", "Borek Anna"}));
    EXPECT_EQ(ReadFile(opened), openedBytes);

    dialogs.answerSaveFile(std::nullopt);
    window().Zapiszjako1Click();
    const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::SaveFile);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text.toStdString(), chosen) << "the name the next \"Zapisz jako\" proposes";
    EXPECT_EQ(window().currentPath().toStdString(), chosen);
    EXPECT_TRUE(messages().empty());
}

TEST_F(WorkflowTest, SaveKeepsTheFilesPermissionsAndNeverWritesThroughALeftTemporary)
{
    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    window().Zapiszjako1Click();
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // A temporary of the same name left behind, pointing at another file.
    const std::string other = folders.root() + "/inny.txt";
    std::ofstream(other, std::ios::binary) << "cudzy plik";
    fs::create_symlink(other, file + ".vlm-kopia");
    addStudent({"Adamski", "Piotr", "111"});

    EXPECT_TRUE(window().Zapisz1Click());

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(ReadFile(file) == ReadFile(workingCopy()));
    EXPECT_EQ(ReadFile(other), "cudzy plik");
    // The save's own temporary is gone with it.
    for (const auto& entry : fs::directory_iterator(folders.root()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vlm-kopia")) << entry.path();
}

TEST_F(WorkflowTest, OpeningAFileWhoseStudentsCannotBeReadShowsNoStudentsOfTheFileBefore)
{
    addStudent({"Adamski", "Piotr", "111"});
    dialogs.answerSaveFile(QString::fromStdString(folders.root() + "/szkola.sqvlm"));
    ASSERT_TRUE(window().Zapisz1Click());
    // A certificates file whose list of tables SQLite finds damaged (page 1 is no b-tree page).
    const std::string broken = CertificatesFile(folders.root() + "/zepsuty.sqvlm");
    {
        std::fstream file(broken, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\xFF');
    }

    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(broken))
        .answerMessage(Answer::Ok)
        .answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();

    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].text.startsWith(
        QString::fromStdString("Plik\n" + broken + "\njest uszkodzony: ")));
    EXPECT_TRUE(messages()[1].text.startsWith("Błąd podczas próby wczytania listy uczniów\n\n"));
    EXPECT_EQ(window().currentPath().toStdString(), broken);
    EXPECT_TRUE(rootTexts().isEmpty());
    EXPECT_TRUE(window().SelectedNodeText(1).isEmpty());
}

// A save killed midway leaves its temporary beside the user's file. The next open asks about
// one older than the file too (the file may have been written after it), but never touches
// one a running copy holds (its lock), nor a file that only looks like one.
TEST_F(WorkflowTest, OpeningAsksAboutOlderCopiesOfKilledSavesButNotHeldOnes)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    ASSERT_TRUE(window().Zapisz1Click());
    addStudent({"Bielska", "Ewa", "222"});
    const std::string left = LeaveCopy(workingCopy(), file);
    const std::string held = LeaveCopy(workingCopy(), file);
    for (const std::string& path : {left, held})
        fs::last_write_time(path, fs::last_write_time(file) - std::chrono::hours(1));
    const std::string notOurs = folders.root() + "/.vlm-kopia-zbyt-dluga";
    std::ofstream(notOurs, std::ios::binary) << "niepełna kopia";
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    dialogs.clearRequests();
    dialogs.answerMessage(Answer::No)
        .answerOpenFile(QString::fromStdString(file))
        .answerMessage(Answer::Yes);
    window().OtworzPlikToolButtonClick();

    ASSERT_EQ(messages().size(), 2u) << "the save question and the one copy's";
    EXPECT_TRUE(messages()[1].text.contains(QString::fromStdString(left)));
    EXPECT_TRUE(messages()[1].text.contains("Kopia jest starsza niż plik"));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(notOurs));
    ::close(holder);
}

// "Nowy plik" empties the student dialog as well: after a student was shown or edited, the
// new file's first student starts from an empty dialog, without even the birth year, town
// and voivodeship a new student otherwise takes over, and nothing of the student before
// reaches the new file.
TEST_F(WorkflowTest, NewFileLeavesNothingOfTheStudentBeforeInTheStudentDialog)
{
    const StudentFields before{"Zieliński", "Marek", "555", "mężczyzna", "12"};
    const std::pair<QString, QString> born[] = {
        {"UrodzonyDnia_DATA_EDIT", "3 marca"},
        {"UrodzonyRok_DATA_COMBOBOX", "2001 r."},
        {"UrodzonyMiasto_DATA_COMBOBOX", "Zakopanem"},
        {"UrodzonyWoj_DATA_COMBOBOX", "małopolskie"},
    };
    const QString editedTown = "Nowym Targu";
    const auto show = [&] { click(studentNode("Zieliński Marek")); };
    const struct {
        const char* what;
        std::function<void()> lastSeen;
    } cases[] = {
        {"shown", show},
        {"edited",
         [&] {
             show();
             dialogs.answerModal([&](QDialog& dialog) {
                 FDaneUcznia->fields().setText(u"UrodzonyMiasto_DATA_COMBOBOX", editedTown);
                 Press(dialog, "OK");
             });
             window().EdytujDaneUczniaToolButtonClick();
         }},
    };
    std::vector<std::string> hisValues = {Cp1250Hex(editedTown.toStdString())};
    for (const QString& value :
         {before.surname, before.firstName, before.pesel, before.registerNumber})
        hisValues.push_back(Cp1250Hex(value.toStdString()));
    for (const auto& [field, value] : born)
        hisValues.push_back(Cp1250Hex(value.toStdString()));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.answerModal([&](QDialog& dialog) {
            FillStudentDialog(before);
            for (const auto& [field, value] : born)
                FDaneUcznia->fields().setText(field, value);
            Press(dialog, "OK");
        });
        window().DodajUczniaToolButtonClick();
        c.lastSeen();
        dialogs.answerMessage(Answer::No);
        window().NowyPlikToolButtonClick();
        ASSERT_TRUE(rootTexts().isEmpty());

        std::vector<std::string> filled;
        dialogs.answerModal([&](QDialog& dialog) {
            filled = StudentDialogLines();
            std::erase_if(filled, [](const std::string& line) { return line.ends_with(" = "); });
            FillStudentDialog({"Cichy", "Jan", "666"});
            Press(dialog, "OK");
        });
        window().DodajUczniaToolButtonClick();
        EXPECT_EQ(filled, std::vector<std::string>{}) << "the new file's first student's dialog";
        ASSERT_EQ(rootTexts(), QStringList{"Cichy Jan"});
        std::vector<std::string> hisInTheNewFile;
        for (const FieldRecord& row : storedRows(workingCopy(), "PESEL666"))
            if (std::find(hisValues.begin(), hisValues.end(), row.value) != hisValues.end())
                hisInTheNewFile.push_back(row.id + " | " + row.comp_name);
        EXPECT_EQ(hisInTheNewFile, std::vector<std::string>{})
            << "the new file's rows that hold a value of the student before";
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    }
}
