// Two logins press "Zapisz" on one certificates file in their office group's shared folder at
// the same moment, many times over. Each program opened the file and added a pupil of its own;
// both are stopped right before the command and let go together. Never do both saves land
// unasked: the one that comes second waits for the first and is then asked whether to replace
// the file that changed on disk, or is told that the other login is saving it. The file then
// holds exactly the save that landed last, and nothing is left beside it.
//
// The same logins, one at a time: a hold file only its owner may open holds the file; in a
// folder with the sticky bit, a hold file a third login left names not that login but the one
// whose save holds it; and a question waiting on one login's screen holds no other's save.
#include "tests/main/WorkflowTestSupport.h"

#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <functional>
#include <optional>

#include "main/Glowna.h"
#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/FileCopy.h"
#include "store/SaveHold.h"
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
    // A program whose first question waited on the screen: this plus the questions it asked,
    // when it saved.
    kSavedAfterQuestions = 20,
};

std::string SurnameOf(const std::string& login)
{
    return login == "daemon" ? "Dworak" : "Nowak";
}

std::string OtherLogin(const std::string& login)
{
    return login == "daemon" ? "nobody" : "daemon";
}

// What a save is told while another save holds the file: `holder` is the login saving, ""
// when that cannot be known.
std::string ToldText(const std::string& file, const std::string& holder)
{
    return "Plik\n" + file + "\nzapisuje w tej chwili " +
           (holder.empty() ? std::string("inny użytkownik albo ten program uruchomiony w innym "
                                         "oknie lub na innym komputerze")
                           : "użytkownik " + holder) +
           ".\n\nTwój zapis nie został wykonany. Nic nie przepadło: wszystkie zmiany pozostają "
           "w programie. Zapisz je w innym miejscu poleceniem \"Zapisz jako\", na przykład w "
           "swoim folderze domowym.\n\nMożesz też spróbować zapisać plik ponownie za chwilę. "
           "Jeśli tamten zapis zmieni plik, program pokaże, co się w nim zmieniło, i zapyta, czy "
           "go zastąpić.";
}

// Answers "Tak" to every question, and keeps it; the first waits on the screen: the program
// stops there until the test lets it go on.
class FirstQuestionWaits : public DefaultAnswers {
protected:
    Answer askMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                      Answer defaultButton) override
    {
        DefaultAnswers::askMessage(text, caption, icon, buttons, defaultButton);
        if (asked().size() == 1)
            ReadyForTheCommand();
        return Answer::Yes;
    }
};

