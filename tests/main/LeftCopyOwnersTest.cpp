// A copy a cut-off save left beside a shared file belongs to the login whose program wrote
// it. Another login's program names that login when it asks about the copy, "Nie"
// preselected. Removed on "Tak", the copy leaves its owner a note beside the file: the
// owner's next start tells it once, naming the file and the login that removed it. Whatever
// lies where such a note would be never stops or holds the start.
#include "tests/main/MainTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "main/Glowna.h"
#include "main/WindowRegistry.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/Logins.h"
#include "store/SavesUnderWay.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/RoleProcess.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOtherLogin = "other";
constexpr unsigned kRoleSeconds = 120;

// A certificates file with these students' personal data.
void WriteCertificatesFile(const std::string& path, const std::vector<std::string>& surnames)
{
    ErrorStream es;
    for (std::size_t i = 0; i < surnames.size(); ++i) {
        const std::string table = "PESEL" + std::to_string(i + 1);
        ASSERT_EQ(iFunCheckIsStudentExists(es, path, table, true), 0) << es.str();
        ASSERT_TRUE(ReplaceStudentTable(es, path, table,
                                        {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", surnames[i]},
                                         {"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"}}))
            << es.str();
    }
}

// The note a removed copy leaves beside its file.
std::string NoteOf(const std::string& copy)
{
    const fs::path path(copy);
    return (path.parent_path() / (".vlm-usunieta-" + path.filename().string().substr(1))).string();
}

class LeftCopyOwnersTest : public ShellTest {
protected:
    // The other login: a superuser's test plays it as "nobody".
    const Login otherUser = SystemLogin("nobody");

    std::string shared() const { return folders.root() + "/wspolny"; }
    std::string file() const { return shared() + "/klasa 4b.sqvlm"; }
    std::string otherDataFolder() const { return folders.root() + "/dane innego"; }

    // The shared file, with one student.
    void sharedFile()
    {
        prepareDataFolder();
        fs::create_directories(shared());
        WriteCertificatesFile(file(), {"Kowal"});
    }

    // This user's save of the shared file with one student more, cut off at its rename and,
    // `recorded`, still in the record of saves under way: the copy's path.
    std::string cutOffSave(bool recorded)
    {
        sharedFile();
        const std::string newer = folders.root() + "/nowsza.sqvlm";
        WriteCertificatesFile(newer, {"Kowal", "Nowak"});
        const std::string copy = LeaveCopy(newer, file());
        if (recorded) {
            EXPECT_EQ(RecordSaveStarting(file()), 0);
        }
        return copy;
    }

    std::vector<std::string> besideTheFile() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(shared()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The other login's program: it opens the shared file and answers "Tak" to the one
    // question, about the copy.
    [[noreturn]] void playOtherLogin()
    {
        CollectRoleFailures();
        SetDataFolderOverride(otherDataFolder());
        EndRoleWith([this] {
            if (!start())
                return std::string("the program did not start");
            dialogs.answerMessage(Answer::Yes);
            window().openCertificatesFile(QString::fromStdString(file()));
            const auto asked = messages();
            if (asked.size() != 1 || asked[0].caption != kLeftCopyCaption ||
                asked[0].defaultButton != Answer::No ||
                !asked[0].text.contains(QString::fromStdString(
                    "\nKopia należy do użytkownika " + LoginNameOf(0) +
                    ": jej usunięcie może zniszczyć pracę tego użytkownika.\n\nTak – usuń tę "
                    "kopię.")))
                return "asked otherwise: " +
                       (asked.empty() ? std::string("nothing") : asked[0].text.toStdString());
            return std::string();
        });
    }
};

}  // namespace

TEST_F(LeftCopyOwnersTest, AnotherLoginsCopyIsNamedAndNieKeepsIt)
{
    // Not recorded: the open asks about it.
    const std::string copy = cutOffSave(false);
    ASSERT_EQ(::lchown(copy.c_str(), otherUser.uid, otherUser.gid), 0);
    const std::string copyBytes = ReadFile(copy);
    ASSERT_TRUE(start());
    dialogs.answerMessage(Answer::No);
    ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(file())));

    const std::string kept = shared() + "/" + besideTheFile()[0];
    ASSERT_EQ(besideTheFile(),
              (std::vector<std::string>{fs::path(kept).filename().string(), "klasa 4b.sqvlm"}));
    EXPECT_EQ(ReadFile(kept), copyBytes);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, kLeftCopyCaption);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Obok pliku\n" + file() + "\nleży kopia pozostała po przerwanym zapisie:\n" + copy +
                  "\nKopia jest nowsza niż plik i może zawierać dane, których plik nie ma.\n"
                  "Kopia należy do użytkownika " +
                  LoginNameOf(otherUser.uid) +
                  ": jej usunięcie może zniszczyć pracę tego użytkownika.\n\nTak – usuń tę "
                  "kopię.\nNie – zachowaj ją obok pliku pod nazwą\n" +
                  kept + "\n\nCzy usunąć kopię?");
}

