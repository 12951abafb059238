// Two logins press "Zapisz" on one certificates file in their office group's shared folder at
// the same moment, many times over. Each program opened the file and added a pupil of its own;
// both are stopped right before the command and let go together. Never do both saves land
// unasked: the one that comes second waits for the first and is then asked whether to replace
// the file that changed on disk, or is told that the other login is saving it. The file then
// holds exactly the save that landed last, and nothing is left beside it.
#include "tests/main/WorkflowTestSupport.h"

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "main/Glowna.h"
#include "store/Folders.h"
#include "tests/kill/KillHarness.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTries = 50;
// Pupils in the file: enough that a save takes a while, so that the two meet.
constexpr int kPupils = 300;
constexpr const char* kLogins[] = {"daemon", "nobody"};

// How a program's "Zapisz" ended: its exit code.
enum Outcome : int {
    kLandedUnasked = 10,
    kAskedAndLanded = 11,
    kAskedAndKept = 12,
    kTold = 13,
};

std::string SurnameOf(const std::string& login)
{
    return login == "daemon" ? "Dworak" : "Nowak";
}

std::string OtherLogin(const std::string& login)
{
    return login == "daemon" ? "nobody" : "daemon";
}

// What the second save is told while the other login's save holds the file.
std::string ToldText(const std::string& file, const std::string& otherLogin)
{
    return "Plik\n" + file + "\nzapisuje w tej chwili użytkownik " + otherLogin +
           ".\n\nTwój zapis nie został wykonany. Nic nie przepadło: wszystkie zmiany pozostają "
           "w programie. Zapisz je w innym miejscu poleceniem \"Zapisz jako\", na przykład w "
           "swoim folderze domowym.\n\nMożesz też spróbować zapisać plik ponownie za chwilę. "
           "Jeśli tamten zapis zmieni plik, program pokaże, co się w nim zmieniło, i zapyta, czy "
           "go zastąpić.";
}

class SaveRace : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) { playSaver(role); });
    }

    // A login's program: "<login> Tak" or "<login> Nie", its answer to the question whether
    // to replace a file changed on disk. It opens the shared file, adds its pupil and waits;
    // let go, it saves, and ends with the Outcome.
    void playSaver(const std::string& role)
    {
        const std::string login = role.substr(0, role.find(' '));
        const bool replace = role.ends_with(" Tak");
        SetDataFolderOverride(dataFolderOf(login));
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        open(file);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        storeStudent({QString::fromStdString(SurnameOf(login)), "Jan",
                      login == "daemon" ? "55555555555" : "66666666666"});
        window().openSet().setModified(true);
        dialogs.clearRequests();
        dialogs.answerMessage(replace ? Answer::Yes : Answer::No);
        ReadyForTheCommand();
        const bool saved = window().Zapisz1Click();
        EndProgram(outcome(saved, replace, OtherLogin(login)));
    }

    int outcome(bool saved, bool replace, const std::string& otherLogin)
    {
        const std::vector<DialogRequest> shown = messages();
        if (shown.empty() && saved)
            return kLandedUnasked;
        if (shown.size() != 1) {
            ADD_FAILURE() << shown.size() << " messages, saved " << saved;
            return 0;
        }
        const DialogRequest& m = shown[0];
        if (m.text.startsWith(QString::fromStdString("Plik\n" + file + "\nzmienił się na dysku"))) {
            EXPECT_EQ(m.caption, "Zapisz");
            EXPECT_EQ(m.defaultButton, Answer::No);
            EXPECT_EQ(saved, replace);
            return saved ? kAskedAndLanded : kAskedAndKept;
        }
        EXPECT_EQ(m.text.toStdString(), ToldText(file, otherLogin));
        EXPECT_EQ(m.caption, "Zapisz");
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_FALSE(saved);
        return kTold;
    }

    std::string dataFolderOf(const std::string& login) const
    {
        return folders.root() + "/dane " + login;
    }

    // The shared file, written by neither login: kPupils pupils, the office group's, 0664.
    void makeSharedFile()
    {
        fs::create_directories(shared);
        ASSERT_EQ(::chown(shared.c_str(), 0, kOfficeGroup), 0);
        fs::permissions(shared, fs::perms(02775));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string sql = "begin;";
        for (int n = 1; n <= kPupils; ++n)
            sql += StudentSql(n);
        sql += "commit;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_EQ(::chown(file.c_str(), 0, kOfficeGroup), 0);
        fs::permissions(file, fs::perms(0664));
        fileBytes = ReadFile(file);
        std::string problem;
        opened = StudentsRead(file, problem);
        ASSERT_EQ(problem, "");
    }

    void restoreSharedFile()
    {
        for (const auto& entry : fs::directory_iterator(shared))
            fs::remove_all(entry.path());
        std::ofstream(file, std::ios::binary) << fileBytes;
        ASSERT_EQ(::chown(file.c_str(), 0, kOfficeGroup), 0);
        fs::permissions(file, fs::perms(0664));
    }

    // The pupils the file holds after one save that added `login`'s pupil.
    std::set<std::string> savedBy(const std::string& login) const
    {
        std::set<std::string> pupils = opened;
        pupils.insert(SurnameOf(login));
        return pupils;
    }

    std::string shared = folders.root() + "/wspólne";
    std::string file = shared + "/klasa 4b.sqvlm";
    std::string fileBytes;
    std::set<std::string> opened;
};

}  // namespace