class SaveRace : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) { playSaver(role); });
    }

    // A login's program, "<login> <what>". "Tak" or "Nie": its answer to the question whether
    // to replace a file changed on disk; it opens the shared file, adds its pupil and waits;
    // let go, it saves, and ends with the Outcome. "Tak ?": the same, told that the file is
    // being saved by a login it cannot know. "trzyma": holds the file as a save does, and
    // waits. "czeka": as "Tak", but its first question waits on the screen.
    void playSaver(const std::string& role)
    {
        const std::string login = role.substr(0, role.find(' '));
        const std::string what = role.substr(login.size() + 1);
        if (what == "trzyma") {
            const SaveHold hold(KeptFolder::Open(FolderOf(file)), file);
            EXPECT_FALSE(hold.heldByAnother());
            ReadyForTheCommand();
            EndProgram(0);
        }
        SetDataFolderOverride(dataFolderOf(login));
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        if (what == "odmowa")
            return playRefused(login);
        open(file);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        storeStudent({QString::fromStdString(SurnameOf(login)), "Jan",
                      login == "daemon" ? "55555555555" : "66666666666"});
        window().openSet().setModified(true);
        dialogs.clearRequests();
        if (what == "czeka")
            return playWaitingQuestion();
        const bool replace = what.starts_with("Tak");
        dialogs.answerMessage(replace ? Answer::Yes : Answer::No);
        if (!replace)
            dialogs.answerMessage(Answer::Ok);
        ReadyForTheCommand();
        const bool saved = window().Zapisz1Click();
        EndProgram(outcome(saved, replace, what.ends_with(" ?") ? "" : OtherLogin(login)));
    }

    // "Zapisz" asks whether to replace the file changed on disk, and the question waits; once
    // answered, the program is asked again about each change that landed meanwhile.
    void playWaitingQuestion()
    {
        FirstQuestionWaits person;
        ReadyForTheCommand();
        const bool saved = window().Zapisz1Click();
        for (const DialogRequest& m : person.asked()) {
            EXPECT_TRUE(m.text.startsWith(
                QString::fromStdString("Plik\n" + file + "\nzmienił się na dysku")))
                << m.text.toStdString();
            EXPECT_EQ(m.defaultButton, Answer::No);
        }
        EXPECT_TRUE(saved);
        EndProgram(kSavedAfterQuestions + int(person.asked().size()));
    }

    // In a folder with the sticky bit, a file of another login that this one may not write:
    // the open warns, and "Zapisz" warns again and is refused, each saying why, that nothing is
    // lost and the way out. Ends with kTold.
    void playRefused(const std::string& login)
    {
        const std::string owner = OtherLogin(login);
        const std::string why = "\n\nFolder\n" + shared + "\npozwala zastąpić plik\n" + file +
                                "\ntylko jego właścicielowi, użytkownikowi " + owner +
                                ", a użytkownik " + login +
                                " nie ma prawa zapisu w tym pliku, więc program nie może "
                                "zapisać w nim zmian.";
        const std::string place = why + " Zapisz dane w innym miejscu poleceniem \"Zapisz "
                                        "jako\", na przykład w swoim folderze domowym.";
        ASSERT_EQ(messages().size(), 0u);
        dialogs.answerOpenFile(QString::fromStdString(file)).answerMessage(Answer::Ok);
        window().OtworzPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(),
                  "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie będzie "
                  "możliwy.\nKod: " +
                      ErrorCodeText(EPERM) + place);
        EXPECT_EQ(messages()[0].caption, "Uwaga");
        storeStudent({"Nowak", "Jan", "66666666666"});
        window().openSet().setModified(true);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
        ReadyForTheCommand();
        EXPECT_FALSE(window().Zapisz1Click());
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0].text.toStdString(),
                  "Błąd podczas próby sprawdzenia atrybutów pliku\n" + file +
                      "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                      "możliwy.\nKod błędu: " +
                      ErrorCodeText(EPERM) + place);
        EXPECT_EQ(messages()[0].caption, "Atrybuty");
        EXPECT_EQ(messages()[1].text.toStdString(),
                  "Błąd kopiowania pliku z\n" + JoinPath(dataFolderOf(login), kWorkingCopyName) +
                      "\ndo:\n" + file + "\nKod błędu: " + ErrorCodeText(EACCES) +
                      "\n\nDane nie zostały zapisane." + why +
                      "\n\nNic nie przepadło: wszystkie zmiany pozostają w programie. Zapisz je "
                      "w innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim folderze "
                      "domowym.");
        EXPECT_EQ(messages()[1].caption, "Błąd");
        EXPECT_EQ(messages()[1].icon, MsgIcon::Error);
        EndProgram(kTold);
    }

    int outcome(bool saved, bool replace, const std::string& holder)
    {
        const std::vector<DialogRequest> shown = messages();
        if (shown.empty() && saved)
            return kLandedUnasked;
        // "Nie" to the question is told the way out.
        if (shown.empty() || shown.size() > 2) {
            ADD_FAILURE() << shown.size() << " messages, saved " << saved;
            return 0;
        }
        const DialogRequest& m = shown[0];
        if (m.text.startsWith(QString::fromStdString("Plik\n" + file + "\nzmienił się na dysku"))) {
            EXPECT_EQ(m.caption, "Zapisz");
            EXPECT_EQ(m.defaultButton, Answer::No);
            EXPECT_EQ(saved, replace);
            EXPECT_EQ(shown.size(), replace ? 1u : 2u);
            if (!replace && shown.size() == 2) {
                EXPECT_EQ(shown[1].text.toStdString(), NotSavedText(file));
            }
            return saved ? kAskedAndLanded : kAskedAndKept;
        }
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(m.text.toStdString(), ToldText(file, holder));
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
        StudentsFile(file, kPupils);
        if (HasFatalFailure())
            return;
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

    // The logins' data folders, and the shared file (makeSharedFile), under umask 002; the test
    // is skipped where no superuser can play the logins.
    void prepareLogins()
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the logins are played by a superuser's test";
        umask.emplace(002);
        for (const char* login : kLogins)
            users.emplace(login, SystemLogin(login, {kOfficeGroup}));
        fs::permissions(folders.root(), fs::perms::all);
        for (const auto& [login, user] : users) {
            fs::create_directories(dataFolderOf(login));
            ASSERT_EQ(::chown(dataFolderOf(login).c_str(), user.uid, user.gid), 0);
        }
        makeSharedFile();
    }

    // A program of `login` in `role`, ready for its command.
    std::unique_ptr<ProgramUnderTest> program(const std::string& login, const std::string& role)
    {
        auto started = std::make_unique<ProgramUnderTest>(folders, login + " " + role, Traced::No,
                                                          users[login]);
        EXPECT_TRUE(started->ready()) << login << " " << role;
        return started;
    }

    // prepareLogins, the shared folder with the sticky bit and the file daemon's.
    void prepareStickyFolder()
    {
        prepareLogins();
        if (IsSkipped() || HasFatalFailure())
            return;
        fs::permissions(shared, fs::perms(03775));
        ASSERT_EQ(::chown(file.c_str(), users["daemon"].uid, kOfficeGroup), 0);
    }

    // The logins save in turn, each in a program of its own: each save lands unasked, and
    // untold (the open included); the file then holds every login's pupil and has the owner
    // and mode `stays` gives.
    void saveInTurn(const std::function<void(const std::string& login, const struct stat&)>& stays)
    {
        std::set<std::string> pupils = opened;
        for (const char* login : {"nobody", "daemon", "nobody"}) {
            SCOPED_TRACE(login);
            EXPECT_EQ(program(login, "Tak")->runKilledAfter(std::nullopt).exitCode, kLandedUnasked);
            pupils.insert(SurnameOf(login));
            std::string problem;
            EXPECT_EQ(StudentsRead(file, problem), pupils);
            EXPECT_EQ(problem, "");
            struct stat info {};
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            EXPECT_EQ(info.st_gid, kOfficeGroup);
            stays(login, info);
            EXPECT_EQ(Listing(shared),
                      "klasa 4b.sqvlm (" + std::to_string(fs::file_size(file)) + " B) ");
        }
    }

    std::string shared = folders.root() + "/wspólne";
    std::string file = shared + "/klasa 4b.sqvlm";
    std::string fileBytes;
    std::set<std::string> opened;
    std::map<std::string, Login> users;
    std::optional<UmaskSet> umask;
};

}  // namespace

