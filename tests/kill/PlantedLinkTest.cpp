// In a folder two logins share, the other login (the planter, "daemon", in a process of its
// own) puts links at the names this login's program (the saver, "nobody", a process of its own
// traced at its system calls) saves to: while the program waits for its command, or on the
// command's first change of a file, after the program checked the name. A save writes only the
// file a name led to when the user opened or chose it: a link put there since is asked about,
// naming the file behind it, or is replaced itself; a name that was no file is created as a new
// file or not at all. The file behind each link keeps its bytes.
#include "tests/main/WorkflowTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "main/Glowna.h"
#include "store/SaveHold.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/NewFileMode.h"
#include "tests/kill/KillHarness.h"
#include "tests/kill/SaverTest.h"
#include "tests/support/BoundedChild.h"

namespace fs = std::filesystem;

namespace {

using Command = SaveCommand;
// What the planter puts at the name: the open file moved aside and a link to the saver's
// private file in its place; a link to that file; a file of its own; nothing.
enum class Plant { Swap, Link, OwnFile, Nothing };
// When: while the program waits for its command, or on the command's first change of a file.
enum class When { BeforeTheCommand, AtTheFirstChange };
// What the program asks or tells.
enum class Told { Nothing, LeadsElsewhere, Replace, NotCreated, OtherLoginsLink };

struct LinkCase {
    const char* what;
    Command command;
    Plant plant;
    When when;
    Told told;
};

constexpr LinkCase kCases[] = {
    {"Zapisz, the open file's name swapped for a link", Command::Save, Plant::Swap,
     When::BeforeTheCommand, Told::LeadsElsewhere},
    {"Zapisz, the name swapped after its check", Command::Save, Plant::Swap, When::AtTheFirstChange,
     Told::Nothing},
    {"Zapisz through the link the file was opened by", Command::Save, Plant::Nothing,
     When::BeforeTheCommand, Told::Nothing},
    {"Zapisz jako, a link appearing at a name that was no file", Command::SaveAs, Plant::Link,
     When::AtTheFirstChange, Told::NotCreated},
    {"Zapisz jako onto the other login's file", Command::SaveAs, Plant::OwnFile,
     When::BeforeTheCommand, Told::Replace},
    {"the first Zapisz of a new set as \"nowy\", a link appearing", Command::SaveNew, Plant::Link,
     When::AtTheFirstChange, Told::NotCreated},
    {"the export onto another login's link", Command::Export, Plant::Link, When::BeforeTheCommand,
     Told::OtherLoginsLink},
    {"the export, a link appearing at a name that was no file", Command::Export, Plant::Link,
     When::AtTheFirstChange, Told::NotCreated},
};

constexpr unsigned kPlanterSeconds = 60;

void Own(const std::string& path, uid_t user)
{
    ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path;
}

class PlantedLink : public SaverTest {
protected:
    void SetUp() override
    {
        const std::string role = PlayedRole();
        if (role.starts_with("planter ")) {
            CollectRoleFailures();
            EndRoleWith([&] { return plant(kCases[std::stoi(role.substr(8))]); });
        }
        PlayRole([this](const std::string& index) { playSaver(kCases[std::stoi(index)]); });
    }

    // The name the command saves to.
    std::string nameOf(const LinkCase& c) const
    {
        switch (c.command) {
        case Command::Save:
            return openedName;
        case Command::SaveAs:
            return shared + "/klasa 4c.sqvlm";
        case Command::SaveNew:
            return shared + "/nowy.sqvlm";
        case Command::Export:
            return shared + "/vlm_kalibracja.sqset";
        }
        return {};
    }

    // The planter's part, as the other login.
    std::string plant(const LinkCase& c)
    {
        const std::string name = nameOf(c);
        std::error_code error;
        if (c.plant == Plant::Swap)
            fs::rename(name, aside, error);
        if (c.plant == Plant::OwnFile)
            std::ofstream(name, std::ios::binary) << othersBytes;
        else if (!error && c.plant != Plant::Nothing)
            fs::create_symlink(privateFile, name, error);
        return error ? "the planter failed: " + error.message() : std::string();
    }

