// A login that may not write where its work lies, played by "nobody" in a process of its own:
// the open and "Zapisz" of a file in a folder of another login name that folder and "Zapisz
// jako" as the way out, the failed copy says in a few lines why, that nothing is lost and
// "Zapisz jako", and not the data folder, which is not at fault; the student dialog's "OK" in
// a data folder the login cannot write names that hidden folder and keeps the typing in the
// dialog, which stays open.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "main/Glowna.h"
#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/Logins.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/RoleProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char* kNobodyRole = "login";
constexpr unsigned kNobodySeconds = 120;

class UnwritablePlaceLoginTest : public ShellTest {
protected:
    std::string archive() const { return folders.root() + "/archiwum"; }
    std::string file() const { return archive() + "/klasa.sqvlm"; }
    std::string home() const { return folders.root() + "/dom"; }
    std::string loginData() const { return home() + "/.local/dane"; }

    // A link in the login's home to the file in the archive, and one in the archive to a file
    // in the home.
    std::string linkHome() const { return home() + "/skrót do archiwum.sqvlm"; }
    std::string linkInArchive() const { return archive() + "/skrót do domu.sqvlm"; }
    std::string fileHome() const { return home() + "/moja klasa.sqvlm"; }

    // Why the file opened as `opened` cannot be saved where it lies: the folder of the file it
    // leads to, the login.
    std::string reason(const std::string& opened) const
    {
        return "\n\nW folderze\n" + archive() + "\nużytkownik " + LoginNameOf(kNobody) +
               " nie może zapisywać plików, więc program nie może zapisać zmian w pliku\n" + opened;
    }

    // What the warnings about the file opened as `opened` add: why, and the way out.
    std::string place(const std::string& opened) const
    {
        return reason(opened) +
               "\nZapisz dane w innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim "
               "folderze domowym.";
    }

    void expectMessage(std::size_t index, const std::string& text, const char* caption,
                       MsgIcon icon) const
    {
        const std::vector<DialogRequest> shown = messages();
        ASSERT_LT(index, shown.size());
        EXPECT_EQ(shown[index].text.toStdString(), text);
        EXPECT_EQ(shown[index].caption, caption);
        EXPECT_EQ(shown[index].icon, icon);
        EXPECT_EQ(shown[index].buttons, MsgButtons::Ok);
    }

    std::string place() const { return place(file()); }