TEST_F(SaveRace, TwoLoginsSavingOneFileAtOnceNeverBothLandUnasked)
{
    prepareLogins();
    if (IsSkipped() || HasFatalFailure())
        return;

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

        const std::string codes = "daemon " + programs["daemon"]->howEnded() + ", nobody " +
                                  programs["nobody"]->howEnded();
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

// A hold file only its owner may open: what a program cut off between making it under a
// strict umask and giving it its mode left, or a file put there. It holds the file: the other
// login is told, by a login it cannot know, and writes nothing; the owner's save holds it and
// takes it away.
TEST_F(SaveRace, AHoldFileOnlyItsOwnerMayOpenHoldsTheFile)
{
    prepareLogins();
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::string hold = SaveHoldPath(file);
    std::ofstream(hold, std::ios::binary);
    ASSERT_EQ(::chown(hold.c_str(), users["daemon"].uid, users["daemon"].gid), 0);
    fs::permissions(hold, fs::perms::owner_read);

    EXPECT_EQ(program("nobody", "Tak ?")->runKilledAfter(std::nullopt).exitCode, kTold);
    EXPECT_TRUE(ReadFile(file) == fileBytes);
    EXPECT_TRUE(fs::exists(hold));

    EXPECT_EQ(program("daemon", "Tak")->runKilledAfter(std::nullopt).exitCode, kLandedUnasked);
    std::string problem;
    EXPECT_EQ(StudentsRead(file, problem), savedBy("daemon"));
    EXPECT_EQ(Listing(shared), "klasa 4b.sqvlm (" + std::to_string(fs::file_size(file)) + " B) ");
}

// In a folder with the sticky bit, where only its owner may remove a file, a hold file a
// killed program of a third login ("bin") left stays; "daemon" saves and holds it, and
// "nobody", saving meanwhile, is told that "daemon" saves the file: never the hold file's owner.
TEST_F(SaveRace, InAStickyFolderTheSaveHoldingIsNamedNotWhoLeftTheHoldFile)
{
    prepareLogins();
    if (IsSkipped() || HasFatalFailure())
        return;
    fs::permissions(shared, fs::perms(01777));
    const std::string hold = SaveHoldPath(file);
    std::ofstream(hold, std::ios::binary);
    const Login bin = SystemLogin("bin");
    ASSERT_EQ(::chown(hold.c_str(), bin.uid, bin.gid), 0);
    fs::permissions(hold, fs::perms(0444));

    const std::unique_ptr<ProgramUnderTest> holding = program("daemon", "trzyma");
    EXPECT_EQ(program("nobody", "Tak")->runKilledAfter(std::nullopt).exitCode, kTold);
    holding->goOn();
    EXPECT_EQ(holding->exitCode(), 0);
    EXPECT_TRUE(ReadFile(file) == fileBytes);
    struct stat left {};
    ASSERT_EQ(::lstat(hold.c_str(), &left), 0);
    EXPECT_EQ(left.st_uid, bin.uid);
}

// "daemon"'s "Zapisz" asks whether to replace the file that changed on disk since it opened
// it, and the question waits on its screen. "nobody" saves meanwhile, unasked and untold: a
// question holds no save. Answered, "daemon"'s save checks the file again under its hold and
// asks again about the change that landed meanwhile.
TEST_F(SaveRace, AQuestionWaitingOnAColleaguesScreenHoldsNoSave)
{
    prepareLogins();
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::unique_ptr<ProgramUnderTest> asking = program("daemon", "czeka");
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    const std::unique_ptr<ProgramUnderTest> saving = program("nobody", "Tak");

    asking->goOn();
    ASSERT_TRUE(asking->stoppedAgain()) << "no question waited";
    saving->goOn();
    EXPECT_EQ(saving->exitCode(), kLandedUnasked);
    std::string problem;
    EXPECT_EQ(StudentsRead(file, problem), savedBy("nobody"));
    asking->goOn();
    EXPECT_EQ(asking->exitCode(), kSavedAfterQuestions + 2);
    EXPECT_EQ(StudentsRead(file, problem), savedBy("daemon"));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Listing(shared), "klasa 4b.sqvlm (" + std::to_string(fs::file_size(file)) + " B) ");
}

