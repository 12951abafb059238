// In a folder two logins share, the other login (the swapper, "daemon", in a process of its
// own) exchanges the folder of the file this login's program (the saver, "nobody", a process
// of its own traced at its system calls) saves, for a link to the saver's private folder, which
// holds a file of the same name (renameat2 with RENAME_EXCHANGE: the folder then lies under the
// link's name). Once while the program waits for its command, and once at every call of the
// command that looks a path up or changes a file in the shared folder or on the way to it, the
// saver stopped there. The saver answers every question "Tak" (and, before the command, "Nie"
// too). Every folder a question names is the folder the bytes then land in: the shared folder
// (under whichever name it lies when the question is asked) or the private one; the private
// folder keeps every file, byte, mode and group unless a question named it; no hold file or
// temporary is left.
#include "tests/main/WorkflowTestSupport.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "main/Glowna.h"
#include "store/FileCopy.h"
#include "store/SaveHold.h"
#include "tests/kill/KillHarness.h"
#include "tests/kill/SaverTest.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/FolderContent.h"
#include "tests/support/KillShare.h"
#include "tests/support/SqliteStates.h"

namespace fs = std::filesystem;

namespace {

using Command = SaveCommand;

struct SwapCommand {
    const char* what;
    Command command;
    // The name saved in the folder; the private folder holds a file of that name too.
    const char* name;
};

constexpr SwapCommand kSwapCommands[] = {
    {"Zapisz", Command::Save, "klasa 4b.sqvlm"},
    {"Zapisz jako", Command::SaveAs, "klasa 4c.sqvlm"},
    {"the first Zapisz of a new set", Command::SaveNew, "nowy.sqvlm"},
    {"the calibration export", Command::Export, "vlm_kalibracja.sqset"},
};

constexpr unsigned kSwapperSeconds = 60;

// How the saver answers the questions with "Tak" and "Nie".
enum class Answers { Agree, Refuse };

// A person who answers every question with "Tak" and "Nie" with "Tak", and the rest with their
// preselected button.
class AgreeingPerson : public DefaultAnswers {
protected:
    Answer askMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                      Answer defaultButton) override
    {
        const Answer preselected =
            DefaultAnswers::askMessage(text, caption, icon, buttons, defaultButton);
        return buttons == MsgButtons::YesNo ? Answer::Yes : preselected;
    }
};

// The folder a question names: its "w folderze:" line, or the folder of the file a question
// beginning "Plik" names on its second line; empty for none.
std::string FolderNamed(const QString& text)
{
    const QStringList lines = text.split('\n');
    for (const QString& line : lines)
        if (line.startsWith("w folderze: "))
            return line.mid(12).toStdString();
    if (lines.size() > 1 && lines[0] == "Plik" && text.contains("zmienił się na dysku"))
        return FolderOf(lines[1].toStdString());
    return {};
}

void Own(const std::string& path, uid_t user, gid_t group)
{
    ASSERT_EQ(::lchown(path.c_str(), user, group), 0) << path;
}

// `pupils` pupils, and beside them the journal of a write cut off that SQLite plays back.
void FileWithHotJournal(const std::string& path, const std::string& scratch, int pupils)
{
    StudentsFile(scratch, pupils);
    CopyMidTransaction(scratch, path,
                       "update `PESEL90000000001` set value = value || value || value;"
                       "drop table `PESEL90000000002`;");
    ASSERT_TRUE(fs::exists(path + "-journal"));
}

