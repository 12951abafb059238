// In a folder two logins share, the other login (the swapper, "daemon", in a process of its
// own) exchanges the folder of the file this login's program (the saver, "nobody", a process
// of its own traced at its system calls) saves, for a link to the saver's private folder, which
// holds a file of the same name (renameat2 with RENAME_EXCHANGE: the folder then lies under the
// link's name). Once while the program waits for its command, and once at each kind of file
// call the command makes, the saver stopped there. A path that leads into another folder at the
// check, or at the check made again once the save holds the file, is asked about, naming the
// folder and file it leads to now, and "Nie" told the way out; after that check the save goes
// on in the folder it checked. The private folder keeps every file, byte, mode and group,
// and the folder saved in holds no hold file or temporary afterwards.
#include "tests/main/WorkflowTestSupport.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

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
        PlayRole([this](const std::string& index) { playSaver(kSwapCommands[std::stoi(index)]); });
    }

    std::string pathIn(const std::string& where, const SwapCommand& c) const
    {
        return where + "/" + c.name;
    }

    // The saver's program: started, the shared file opened for the commands that save it; then
    // the command, each question answered with its preselected button and checked. Ends with
    // the number of questions asked.
    void playSaver(const SwapCommand& c)
    {
        startSaver(saverData, c.command, opened);
        if (HasFatalFailure())
            return;
        DefaultAnswers person;
        GiveSaveCommand(window(), person, c.command,
                        c.command == Command::SaveNew ? folder + "/nowy" : pathIn(folder, c));
        for (const DialogRequest& one : person.asked())
            checkQuestion(c, one);
        EndProgram(int(person.asked().size()));
    }

    // What a swap before the check, or before the check made again under the hold, brings: the
    // question about the file in the private folder ("Zapisz jako" and the export: whether to
    // replace it, when the swap came before their first check), and after "Nie" to the
    // question about another folder, that nothing was saved and the way out.
    void checkQuestion(const SwapCommand& c, const DialogRequest& one)
    {
        const std::string mine = pathIn(privateFolder, c);
        const std::string name = c.command == Command::Save ? opened : pathIn(folder, c);
        EXPECT_EQ(one.caption, c.command == Command::Export ? "Zapisz plik kalibracji" : "Zapisz");
        if (one.icon == MsgIcon::Information) {
            EXPECT_EQ(one.text.toStdString(), NotSavedText(name));
            EXPECT_EQ(one.buttons, MsgButtons::Ok);
            return;
        }
        if (one.text.startsWith("Ścieżka pliku")) {
            EXPECT_EQ(one.text, FolderElsewhereQuestionText(name, mine));
            EXPECT_EQ(one.icon, MsgIcon::Warning);
        } else {
            EXPECT_NE(c.command, Command::Save);
            EXPECT_EQ(one.text, ReplaceQuestionText(mine));
            EXPECT_EQ(one.icon, MsgIcon::Question);
        }
        EXPECT_EQ(one.buttons, MsgButtons::YesNo);
        EXPECT_EQ(one.defaultButton, Answer::No);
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
        FileWithHotJournal(privateFolder + "/klasa 4b.sqvlm", folders.root() + "/moja.sqvlm", 5);
        for (const SwapCommand& c : kSwapCommands)
            if (c.command != Command::Save)
                CertificatesFile(pathIn(privateFolder, c), "Prywatny");
        for (const fs::directory_entry& entry : fs::directory_iterator(privateFolder)) {
            Own(entry.path().string(), saver.uid, saver.gid);
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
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

    // A command run with the folder swapped before it (`swapAt` -1), at its `swapAt`-th file
    // call, or never (0). Checks what the private folder and the folder saved in hold after it.
    SwapRun run(int index, int swapAt, bool askedExpected)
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
            ProgramUnderTest program(folders, std::to_string(index), Traced::Yes, saver);
            if (!program.ready()) {
                ADD_FAILURE() << "the saver did not start";
                return {};
            }
            if (swapAt < 0)
                swap();
            const TracedRun ran = program.runTraced([&](const ChangingCall&, int number) {
                if (number == swapAt)
                    swap();
                return AtCall::GoOn;
            });
            result.calls = ran.calls;
            result.asked = ran.exitCode;
        }
        EXPECT_LT(result.asked, 100) << "the saver's checks failed, see its output";
        EXPECT_EQ(result.asked > 0, askedExpected) << "questions and messages: " << result.asked;
        // Swapped or not, the folder saved in is the one the file lay in.
        const std::string kept = swapAt == 0 ? folder : shortcut;
        EXPECT_TRUE(FolderContent(privateFolder) == mine) << "the private folder was written";
        // No hold is taken while a question waits: nothing is made there, for however short a
        // time.
        EXPECT_EQ(FolderTimes(privateFolder), mineChanged) << "a file was made there";
        EXPECT_EQ(NamesStartingWith(kept, ".vlm-"), "");
        const std::string saved = pathIn(kept, c);
        struct stat now {};
        const bool there = ::lstat(saved.c_str(), &now) == 0 && S_ISREG(now.st_mode);
        const bool written = there && !(c.command == Command::Save && now.st_ino == file.st_ino);
        if (result.asked > 0) {
            EXPECT_TRUE(FolderContent(kept) == before) << "written after \"Nie\"";
            result.left = result.asked == 1 ? "asked whether to replace the private file; nothing "
                                              "written"
                                            : "asked about the other folder, told not saved; "
                                              "nothing written";
        } else {
            EXPECT_TRUE(written) << Listing(kept);
            result.left = "written in the folder checked";
        }
        if (written && c.command == Command::Save) {
            EXPECT_EQ(now.st_mode & 0777, 0664u);
            EXPECT_EQ(now.st_gid, kOfficeGroup);
            EXPECT_FALSE(fs::exists(saved + "-journal"));
        }
        return result;
    }

    // One point of each kind of the command's file calls: the call and the kind of file (the
    // hold, a temporary, the file, a file beside it, its folder), the data folder's as one.
    std::vector<std::pair<int, std::string>> points(const std::vector<ChangingCall>& calls) const
    {
        std::vector<std::pair<int, std::string>> chosen;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const ChangingCall& call = calls[i];
            const std::string name = FileNameOf(call.path);
            std::string kind = "the data folder";
            if (call.path.starts_with(folder + "/") || call.path == folder)
                kind =
                    call.path == folder                 ? "the folder"
                    : name.starts_with(kSaveHoldPrefix) ? "the hold"
                    : name.starts_with(".vlm-kopia-")   ? "a temporary"
                    : name.find(".sq") != std::string::npos && name.find('-') == std::string::npos
                        ? "the file"
                        : "a file beside it: " + name.substr(name.rfind('-'));
            const std::string label = kind == "the data folder" ? kind : call.name + " " + kind;
            if (seen.insert(label).second)
                chosen.emplace_back(int(i) + 1, label);
        }
        return chosen;
    }

    // The number of the first call in the folder saved in after the hold's calls, none of the
    // hold's: the save's first write, after its check under the hold.
    int FirstWriteUnderTheHold(const std::vector<ChangingCall>& calls) const
    {
        bool held = false;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const bool ofHold = FileNameOf(calls[i].path).starts_with(kSaveHoldPrefix);
            held = held || ofHold;
            if (held && !ofHold && calls[i].path.starts_with(folder + "/"))
                return int(i) + 1;
        }
        return 0;
    }

    Login saver = SystemLogin("nobody", {kOfficeGroup});
    Login swapper = SystemLogin("daemon");
    std::string shared = folders.root() + "/wspolny";
    std::string folder = shared + "/klasa";
    std::string opened = folder + "/klasa 4b.sqvlm";
    std::string shortcut = shared + "/skrot";
    std::string privateFolder = folders.root() + "/prywatny";
    std::string saverData = folders.root() + "/dane zapisujacego";
};

}  // namespace

TEST_F(FolderSwap, ASaveStaysInTheFolderItChecked)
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
        const SwapRun whole = run(index, 0, false);
        ASSERT_FALSE(whole.calls.empty());
        // Before the command the name leads into the private folder: asked about, never
        // written. In every share.
        const std::string beforeLeft = run(index, -1, true).left;
        std::cout << c.what << " | before the command | " << beforeLeft << "\n";
        // The save's check made again once it holds the file comes after the hold's calls
        // and before its first write: a swap up to then is asked about. The export holds
        // nothing and checked before any call.
        const int firstWrite = FirstWriteUnderTheHold(whole.calls);
        for (const auto& [number, label] : points(whole.calls)) {
            if (!share.takes(++point))
                continue;
            tried.push_back(point);
            SCOPED_TRACE(label);
            const bool beforeTheCheck = c.command != Command::Export && number < firstWrite;
            const std::string left = run(index, number, beforeTheCheck).left;
            std::cout << c.what << " | at " << label << " (call " << number << ") | " << left
                      << "\n";
        }
    }
    std::cout << share.report(tried, point) << std::flush;
}