// A group folder with the sticky bit, so that nobody removes others' files: only the owner of
// the school's file ("daemon") may replace it, and the other login writes it in place. Each
// save lands, and the file stays its owner's, with its mode and group.
TEST_F(SaveRace, InAStickyFolderEachLoginsSaveLandsAndTheFileStaysItsOwners)
{
    prepareStickyFolder();
    if (IsSkipped() || HasFatalFailure())
        return;
    saveInTurn([&](const std::string&, const struct stat& info) {
        EXPECT_EQ(info.st_uid, users["daemon"].uid);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
    });
}

// There a login that may neither replace the file nor write it is told why at the open and at
// "Zapisz", that nothing is lost and the way out, and nothing is written.
TEST_F(SaveRace, InAStickyFolderALoginThatMayNotWriteTheFileIsToldWhy)
{
    prepareStickyFolder();
    if (IsSkipped() || HasFatalFailure())
        return;
    fs::permissions(file, fs::perms(0644));

    EXPECT_EQ(program("nobody", "odmowa")->runKilledAfter(std::nullopt).exitCode, kTold);
    EXPECT_TRUE(ReadFile(file) == fileBytes);
    EXPECT_EQ(Listing(shared), "klasa 4b.sqvlm (" + std::to_string(fs::file_size(file)) + " B) ");
}

// Two logins with umask 022 share the group folder: the file is 0644 of whoever saved it last,
// so neither may change its mode, yet the folder takes each one's new file. No open and no save
// warns that the file may be read-only, and each save lands.
TEST_F(SaveRace, WithUmask022LoginsSavingInTurnAreNotWarned)
{
    prepareLogins();
    if (IsSkipped() || HasFatalFailure())
        return;
    umask.emplace(022);
    ASSERT_EQ(::chown(file.c_str(), users["daemon"].uid, kOfficeGroup), 0);
    fs::permissions(file, fs::perms(0644));
    saveInTurn([&](const std::string& login, const struct stat& info) {
        EXPECT_EQ(info.st_uid, users[login].uid);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
    });
}
