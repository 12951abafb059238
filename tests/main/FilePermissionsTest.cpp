// The permissions of the user's files: what a new file takes from the umask, what a replaced
// one keeps, and a file of a shared group folder that another login owns.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "main/Glowna.h"
#include "store/Folders.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/RoleProcess.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(WorkflowTest, NewFilesTakeTheUmaskAndAReplacedFileKeepsItsMode)
{
    addStudent({"Adamski", "Piotr", "111"});
    const struct {
        mode_t umask;
        mode_t created;
    } cases[] = {{077, 0600}, {027, 0640}};
    for (const auto& c : cases) {
        const std::string tag = std::to_string(c.umask);
        SCOPED_TRACE("umask 0" + tag);
        const UmaskSet umask(c.umask);
        const std::string file = folders.root() + "/szkola" + tag + ".sqvlm";
        dialogs.answerSaveFile(QString::fromStdString(file));
        window().Zapiszjako1Click();
        EXPECT_EQ(ModeOf(file), c.created);

        const std::string exported = folders.root() + "/kalibracja" + tag;
        dialogs.answerSaveFile(QString::fromStdString(exported));
        window().action("Eksportujustawieniakalibracji1")->trigger();
        EXPECT_EQ(ModeOf(exported + ".sqset"), c.created);

        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_EQ(ModeOf(file), 0664u);
        EXPECT_TRUE(messages().empty());
    }
}

// Logins that each play their part in a process of their own: the program runs there only,
// in the data folder `roleDataFolder` gives, and the superuser's test prepares and checks.
class PlayedLoginsTest : public WorkflowTest {
protected:
    void SetUp() override
    {
        if (PlayedRole().empty()) {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only the superuser can play other logins";
            return;
        }
        CollectRoleFailures();
        if (const std::string data = roleDataFolder(); !data.empty())
            SetDataFolderOverride(data);
        WorkflowTest::SetUp();
    }

    // The played login's data folder; "" for the test's own.
    virtual std::string roleDataFolder() const { return {}; }
};

// Two logins of an office group share a certificates file in the group's folder: the other
// one ("nobody") owns it, and only an owner may change a file's mode. The login of the test
// ("daemon", in the group) plays its part in a process of its own.
class SharedFileTest : public PlayedLoginsTest {
protected:
    std::string group() const { return folders.root() + "/grupa"; }
    std::string writable() const { return group() + "/szkola.sqvlm"; }
    std::string readOnly() const { return group() + "/archiwum.sqvlm"; }

    const Login login = SystemLogin("daemon", {kOfficeGroup});
    const Login owner = SystemLogin("nobody");
    static constexpr unsigned kRoleSeconds = 120;
};

TEST_F(SharedFileTest, AFileTheLoginMayWriteOpensAndSavesWithoutAWarning)
{
    if (PlayedRole().empty()) {
        // The login's own folders: the test's, where its process reports, and its data folder.
        for (const std::string& own : {folders.root(), folders.dataFolder()})
            ASSERT_EQ(::chown(own.c_str(), login.uid, login.gid), 0);
        fs::create_directory(group());
        ASSERT_EQ(::chown(group().c_str(), 0, kOfficeGroup), 0);
        ASSERT_EQ(::chmod(group().c_str(), 02775), 0);
        for (const std::string& file : {writable(), readOnly()}) {
            ErrorStream es;
            ASSERT_TRUE(WriteCertificatesCorpus(es, file)) << es.str();
            ASSERT_EQ(::chown(file.c_str(), owner.uid, kOfficeGroup), 0);
        }
        const QStringList before = studentsIn(writable());
        ASSERT_EQ(::chmod(writable().c_str(), 0664), 0);
        ASSERT_EQ(::chmod(readOnly().c_str(), 0644), 0);
        EXPECT_EQ(RunRoleInBoundedProcess(folders.root(), "login", kRoleSeconds, login), "");
        EXPECT_EQ(studentsIn(writable()).size(), before.size() + 1);
        EXPECT_TRUE(studentsIn(writable()).contains("Nowak Anna"));
        EXPECT_EQ(ModeOf(writable()), 0664u);
        EXPECT_TRUE(studentsIn(readOnly()).contains("Nowak Anna"));
        EXPECT_EQ(ModeOf(readOnly()), 0644u);
        return;
    }
    EndRoleWith([&] {
        open(writable());
        EXPECT_EQ(window().currentPath().toStdString(), writable());
        addStudent({"Nowak", "Anna", "222"});
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_TRUE(messages().empty());

        // Another login's file this login may not write nor give the write bit: the folder
        // takes the new file all the same, so neither the open nor the save warns.
        window().NowyPlikToolButtonClick();
        dialogs.answerOpenFile(QString::fromStdString(readOnly()));
        window().OtworzPlikToolButtonClick();
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        addStudent({"Nowak", "Anna", "222"});
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        return std::string();
    });
}