    // The advice judges the folder of the file a link leads to, not the link's own folder, and
    // names that file, as the status strip does afterwards: the file the save writes.
    void openThroughLinks()
    {
        dialogs.answerOpenFile(QString::fromStdString(linkHome())).answerMessage(Answer::Ok);
        window().OtworzPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        expectMessage(0,
                      "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie "
                      "będzie możliwy.\nKod: " +
                          ErrorCodeText(EPERM) + place(file()),
                      "Uwaga", MsgIcon::Warning);
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(linkInArchive()));
        window().OtworzPlikToolButtonClick();
        EXPECT_EQ(window().currentPath().toStdString(), fileHome());
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        dialogs.clearRequests();
    }

    void openAndSave()
    {
        const std::string working = JoinPath(loginData(), kWorkingCopyName);
        dialogs.answerOpenFile(QString::fromStdString(file())).answerMessage(Answer::Ok);
        window().OtworzPlikToolButtonClick();
        EXPECT_EQ(window().currentPath().toStdString(), file());
        ASSERT_EQ(messages().size(), 1u);
        expectMessage(0,
                      "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie "
                      "będzie możliwy.\nKod: " +
                          ErrorCodeText(EPERM) + place(),
                      "Uwaga", MsgIcon::Warning);

        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
        EXPECT_FALSE(window().Zapisz1Click());
        ASSERT_EQ(messages().size(), 2u);
        expectMessage(0,
                      "Błąd podczas próby sprawdzenia atrybutów pliku\n" + file() +
                          "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie "
                          "możliwy.\nKod błędu: " +
                          ErrorCodeText(EPERM) + place(),
                      "Atrybuty", MsgIcon::Warning);
        expectMessage(1,
                      "Błąd kopiowania pliku z\n" + working + "\ndo:\n" + file() +
                          "\nKod błędu: " + ErrorCodeText(EACCES) +
                          "\n\nDane nie zostały zapisane." + reason(file()) +
                          "\n\nNic nie przepadło: wszystkie zmiany pozostają w programie. "
                          "Zapisz je w innym miejscu poleceniem \"Zapisz jako\", na przykład w "
                          "swoim folderze domowym.",
                      "Błąd", MsgIcon::Error);
    }

    void studentDialogInUnwritableDataFolder()
    {
        ASSERT_EQ(::chmod(loginData().c_str(), 0555), 0);
        const auto [stayedOpen, kept] =
            AddStudentRefused(dialogs, window(), {"Adamski", "Piotr", "111"});
        ::chmod(loginData().c_str(), 0755);
        EXPECT_TRUE(stayedOpen);
        EXPECT_NE(std::find(kept.begin(), kept.end(), "Nazwisko_DATA_EDIT = Adamski"), kept.end());
        ASSERT_EQ(messages().size(), 1u);
        expectMessage(0,
                      "Błąd zapisu danych.\n\nSQLite exception: SQLITE_READONLY (plik lub dysk "
                      "jest tylko do odczytu)\n\nW folderze danych programu\n" +
                          loginData() + "\nużytkownik " + LoginNameOf(kNobody) +
                          " nie może zapisywać plików, a program zapisuje w nim każdą zmianę "
                          "danych uczniów (w kopii roboczej pliku), więc dane nie zostały "
                          "zapisane." +
                          hiddenNote() +
                          "\n\nPrzywróć temu użytkownikowi prawo zapisu w folderze danych albo "
                          "poproś o to osobę, która opiekuje się komputerami w szkole.\n\nTo, co "
                          "wpisano, nadal jest w otwartym oknie i nie przepadło: gdy zapis znów "
                          "będzie możliwy, naciśnij w nim \"OK\" ponownie.",
                      "Błąd", MsgIcon::Error);
    }

    std::string hiddenNote() const
    {
        return "\n\nFolder danych jest ukryty, bo leży w folderze „.local”, a menedżer plików "
               "nie pokazuje folderów o nazwie zaczynającej się od kropki. Aby go zobaczyć, "
               "otwórz w menedżerze plików folder\n" +
               home() + "\ni naciśnij klawisze Ctrl+H (pokaż ukryte pliki).";
    }

    [[noreturn]] void playLogin()
    {
        CollectRoleFailures();
        SetDataFolderOverride(loginData());
        EndRoleWith([this] {
            if (!start())
                return std::string("the program did not start");
            openThroughLinks();
            openAndSave();
            studentDialogInUnwritableDataFolder();
            return std::string();
        });
    }
};

}  // namespace

TEST_F(UnwritablePlaceLoginTest, OpenSaveAndStudentDialogSayWhereAndWhatToDo)
{
    if (PlayedRole() == kNobodyRole)
        playLogin();
    if (::geteuid() != 0)
        GTEST_SKIP() << "another login is played by a superuser's test";
    // The archive and its file are root's: the login may read them, not write.
    fs::create_directories(archive());
    ASSERT_EQ(::chmod(archive().c_str(), 0755), 0);
    CertificatesFile(file());
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    const std::string before = ReadFile(file());
    fs::create_directories(loginData());
    for (const std::string& place : {home(), loginData()})
        ASSERT_EQ(::lchown(place.c_str(), kNobody, kNobody), 0);
    CertificatesFile(fileHome());
    ASSERT_EQ(::lchown(fileHome().c_str(), kNobody, kNobody), 0);
    fs::create_symlink(file(), linkHome());
    fs::create_symlink(fileHome(), linkInArchive());
    fs::permissions(folders.root(), fs::perms::all);
    EXPECT_EQ(
        RunRoleInBoundedProcess(folders.root(), kNobodyRole, kNobodySeconds, SystemLogin("nobody")),
        "");
    EXPECT_EQ(ReadFile(file()), before);
}