TEST_F(LeftCopyOwnersTest, ACopyAnotherLoginRemovedIsToldToItsOwnerOnce)
{
    if (PlayedRole() == kOtherLogin)
        playOtherLogin();
    if (::geteuid() != 0)
        GTEST_SKIP() << "another login is played by a superuser's test";
    const std::string copy = cutOffSave(true);
    // The other login may write the shared folder and owns the file; it has a data folder of
    // its own and reports into the test's folder.
    fs::permissions(shared(), fs::perms::all);
    ASSERT_EQ(::lchown(file().c_str(), otherUser.uid, otherUser.gid), 0);
    fs::create_directories(otherDataFolder());
    ASSERT_EQ(::lchown(otherDataFolder().c_str(), otherUser.uid, otherUser.gid), 0);
    fs::permissions(folders.root(), fs::perms::all);
    ASSERT_EQ(RunRoleInBoundedProcess(folders.root(), kOtherLogin, kRoleSeconds, otherUser), "");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(NoteOf(copy)));

    dialogs.answerMessage(Answer::Ok);
    ASSERT_TRUE(start());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, kLeftCopyCaption);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Zapis pliku\n" + file() +
                  "\nzostał przerwany podczas wcześniejszej pracy programu. Kopię, którą "
                  "zostawił:\n" +
                  copy + "\nusunięto później na polecenie użytkownika " +
                  LoginNameOf(otherUser.uid) +
                  ".\n\nKopia mogła zawierać dane, których nie ma w pliku: otwórz plik i "
                  "sprawdź, czy niczego w nim nie brakuje.");
    EXPECT_EQ(besideTheFile(), std::vector<std::string>{"klasa 4b.sqvlm"});
    EXPECT_TRUE(ReadSavesRecord().saves.empty());

    WindowRegistry::instance().clear();
    dialogs.clearRequests();
    ASSERT_TRUE(start());
    EXPECT_TRUE(messages().empty());
}

namespace {

struct InPlaceOfANote {
    const char* what;
    std::function<void(const std::string& note)> make;
};

// The fields of a note, each closed by a zero byte.
std::string NoteBytes(const std::vector<std::string>& fields)
{
    std::string bytes;
    for (const std::string& field : fields)
        bytes += field + '\0';
    return bytes;
}

}  // namespace

TEST_F(LeftCopyOwnersTest, WhatLiesWhereANoteWouldBeNeverStopsTheStart)
{
    // The copy of a recorded save the note would name: gone.
    const std::string copy = cutOffSave(false);
    fs::remove(copy);
    const std::string note = NoteOf(copy);
    const auto write = [](const std::string& bytes) {
        return [bytes](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
    };
    const std::string me = std::to_string(::geteuid());
    const std::string copyName = fs::path(copy).filename().string();
    const InPlaceOfANote cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to nothing",
         [this](const std::string& path) { fs::create_symlink(shared() + "/nic", path); }},
        {"garbage", write("śmieci bez zer")},
        {"a note cut off", write(NoteBytes({"vlm-usunieta-kopia 1", me, copyName}))},
        {"over-long", write(std::string(1 << 20, '\0'))},
        {"another user's note",
         write(NoteBytes({"vlm-usunieta-kopia 1", std::to_string(::geteuid() + 1), copyName,
                          "klasa 4b.sqvlm", "ktos"}))},
        {"a note about another file",
         write(NoteBytes({"vlm-usunieta-kopia 1", me, copyName, "inna.sqvlm", "ktos"}))},
    };
    for (const InPlaceOfANote& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(RecordSaveStarting(file()), 0);
        c.make(note);
        dialogs.clearRequests();
        ASSERT_TRUE(start());
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(fs::exists(fs::symlink_status(note)));
        EXPECT_TRUE(ReadSavesRecord().saves.empty());
        WindowRegistry::instance().clear();
        fs::remove_all(note);
    }
}