class FolderSwap : public SaverTest {
protected:
    void SetUp() override
    {
        const std::string role = PlayedRole();
        if (role == "swapper") {
            CollectRoleFailures();
            EndRoleWith([&] {
                return ::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, shortcut.c_str(),
                                   RENAME_EXCHANGE) == 0
                           ? std::string()
                           : "the swapper failed: " + std::string(std::strerror(errno));
            });
        }
        PlayRole([this](const std::string& saving) {
            playSaver(kSwapCommands[std::stoi(saving)],
                      saving.ends_with("nie") ? Answers::Refuse : Answers::Agree);
        });
    }

    std::string pathIn(const std::string& where, const SwapCommand& c) const
    {
        return where + "/" + c.name;
    }

    // The saver's program: started, the shared file opened for the commands that save it; then
    // the command, its questions answered `answers`. Writes the folder each question names
    // into the file `named`, one a line, and ends with the number of questions asked.
    void playSaver(const SwapCommand& c, Answers answers)
    {
        startSaver(saverData, c.command, opened);
        if (HasFatalFailure())
            return;
        // One person only: each installs itself as the dialog service while it lives.
        std::unique_ptr<DefaultAnswers> answering = answers == Answers::Agree
                                                        ? std::make_unique<AgreeingPerson>()
                                                        : std::make_unique<DefaultAnswers>();
        DefaultAnswers& person = *answering;
        GiveSaveCommand(window(), person, c.command,
                        c.command == Command::SaveNew ? folder + "/nowy" : pathIn(folder, c));
        {
            std::ofstream named(namedFile);
            for (const DialogRequest& one : person.asked()) {
                checkQuestion(c, one);
                if (const std::string where = FolderNamed(one.text); !where.empty())
                    named << where << "\n";
            }
        }
        EndProgram(int(person.asked().size()));
    }

    // Every question: the command's caption, "Nie" preselected, the folder written in named;
    // after "Nie" to a question about another folder or another login's link, that nothing was
    // saved and the way out. (A save the user agreed to may fail where it lands: its message
    // is the save's own.)
    void checkQuestion(const SwapCommand& c, const DialogRequest& one)
    {
        const std::string name = c.command == Command::Save ? opened : pathIn(folder, c);
        const char* caption = c.command == Command::Export ? "Zapisz plik kalibracji" : "Zapisz";
        if (one.icon == MsgIcon::Information) {
            EXPECT_EQ(one.caption, caption);
            EXPECT_EQ(one.text.toStdString(), NotSavedText(name));
            EXPECT_EQ(one.buttons, MsgButtons::Ok);
        } else if (one.buttons == MsgButtons::YesNo) {
            EXPECT_EQ(one.caption, caption);
            EXPECT_EQ(one.defaultButton, Answer::No);
            EXPECT_FALSE(FolderNamed(one.text).empty()) << one.text.toStdString();
        }
    }

    // Which folder a question's named folder is: the shared one (under its own name before the
    // swap, under the link's name after it) or the private one.
    std::string whichFolder(const std::string& named) const
    {
        if (named == folder || named == shortcut)
            return "shared";
        return named == privateFolder ? "private" : "elsewhere: " + named;
    }

    // A path as the table shows it: below the test's folders, from there.
    std::string shown(const std::string& path) const
    {
        return path.starts_with(folders.root() + "/") ? path.substr(folders.root().size()) : path;
    }

    // Whether a call looks up or changes something in the shared folder or on the way to it.
    bool onTheWay(const ChangingCall& call) const
    {
        const std::string& path = call.path;
        return path.starts_with(shared + "/") || path == shared ||
               (shared.starts_with(path) && (path.ends_with('/') || shared[path.size()] == '/'));
    }

    // The shared folder open to every login, the folder of the file in it the saver's, the
    // file in the office group with its journal; the link the swapper exchanges the folder for,
    // the swapper's; the saver's private folder with a file of each name, one with a journal.
    void prepare()
    {
        for (const std::string& place : {shared, privateFolder, saverData}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        fs::create_directory(folder);
        fs::permissions(shared, fs::perms::all);
        FileWithHotJournal(opened, folders.root() + "/szkola.sqvlm", 10);
        // "Zapisz jako" and the export replace a file of the shared folder, after a question.
        for (const SwapCommand& c : kSwapCommands)
            if (c.command == Command::SaveAs || c.command == Command::Export)
                Own(CertificatesFile(pathIn(folder, c), "Szkolny"), saver.uid, kOfficeGroup);
        FileWithHotJournal(privateFolder + "/klasa 4b.sqvlm", folders.root() + "/moja.sqvlm", 5);
        for (const SwapCommand& c : kSwapCommands)
            if (c.command != Command::Save)
                CertificatesFile(pathIn(privateFolder, c), "Prywatny");
        for (const fs::directory_entry& entry : fs::directory_iterator(privateFolder)) {
            Own(entry.path().string(), saver.uid, saver.gid);
            fs::permissions(entry.path(), fs::perms::owner_read);
        }
        for (const std::string& file : {opened, opened + "-journal"}) {
            Own(file, saver.uid, kOfficeGroup);
            ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        }
        for (const std::string& place : {folder, privateFolder, saverData})
            Own(place, saver.uid, saver.gid);
        fs::permissions(folder, fs::perms::all);
        fs::permissions(privateFolder, fs::perms::owner_all);
        fs::create_directory_symlink(privateFolder, shortcut);
        Own(shortcut, swapper.uid, swapper.gid);
        fs::permissions(folders.root(), fs::perms::all);
    }

    void swap()
    {
        EXPECT_EQ(RunRoleInBoundedProcess(folders.root(), "swapper", kSwapperSeconds, swapper), "");
    }

    // What one run of a command did: its calls (uninterrupted) and questions, and what it left.
    struct SwapRun {
        std::vector<ChangingCall> calls;
        int asked = -1;
        std::string left;
    };

    // A command run with the folder swapped before it (`swapAt` -1), at its `swapAt`-th call
    // that looks a path up or changes a file, or never (0), its questions answered `answers`.
    // Checks that every folder a question named is the one written in, and what the private
    // folder and the shared one hold after it.
    SwapRun run(int index, int swapAt, Answers answers)
    {
        const SwapCommand& c = kSwapCommands[index];
        prepare();
        if (HasFatalFailure())
            return {};
        const auto mine = FolderContent(privateFolder);
        const std::string mineChanged = FolderTimes(privateFolder);
        const auto before = FolderContent(folder);
        struct stat file {};
        ::stat(opened.c_str(), &file);
        SwapRun result;
        {
            const std::string role =
                std::to_string(index) + (answers == Answers::Refuse ? "nie" : "tak");
            ProgramUnderTest program(folders, role, Traced::Yes, saver);
            if (!program.ready()) {
                ADD_FAILURE() << "the saver did not start";
                return {};
            }
            if (swapAt < 0)
                swap();
            const TracedRun ran = program.runTraced(
                [&](const ChangingCall&, int number) {
                    if (number == swapAt)
                        swap();
                    return AtCall::GoOn;
                },
                TracedCalls::LookingUpToo);
            result.calls = ran.calls;
            result.asked = ran.exitCode;
        }
        EXPECT_LT(result.asked, 100) << "the saver's checks failed, see its output";
        std::set<std::string> named;
        std::ifstream namedLines(namedFile);
        for (std::string line; std::getline(namedLines, line);)
            named.insert(whichFolder(line));
        // The shared folder lies under the link's name once swapped.
        const std::string sharedNow = swapAt == 0 ? folder : shortcut;
        const std::string saved = pathIn(sharedNow, c);
        struct stat now {};
        const bool there = ::lstat(saved.c_str(), &now) == 0 && S_ISREG(now.st_mode);
        const bool inShared = FolderContent(sharedNow) != before;
        const bool inPrivate = FolderContent(privateFolder) != mine;
        std::ostringstream left;
        left << "asked " << result.asked;
        for (const std::string& one : named)
            left << ", named " << one;
        left << (inShared ? "; written in the shared folder" : "")
             << (inPrivate ? "; written in the private folder" : "")
             << (!inShared && !inPrivate ? "; nothing written" : "");
        result.left = left.str();
        for (const std::string& one : named)
            EXPECT_FALSE(one.starts_with("elsewhere")) << result.left;
        // Written only where every question that named a folder named it.
        EXPECT_FALSE(inShared && inPrivate) << result.left;
        if (inShared) {
            EXPECT_FALSE(named.contains("private")) << result.left;
        }
        if (inPrivate) {
            EXPECT_TRUE(named == std::set<std::string>{"private"}) << result.left;
        }
        if (!named.contains("private")) {
            EXPECT_FALSE(inPrivate) << "the private folder was written";
            // No hold is taken there, for however short a time.
            EXPECT_EQ(FolderTimes(privateFolder), mineChanged) << "a file was made there";
        }
        if (answers == Answers::Refuse && result.asked > 0) {
            EXPECT_FALSE(inShared || inPrivate) << "written after \"Nie\"";
        }
        if (result.asked == 0) {
            EXPECT_TRUE(inShared && there) << Listing(sharedNow);
        }
        EXPECT_EQ(NamesStartingWith(sharedNow, ".vlm-"), "");
        EXPECT_EQ(NamesStartingWith(privateFolder, ".vlm-"), "");
        if (inShared && c.command == Command::Save) {
            EXPECT_NE(now.st_ino, file.st_ino);
            EXPECT_EQ(now.st_mode & 0777, 0664u);
            EXPECT_EQ(now.st_gid, kOfficeGroup);
            EXPECT_FALSE(fs::exists(saved + "-journal"));
        }
        return result;
    }

    // The calls at which the folder is swapped: every one that looks a path up or changes a
    // file in the shared folder or on the way to it. A swap at any other call comes between
    // the same two of these, which is where the program sees it.
    std::vector<std::pair<int, std::string>> points(const std::vector<ChangingCall>& calls) const
    {
        std::vector<std::pair<int, std::string>> chosen;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (onTheWay(calls[i]))
                chosen.emplace_back(int(i) + 1, calls[i].name + " " + shown(calls[i].path));
        return chosen;
    }

    Login saver = SystemLogin("nobody", {kOfficeGroup});
    Login swapper = SystemLogin("daemon");
    std::string shared = folders.root() + "/wspolny";
    std::string folder = shared + "/klasa";
    std::string opened = folder + "/klasa 4b.sqvlm";
    std::string shortcut = shared + "/skrot";
    std::string privateFolder = folders.root() + "/prywatny";
    std::string saverData = folders.root() + "/dane zapisujacego";
    std::string namedFile = saverData + "/nazwane foldery";
};

}  // namespace