TEST_F(SaveRace, TwoLoginsSavingOneFileAtOnceNeverBothLandUnasked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the two logins are played by a superuser's test";
    std::map<std::string, Login> users;
    for (const char* login : kLogins)
        users.emplace(login, SystemLogin(login, {kOfficeGroup}));
    const UmaskSet umask(002);
    fs::permissions(folders.root(), fs::perms::all);
    for (const auto& [login, user] : users) {
        fs::create_directories(dataFolderOf(login));
        ASSERT_EQ(::chown(dataFolderOf(login).c_str(), user.uid, user.gid), 0);
    }
    makeSharedFile();
    ASSERT_FALSE(HasFatalFailure());

    int asked = 0, told = 0;
    std::map<std::string, int> first;
    for (int attempt = 1; attempt <= kTries && !HasFatalFailure(); ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt));
        restoreSharedFile();
        // Half the tries answer "Tak" to the question, half "Nie".
        const std::string answer = attempt % 2 ? " Tak" : " Nie";
        std::map<std::string, std::unique_ptr<ProgramUnderTest>> programs;
        for (const auto& [login, user] : users)
            programs[login] =
                std::make_unique<ProgramUnderTest>(folders, login + answer, Traced::No, user);
        for (const auto& [login, program] : programs)
            ASSERT_TRUE(program->ready()) << login;
        for (const auto& [login, program] : programs)
            program->goOn();
        std::map<std::string, int> ended;
        for (const auto& [login, program] : programs)
            ended[login] = program->exitCode();

        const std::string codes = "daemon " + std::to_string(ended["daemon"]) + ", nobody " +
                                  std::to_string(ended["nobody"]);
        std::string landed, second;
        for (const auto& [login, code] : ended)
            if (code == kLandedUnasked) {
                ASSERT_TRUE(landed.empty()) << "both saves landed unasked (" << codes << ")";
                landed = login;
            } else {
                second = login;
            }
        ASSERT_FALSE(landed.empty() || second.empty()) << codes;
        const int secondEnded = ended[second];
        ASSERT_TRUE(secondEnded == kAskedAndLanded || secondEnded == kAskedAndKept ||
                    secondEnded == kTold)
            << codes;
        ++first[landed];
        asked += secondEnded != kTold;
        told += secondEnded == kTold;
        std::string problem;
        EXPECT_EQ(StudentsRead(file, problem),
                  savedBy(secondEnded == kAskedAndLanded ? second : landed))
            << codes;
        EXPECT_EQ(problem, "");
        EXPECT_EQ(Listing(shared),
                  "klasa 4b.sqvlm (" + std::to_string(fs::file_size(file)) + " B) ");
    }
    std::cout << "two logins saving one file at once: " << kTries << " tries, the second asked "
              << asked << ", told " << told << "; landed first: daemon " << first["daemon"]
              << ", nobody " << first["nobody"] << std::endl;
    RecordProperty("tries", kTries);
    RecordProperty("asked", asked);
    RecordProperty("told", told);
    EXPECT_EQ(asked + told, kTries);
}