    // The saver's program: started, the shared file opened for the commands that save it;
    // then the command, each question answered with its preselected button.
    void playSaver(const LinkCase& c)
    {
        startSaver(saverData, c.command, openedName);
        if (HasFatalFailure())
            return;
        DefaultAnswers person;
        GiveSaveCommand(window(), person, c.command,
                        c.command == Command::SaveNew ? shared + "/nowy" : nameOf(c));
        if (c.command == Command::SaveNew) {
            EXPECT_EQ(person.requestsOf(DialogKind::SaveFile).at(0).text, "nowy");
        }
        checkAsked(c, person.asked());
        EndProgram(0);
    }

    void checkAsked(const LinkCase& c, const std::vector<DialogRequest>& asked)
    {
        if (c.told == Told::Nothing) {
            EXPECT_TRUE(asked.empty()) << asked.at(0).text.toStdString();
            return;
        }
        // "Nie" to the question about a link is told the way out.
        ASSERT_EQ(asked.size(), c.told == Told::LeadsElsewhere ? 2u : 1u);
        if (c.told == Told::LeadsElsewhere) {
            EXPECT_EQ(asked[1].text.toStdString(), NotSavedText(openedName));
        }
        const DialogRequest& one = asked[0];
        switch (c.told) {
        case Told::LeadsElsewhere:
            EXPECT_EQ(one.text.toStdString(),
                      "Plik\n" + openedName +
                          "\nprowadzi teraz do innego pliku niż ten, który program otworzył lub "
                          "ostatnio zapisał (ktoś umieścił pod tą nazwą dowiązanie):\n\nPlik: " +
                          fs::path(privateFile).filename().string() +
                          "\nw folderze: " + privateFolder +
                          "\n\nZapis zastąpi zawartość tego pliku.\n\nCzy mimo to zapisać dane w "
                          "tym pliku?");
            EXPECT_EQ(one.caption, "Zapisz");
            EXPECT_EQ(one.icon, MsgIcon::Warning);
            break;
        case Told::OtherLoginsLink:
            EXPECT_EQ(one.text.toStdString(),
                      ForeignLinkQuestionText(nameOf(c), nameOf(c), "daemon", privateFile,
                                              privateFile, kReplaceThereAnyway)
                          .toStdString());
            EXPECT_EQ(one.caption,
                      c.command == Command::Export ? "Zapisz plik kalibracji" : "Zapisz");
            EXPECT_EQ(one.icon, MsgIcon::Warning);
            break;
        case Told::Replace:
            EXPECT_EQ(one.text.toStdString(),
                      (c.plant == Plant::OwnFile ? ReplaceQuestionText(nameOf(c), "daemon")
                                                 : ReplaceQuestionText(privateFile))
                          .toStdString());
            EXPECT_EQ(one.caption,
                      c.command == Command::Export ? "Zapisz plik kalibracji" : "Zapisz");
            EXPECT_EQ(one.icon, MsgIcon::Question);
            break;
        default:
            EXPECT_TRUE(one.text.contains(
                QString::fromStdString("\nKod błędu: " + ErrorCodeText(EEXIST) + "\n")))
                << one.text.toStdString();
            EXPECT_EQ(one.buttons, MsgButtons::Ok);
            return;
        }
        EXPECT_EQ(one.buttons, MsgButtons::YesNo);
        EXPECT_EQ(one.defaultButton, Answer::No);
    }

    // The folders and files as a case finds them: the shared folder open to every login, the
    // open file in it the planter's; the saver's private folder and data folder its own.
    void prepare(const LinkCase& c)
    {
        for (const std::string& folder : {shared, privateFolder, saverData}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            Own(folder, saver.uid);
        }
        fs::permissions(shared, fs::perms::all);
        fs::permissions(privateFolder, fs::perms::owner_all);
        CertificatesFile(privateFile, "Prywatny");
        Own(privateFile, saver.uid);
        ASSERT_EQ(::lchown(privateFile.c_str(), saver.uid, kOfficeGroup), 0);
        fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
        const bool throughLink = c.command == Command::Save && c.plant == Plant::Nothing;
        const std::string opened = throughLink ? aside : openedName;
        CertificatesFile(opened, "Wspólny");
        Own(opened, planter.uid);
        fs::permissions(opened, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                    ~fs::perms::others_exec);
        if (throughLink)
            fs::create_symlink(aside, openedName);
        fs::permissions(folders.root(), fs::perms::all);
    }