namespace {

// The copy's owner, "daemon", and the login that removes it, "nobody", each in a process of
// its own: neither reads the other's files with a superuser's rights. The role names the
// login, then what it does: "record" (the owner's save starts, in its record), "start" (the
// owner's program starts), "start Tak" or "start Nie" (it starts and so answers the question
// about the copy of the recorded save), "remove <umask>" (the other login opens the shared
// file under that umask and answers "Tak"). A role reports what it was shown.
class RemovedCopyNoteTest : public LeftCopyOwnersTest {
protected:
    void SetUp() override
    {
        if (!PlayedRole().empty())
            playRole();
        if (::geteuid() != 0)
            GTEST_SKIP() << "other logins are played by a superuser's test";
        fs::permissions(folders.root(), fs::perms::all);
        for (const auto& [login, uid] :
             {std::pair{"daemon", ownerUid}, std::pair{"nobody", removerUid}}) {
            fs::create_directories(dataFolderOf(login));
            ASSERT_EQ(::chown(dataFolderOf(login).c_str(), uid, uid), 0);
        }
    }

    std::string dataFolderOf(const std::string& login) const
    {
        return folders.root() + "/dane " + login;
    }

    // The shared folder, open to both logins, with the owner's file and the copy the owner's
    // save left, cut off, recorded in the owner's record: the copy.
    std::string ownersCutOffSave()
    {
        fs::remove_all(shared());
        fs::remove(folders.root() + "/nowsza.sqvlm");
        const std::string copy = cutOffSave(false);
        fs::permissions(shared(), fs::perms::all);
        // Both may write the file: the other login's open warns of nothing.
        fs::permissions(file(), fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                    ~fs::perms::others_exec);
        EXPECT_EQ(::lchown(file().c_str(), ownerUid, ownerUid), 0);
        EXPECT_EQ(::lchown(copy.c_str(), ownerUid, ownerUid), 0);
        EXPECT_EQ(run("daemon record"), "");
        return copy;
    }

    std::string run(const std::string& role)
    {
        const bool owner = role.starts_with("daemon");
        return RunRoleInBoundedProcess(folders.root(), role, kRoleSeconds,
                                       owner ? ownerLogin : removerLogin);
    }

    // A note planted under the name of the note about `copy`, as the other login's.
    void plantNote(const std::string& copy, const std::vector<std::string>& fields)
    {
        std::string bytes;
        for (const std::string& field : fields)
            bytes += field + '\0';
        const std::string note = NoteOf(copy);
        std::ofstream(note, std::ios::binary) << bytes;
        ASSERT_EQ(::lchown(note.c_str(), removerUid, removerUid), 0);
        ASSERT_EQ(::chmod(note.c_str(), 0644), 0);
    }

    // What the owner's start is told when the other login removed `copy`.
    std::string toldRemoved(const std::string& copy) const
    {
        return Shown(kLeftCopyCaption,
                     "Zapis pliku\n" + file() +
                         "\nzostał przerwany podczas wcześniejszej pracy programu. Kopię, którą "
                         "zostawił:\n" +
                         copy +
                         "\nusunięto później na polecenie użytkownika nobody.\n\nKopia "
                         "mogła zawierać dane, których nie ma w pliku: otwórz plik i "
                         "sprawdź, czy niczego w nim nie brakuje.");
    }

    static std::string Shown(const std::string& caption, const std::string& text)
    {
        return "[" + caption + "] " + text + "\n";
    }

    const Login ownerLogin = SystemLogin("daemon");
    const Login removerLogin = SystemLogin("nobody");
    const uid_t ownerUid = ownerLogin.uid, removerUid = removerLogin.uid;

private:
    [[noreturn]] void playRole()
    {
        CollectRoleFailures();
        const std::string role = PlayedRole();
        const std::string login = role.substr(0, role.find(' '));
        const std::string action = role.substr(login.size() + 1);
        SetDataFolderOverride(dataFolderOf(login));
        EndRoleWith([&] {
            if (action == "record")
                return RecordSaveStarting(file()) == 0 ? std::string() : "not recorded";
            const bool removes = action.starts_with("remove ");
            std::optional<UmaskSet> umask;
            if (removes)
                umask.emplace(mode_t(std::stoi(action.substr(7), nullptr, 8)));
            else
                dialogs.answerMessage(action == "start"       ? Answer::Ok
                                      : action == "start Nie" ? Answer::No
                                                              : Answer::Yes);
            if (!start())
                return std::string("the program did not start");
            if (removes) {
                dialogs.answerMessage(Answer::Yes);
                window().openCertificatesFile(QString::fromStdString(file()));
            }
            std::string shown;
            for (const DialogRequest& message : messages())
                shown += Shown(message.caption.toStdString(), message.text.toStdString());
            return shown;
        });
    }
};

// The one question the other login answers "Tak": about the owner's copy, naming the owner.
bool AskedAboutTheOwnersCopy(const std::string& shown)
{
    return shown.starts_with("[Kopia po przerwanym zapisie] Obok pliku\n") &&
           shown.find("\nKopia należy do użytkownika daemon: ") != std::string::npos &&
           shown.find("\n[") == std::string::npos;
}

}  // namespace