namespace {

// Two logins of the office group ("users", gid 100) share a certificates file in a group
// folder without the setgid bit. Each plays its part in a process of its own, named
// "<login> <mode>": it opens the file of that mode, adds a student and saves.
class OfficeGroupTest : public PlayedLoginsTest {
protected:
    std::string roleDataFolder() const override { return dataFolderOf(LoginOf(PlayedRole())); }

    std::string office() const { return folders.root() + "/biuro"; }
    std::string fileOfMode(const std::string& mode) const
    {
        return office() + "/szkola " + mode + ".sqvlm";
    }
    std::string dataFolderOf(const std::string& login) const
    {
        return folders.root() + "/dane " + login;
    }
    static std::string LoginOf(const std::string& role) { return role.substr(0, role.find(' ')); }

    // The login's part: its save of the file leaves no message.
    [[noreturn]] void playLogin()
    {
        const std::string role = PlayedRole();
        const std::string file = fileOfMode(role.substr(role.find(' ') + 1));
        EndRoleWith([&] {
            open(file);
            EXPECT_EQ(window().currentPath().toStdString(), file);
            EXPECT_TRUE(messages().empty());
            if (LoginOf(role) == "daemon")
                addStudent({"Demonowicz", "Anna", "222"});
            else
                addStudent({"Nikt", "Anna", "333"});
            EXPECT_TRUE(window().Zapisz1Click());
            EXPECT_TRUE(messages().empty());
            return std::string();
        });
    }

    static constexpr unsigned kRoleSeconds = 120;
};

}  // namespace

TEST_F(OfficeGroupTest, ASavedFileKeepsItsGroupAndModeWithoutASetgidFolder)
{
    if (!PlayedRole().empty())
        playLogin();
    const Login first = SystemLogin("daemon", {kOfficeGroup});
    const Login other = SystemLogin("nobody", {kOfficeGroup});
    const uid_t firstUid = first.uid, otherUid = other.uid;
    fs::permissions(folders.root(), fs::perms::all);
    fs::create_directory(office());
    ASSERT_EQ(::chown(office().c_str(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(office().c_str(), 0770), 0);
    for (const auto& [login, uid] :
         {std::pair{"daemon", firstUid}, std::pair{"nobody", otherUid}}) {
        fs::create_directory(dataFolderOf(login));
        ASSERT_EQ(::chown(dataFolderOf(login).c_str(), uid, uid), 0);
    }
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"0664", 0664}, {"0660", 0660}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = fileOfMode(c.name);
        ErrorStream es;
        ASSERT_TRUE(WriteCertificatesCorpus(es, file)) << es.str();
        ASSERT_EQ(::chown(file.c_str(), firstUid, kOfficeGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const qsizetype students = studentsIn(file).size();
        // The other login saves first, then the file's first owner.
        for (const auto& [login, played] :
             {std::pair{"nobody", other}, std::pair{"daemon", first}}) {
            SCOPED_TRACE(login);
            const uid_t uid = played.uid;
            EXPECT_EQ(RunRoleInBoundedProcess(folders.root(), std::string(login) + " " + c.name,
                                              kRoleSeconds, played),
                      "");
            struct stat saved {};
            ASSERT_EQ(::stat(file.c_str(), &saved), 0);
            EXPECT_EQ(saved.st_uid, uid) << "the file was not replaced";
            EXPECT_EQ(saved.st_gid, kOfficeGroup);
            EXPECT_EQ(saved.st_mode & 07777, c.mode);
        }
        const QStringList after = studentsIn(file);
        EXPECT_EQ(after.size(), students + 2);
        EXPECT_TRUE(after.contains("Nikt Anna"));
        EXPECT_TRUE(after.contains("Demonowicz Anna"));
    }
}