    // One case: the saver run to the end of its command, the planter acting when the case says.
    void run(int index)
    {
        const LinkCase& c = kCases[index];
        prepare(c);
        const std::string privateBytes = ReadFile(privateFile);
        const std::string openedBytes = ReadFile(fs::exists(aside) ? aside : openedName);
        const auto planted = [&] {
            EXPECT_EQ(RunRoleInBoundedProcess(folders.root(), "planter " + std::to_string(index),
                                              kPlanterSeconds, planter),
                      "");
        };
        {
            ProgramUnderTest program(folders, std::to_string(index), Traced::Yes, saver);
            ASSERT_TRUE(program.ready());
            if (c.when == When::BeforeTheCommand)
                planted();
            bool done = c.when == When::BeforeTheCommand;
            // A save checks the name last once it holds the file; the export holds nothing.
            bool checked = c.command == Command::Export;
            const TracedRun ran = program.runTraced([&](const ChangingCall& call, int) {
                const bool ofHold = FileNameOf(call.path).starts_with(kSaveHoldPrefix);
                checked = checked || ofHold;
                if (!done && checked && !ofHold && call.path.starts_with(folders.root() + "/")) {
                    done = true;
                    planted();
                }
                return AtCall::GoOn;
            });
            EXPECT_EQ(ran.exitCode, 0) << "the saver's checks failed: see its output";
            EXPECT_TRUE(done);
        }
        const std::string name = nameOf(c);
        EXPECT_TRUE(ReadFile(privateFile) == privateBytes)
            << "the saver's private file was written";
        switch (c.plant) {
        case Plant::Swap:
            EXPECT_TRUE(ReadFile(aside) == openedBytes) << "the file moved aside was written";
            // Asked, nothing is written; swapped after the check, the link itself is replaced
            // by a new file of the saver's, which takes nothing of the linked file's mode or
            // group.
            EXPECT_EQ(fs::is_symlink(name), c.told != Told::Nothing);
            if (c.told == Told::Nothing) {
                struct stat made {};
                ASSERT_EQ(::lstat(name.c_str(), &made), 0);
                EXPECT_EQ(made.st_mode & 07777, NewFileMode() | S_IRUSR | S_IWUSR);
                EXPECT_EQ(made.st_gid, saver.gid);
            }
            break;
        case Plant::Link:
            EXPECT_TRUE(fs::is_symlink(name));
            break;
        case Plant::OwnFile:
            EXPECT_TRUE(ReadFile(name) == othersBytes) << "the other login's file was written";
            break;
        case Plant::Nothing:
            EXPECT_TRUE(fs::is_symlink(name));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aside)));
            break;
        }
    }

    Login saver = SystemLogin("nobody", {kOfficeGroup});
    Login planter = SystemLogin("daemon");
    std::string shared = folders.root() + "/wspolny";
    std::string openedName = shared + "/klasa 4b.sqvlm";
    std::string aside = shared + "/klasa 4b odlozona.sqvlm";
    std::string privateFolder = folders.root() + "/prywatny";
    std::string privateFile = privateFolder + "/moja klasa.sqvlm";
    std::string saverData = folders.root() + "/dane zapisujacego";
    std::string othersBytes = "plik innego użytkownika";
};

}  // namespace

TEST_F(PlantedLink, ASaveWritesOnlyTheFileTheNameLedTo)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    if (::geteuid() != 0)
        GTEST_SKIP() << "the two logins are played by a superuser's test";
    for (int i = 0; i < int(std::size(kCases)); ++i) {
        SCOPED_TRACE(kCases[i].what);
        run(i);
    }
}