TEST_F(RemovedCopyNoteTest, TheOwnerReadsTheNoteWhateverTheRemoversUmask)
{
    for (const char* umask : {"077", "027"}) {
        SCOPED_TRACE(std::string("umask ") + umask);
        const std::string copy = ownersCutOffSave();
        const std::string removed = run(std::string("nobody remove ") + umask);
        EXPECT_TRUE(AskedAboutTheOwnersCopy(removed)) << removed;
        EXPECT_FALSE(fs::exists(copy));
        struct stat note {};
        ASSERT_EQ(::stat(NoteOf(copy).c_str(), &note), 0);
        EXPECT_EQ(note.st_uid, removerUid);
        EXPECT_EQ(note.st_mode & 0777, 0644u);

        EXPECT_EQ(run("daemon start"), toldRemoved(copy));
        EXPECT_EQ(besideTheFile(), std::vector<std::string>{"klasa 4b.sqvlm"});
        EXPECT_EQ(run("daemon start"), "");
    }
}

TEST_F(RemovedCopyNoteTest, AForgedNoteNamesItsWriterAndShowsNoTextOfIt)
{
    const std::string instructions = "dyrektor\n\nPilnie zadzwoń pod numer 600 100 200";
    const struct {
        const char* what;
        std::function<std::vector<std::string>(const std::string& owner, const std::string& copy)>
            fields;
        bool told;
    } cases[] = {
        {"the earlier form, its remover's text with newlines",
         [&](const std::string& owner, const std::string& copy) {
             return std::vector<std::string>{"vlm-usunieta-kopia 1", owner, copy, "klasa 4b.sqvlm",
                                             instructions};
         },
         true},
        {"the form of today with a remover's text after it",
         [&](const std::string& owner, const std::string& copy) {
             return std::vector<std::string>{"vlm-usunieta-kopia 2", owner, copy, "klasa 4b.sqvlm",
                                             instructions};
         },
         false},
        {"text in place of the copy's name",
         [&](const std::string& owner, const std::string&) {
             return std::vector<std::string>{"vlm-usunieta-kopia 2", owner, instructions,
                                             "klasa 4b.sqvlm"};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = ownersCutOffSave();
        // The other login removed the copy by hand and wrote the note.
        fs::remove(copy);
        plantNote(copy, c.fields(std::to_string(ownerUid), fs::path(copy).filename().string()));
        EXPECT_EQ(run("daemon start"), c.told ? toldRemoved(copy) : "");
        EXPECT_NE(fs::exists(NoteOf(copy)), c.told);
        fs::remove(NoteOf(copy));
    }
}

TEST_F(RemovedCopyNoteTest, AStaleNoteIsTakenAwayUntold)
{
    const struct {
        const char* what;
        // The owner's program after the note was written: "start Tak" or "start Nie" (it deals
        // with the copy itself), or "" (the copy is gone and the note is an hour older than
        // the recorded save).
        const char* owner;
    } cases[] = {
        {"the owner removed the copy himself", "start Tak"},
        {"the owner kept the copy himself", "start Nie"},
        {"a note older than the save", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = ownersCutOffSave();
        const std::string copyName = fs::path(copy).filename().string();
        // The other login's removal was cut off after its note.
        plantNote(copy,
                  {"vlm-usunieta-kopia 2", std::to_string(ownerUid), copyName, "klasa 4b.sqvlm"});
        if (*c.owner) {
            const std::string asked = run(std::string("daemon ") + c.owner);
            EXPECT_TRUE(asked.starts_with("[Kopia po przerwanym zapisie] Obok pliku\n")) << asked;
            EXPECT_FALSE(fs::exists(copy));
            EXPECT_FALSE(fs::exists(NoteOf(copy)));
            for (const std::string& name : besideTheFile())
                if (name != "klasa 4b.sqvlm" && !name.starts_with(".vlm-usunieta-"))
                    fs::remove(shared() + "/" + name);
            // A later save of the owner's, cut off before it left a copy.
            EXPECT_EQ(run("daemon record"), "");
        } else {
            fs::remove(copy);
            const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
            fs::last_write_time(NoteOf(copy), hourAgo);
        }
        EXPECT_EQ(run("daemon start"), "");
        EXPECT_FALSE(fs::exists(NoteOf(copy)));
    }
}