TEST_F(FolderSwap, EveryQuestionNamesTheFolderWrittenIn)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    if (::geteuid() != 0)
        GTEST_SKIP() << "the two logins are played by a superuser's test";
    const KillShare share = KillShare::FromEnvironment();
    int point = 0;
    std::vector<int> tried;
    for (int index = 0; index < int(std::size(kSwapCommands)); ++index) {
        const SwapCommand& c = kSwapCommands[index];
        SCOPED_TRACE(c.what);
        const SwapRun whole = run(index, 0, Answers::Agree);
        ASSERT_FALSE(whole.calls.empty());
        // Before the command the path leads into the private folder. In every share.
        for (const Answers answers : {Answers::Refuse, Answers::Agree})
            std::cout << c.what << " | before the command, "
                      << (answers == Answers::Agree ? "Tak" : "Nie") << " | "
                      << run(index, -1, answers).left << "\n";
        const auto stops = points(whole.calls);
        std::cout << c.what << " | " << stops.size() << " stops of " << whole.calls.size()
                  << " calls\n";
        for (const auto& [number, label] : stops) {
            if (!share.takes(++point))
                continue;
            tried.push_back(point);
            SCOPED_TRACE(label);
            std::cout << c.what << " | at call " << number << ": " << label << " | "
                      << run(index, number, Answers::Agree).left << "\n";
        }
    }
    std::cout << share.report(tried, point) << std::flush;
}
