// What the user reads when a disk or a file fails him, through the main window: an error code
// comes with its words and names the folder that failed, and SQLite's code is named as SQLite
// names it (never "UNKNOWN_ERROR"), a file that is no database told as no certificates file.
// A folder is kept from the program as a read-only disk (a file system mounted again
// read-only, where the machine lets the test mount one) or as a folder without write rights,
// met as an ordinary user meets it.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>
#include <QDialog>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/LeftCopyQuestions.h"
#include "store/Logins.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/WithoutFileRights.h"

namespace fs = std::filesystem;

namespace {

enum class Blocked { No, ReadOnlyDisk, NoRights };

class ErrorMessages;

struct Case {
    const char* name;
    Blocked blocked;
    // Runs the command; returns the message that tells the failure, and in `expected` the
    // text it must have.
    std::function<std::string(ErrorMessages&, std::string& expected)> run;
};

class ErrorMessages : public WorkflowTest, public ::testing::WithParamInterface<Case> {
public:
    using WorkflowTest::dialogs;
    using WorkflowTest::folders;
    using WorkflowTest::messages;
    using WorkflowTest::window;
    using WorkflowTest::workingCopy;

    // Keeps the program from writing in `folder` as the case says; false (the test skipped)
    // when this machine cannot.
    bool block(const std::string& folder)
    {
        switch (GetParam().blocked) {
        case Blocked::No:
            return true;
        case Blocked::ReadOnlyDisk:
            disk_.emplace(folder, 64 * 1024 * 1024);
            if (!disk_->mounted()) {
                skipped_ = disk_->whyNotMounted();
                return false;
            }
            if (!disk_->makeReadOnly())
                skipped_ = "the disk could not be mounted read-only again";
            return skipped_.empty();
        case Blocked::NoRights:
            blockedFolder_ = folder;
            ::chmod(folder.c_str(), 0555);
            rights_.emplace();
            if (!rights_->setAside())
                skipped_ = "this thread could not set its file rights aside";
            return skipped_.empty();
        }
        return false;
    }
    void unblock()
    {
        rights_.reset();
        if (!blockedFolder_.empty())
            ::chmod(blockedFolder_.c_str(), 0755);
        disk_.reset();
    }
    // The code the program meets in a blocked folder.
    int code() const { return GetParam().blocked == Blocked::ReadOnlyDisk ? EROFS : EACCES; }
    const std::string& skipped() const { return skipped_; }

    // The message with that caption, the last one shown.
    std::string lastMessage(const QString& caption) const
    {
        std::string text;
        for (const DialogRequest& message : messages())
            if (message.caption == caption)
                text = message.text.toStdString();
        return text;
    }

    // "Otwórz plik" with `path` chosen, each message it shows given one of `answers`.
    void openAnswering(const std::string& path, std::initializer_list<Answer> answers)
    {
        dialogs.answerOpenFile(QString::fromStdString(path));
        for (const Answer answer : answers)
            dialogs.answerMessage(answer);
        window().OtworzPlikToolButtonClick();
    }

    // "Dodaj nowego ucznia" on a working copy SQLite cannot read: the dialog's check fails,
    // then the list read after the dialog. The check's message.
    std::string addStudentFailing()
    {
        dialogs.clearRequests();
        dialogs
            .answerModal([](QDialog& dialog) {
                FillStudentDialog({"Adamski", "Piotr", "111"});
                Press(dialog, "OK");
            })
            .answerMessage(Answer::Ok)
            .answerMessage(Answer::Ok);
        window().DodajUczniaToolButtonClick();
        const std::vector<DialogRequest> shown = messages();
        EXPECT_EQ(shown.size(), 2u);
        return shown.empty() ? std::string() : shown[0].text.toStdString();
    }

private:
    std::optional<SmallDisk> disk_;
    std::optional<FileRightsSetAside> rights_;
    std::string blockedFolder_;
    std::string skipped_;
};

const std::string kNotADatabase = "SQLITE_NOTADB (plik nie jest bazą danych programu)";

// The export copies the calibration into the data folder first: that folder is named, the
// chosen file was never touched.
std::string ExportIntoUnwritableDataFolder(ErrorMessages& t, std::string& expected)
{
    const std::string target = t.folders.root() + "/kalibracja szkoły.sqset";
    ErrorStream es;
    const std::string calibration = CalibrationFilePath(es, false);
    if (!t.block(t.folders.dataFolder()))
        return {};
    t.dialogs.answerSaveFile(QString::fromStdString(target)).answerMessage(Answer::Ok);
    t.window().action("Eksportujustawieniakalibracji1")->trigger();
    t.unblock();
    EXPECT_FALSE(fs::exists(target));
    expected = "Funkcja: EksportujPlikKalibracji()\n\nBłąd podczas próby kopiowania pliku\nz\n" +
               calibration + "\ndo\n" + target + "\nKod błędu: " + ErrorCodeText(t.code()) +
               "\n\nDane nie zostały zapisane.\n\nBłąd wystąpił w folderze danych programu:\n" +
               t.folders.dataFolder() +
               "\nProgram przygotowuje w nim kopię pliku kalibracji, zanim zapisze ją w wybranym "
               "pliku, więc plik\n" +
               target + "\nnie został utworzony.";
    return t.lastMessage("Atrybuty");
}

// A cut-off save's copy on a stick that cannot be written any more: it cannot take its
// visible name, so the user learns it is hidden and is to be copied away, not moved.
std::string CopyKeptOnUnwritableStick(ErrorMessages& t, std::string& expected)
{
    const std::string stick = t.folders.root() + "/pendrive";
    fs::create_directories(stick);
    const std::string file = CertificatesFile(stick + "/klasa.sqvlm", "Kowal");
    const std::string saved = CertificatesFile(t.folders.root() + "/zapisywana.sqvlm", "Nowak");
    const std::string left = LeaveCopy(saved, file);
    EXPECT_NE(left, "");
    if (!t.block(stick))
        return {};
    const std::string kept = KeptCopyName(file, left);
    // The open first warns that the file cannot be saved there.
    t.openAnswering(file, {Answer::Ok, Answer::No, Answer::Ok});
    t.unblock();
    EXPECT_TRUE(fs::exists(left));
    expected = "Nie udało się zachować kopii pod nazwą\n" + kept +
               "\nKod błędu: " + ErrorCodeText(t.code()) +
               "\n\nKopia pozostaje obok pliku pod nazwą\n" + left +
               "\nTo plik ukryty: jego nazwa zaczyna się od kropki (menedżer plików pokazuje "
               "takie pliki po naciśnięciu Ctrl+H). W folderze\n" +
               stick +
               "\nnie można teraz niczego zapisać ani przenieść, więc skopiuj ją w bezpieczne "
               "miejsce; program zapyta o nią ponownie przy następnym otwarciu pliku.";
    return t.lastMessage("Kopia po przerwanym zapisie");
}

// A file opened sound whose working copy something overwrote since: the working copy is
// named, and the user's file is not blamed.
std::string AddStudentToOverwrittenWorkingCopy(ErrorMessages& t, std::string& expected)
{
    const std::string file = CertificatesFile(t.folders.root() + "/klasa.sqvlm", "Kowal");
    t.openAnswering(file, {});
    std::ofstream(t.workingCopy(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    expected = "Błąd zapisu danych.\n\nSQLite exception: \n" + kNotADatabase +
               "\n\nKopia robocza danych\n" + t.workingCopy() +
               "\nw folderze danych programu nie jest już plikiem świadectw: zastąpił ją lub "
               "uszkodził inny program. Zmiany, które nie zostały zapisane w pliku, przepadły; "
               "otwórz plik świadectw ponownie.\n\nTo, co wpisano, nadal jest w otwartym oknie "
               "i nie przepadło: gdy zapis znów będzie możliwy, naciśnij w nim \"OK\" ponownie.";
    return t.addStudentFailing();
}

// Why a file whose folder takes no save cannot be saved there.
std::string PlaceReason(const ErrorMessages& t, const std::string& folder, const std::string& file)
{
    if (t.GetParam().blocked == Blocked::ReadOnlyDisk)
        return "\n\nPlik\n" + file +
               "\nleży na dysku tylko do odczytu (na przykład na pendrivie z zablokowanym "
               "zapisem), więc program nie może zapisać w nim zmian.";
    return "\n\nW folderze\n" + folder + "\nużytkownik " + LoginNameOf(::geteuid()) +
           " nie może zapisywać plików, więc program nie może zapisać zmian w pliku\n" + file;
}

// What a warning adds about a file whose folder takes no save: where, why, "Zapisz jako".
std::string SavePlace(const ErrorMessages& t, const std::string& folder, const std::string& file)
{
    return PlaceReason(t, folder, file) +
           (t.GetParam().blocked == Blocked::ReadOnlyDisk ? " " : "\n") +
           "Zapisz dane w innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim "
           "folderze domowym.";
}

// A certificates file on a stick; `stick` is set to its folder.
std::string FileOnStick(ErrorMessages& t, std::string& stick)
{
    stick = t.folders.root() + "/pendrive";
    fs::create_directories(stick);
    return CertificatesFile(stick + "/klasa.sqvlm", "Kowal");
}

// The open names the file and the way out, in the one warning it gives.
std::string OpenFromUnwritableStick(ErrorMessages& t, std::string& expected)
{
    std::string stick;
    const std::string file = FileOnStick(t, stick);
    if (!t.block(stick))
        return {};
    t.dialogs.clearRequests();
    t.openAnswering(file, {Answer::Ok});
    t.unblock();
    EXPECT_EQ(t.window().currentPath().toStdString(), file);
    EXPECT_EQ(t.messages().size(), 1u);
    // A read-only disk also keeps the open from making the file writable: the warning of
    // that gets the lines; a folder alone gets a warning of its own.
    expected = (t.GetParam().blocked == Blocked::ReadOnlyDisk
                    ? "Uwaga\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie "
                      "będzie możliwy.\nKod: " +
                          ErrorCodeText(EROFS)
                    : std::string("Uwaga")) +
               SavePlace(t, stick, file);
    return t.lastMessage("Uwaga");
}

// "Zapisz" onto a file whose stick became unwritable: the file stays, the message says why,
// that nothing is lost and where to save instead, in a few lines.
std::string SaveOnUnwritableStick(ErrorMessages& t, std::string& expected)
{
    std::string stick;
    const std::string file = FileOnStick(t, stick);
    // Blocked first: a read-only stick mounted anew holds another file of the same content,
    // which a save would rightly ask about as changed since the open.
    if (!t.block(stick))
        return {};
    t.openAnswering(file, {Answer::Ok});
    const std::string before = ReadFile(file);
    const bool readOnly = t.GetParam().blocked == Blocked::ReadOnlyDisk;
    t.dialogs.clearRequests();
    if (readOnly)
        t.dialogs.answerMessage(Answer::Ok);
    t.dialogs.answerMessage(Answer::Ok);
    EXPECT_FALSE(t.window().Zapisz1Click());
    t.unblock();
    EXPECT_EQ(ReadFile(file), before);
    const std::string working = t.workingCopy();
    expected = (readOnly ? "Błąd podczas próby sprawdzenia atrybutów pliku\n" + file +
                               "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie "
                               "będzie możliwy.\nKod błędu: " +
                               ErrorCodeText(EROFS) + SavePlace(t, stick, file) + "\n--\n"
                         : std::string()) +
               "Błąd kopiowania pliku z\n" + working + "\ndo:\n" + file +
               "\nKod błędu: " + ErrorCodeText(t.code()) + "\n\nDane nie zostały zapisane." +
               PlaceReason(t, stick, file) +
               "\n\nNic nie przepadło: wszystkie zmiany pozostają w programie. Zapisz je w "
               "innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim folderze "
               "domowym.";
    return (readOnly ? t.lastMessage("Atrybuty") + "\n--\n" : std::string()) +
           t.lastMessage("Błąd");
}

// The student dialog's "OK" when the data folder, hidden as it is by default, takes no
// writes: the folder is named as hidden, and the typing stays in the dialog, which stays open.
std::string StudentDialogWithUnwritableDataFolder(ErrorMessages& t, std::string& expected)
{
    const std::string home = t.folders.root() + "/dom/anna";
    fs::create_directories(home + "/.local");
    const std::string data = home + "/.local/dane";
    fs::create_directory_symlink(t.folders.dataFolder(), data);
    SetDataFolderOverride(data);
    t.openAnswering(CertificatesFile(t.folders.root() + "/klasa.sqvlm", "Kowal"), {});
    if (!t.block(t.folders.dataFolder())) {
        SetDataFolderOverride(t.folders.dataFolder());
        return {};
    }
    const auto [stayedOpen, kept] =
        AddStudentRefused(t.dialogs, t.window(), {"Adamski", "Piotr", "111"});
    t.unblock();
    SetDataFolderOverride(t.folders.dataFolder());
    EXPECT_TRUE(stayedOpen);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "Nazwisko_DATA_EDIT = Adamski"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "NumerPesel_DATA_EDIT = 111"), kept.end());
    const std::string why =
        t.GetParam().blocked == Blocked::ReadOnlyDisk
            ? "\n\nFolder danych programu\n" + data + "\nleży na dysku tylko do odczytu"
            : "\n\nW folderze danych programu\n" + data + "\nużytkownik " +
                  LoginNameOf(::geteuid()) + " nie może zapisywać plików";
    const std::string remedy =
        t.GetParam().blocked == Blocked::ReadOnlyDisk
            ? "Poczekaj, aż dysk z folderem danych znów pozwoli na zapis."
            : "Przywróć temu użytkownikowi prawo zapisu w folderze danych albo poproś o to "
              "osobę, która opiekuje się komputerami w szkole.";
    expected = "Błąd zapisu danych.\n\nSQLite exception: SQLITE_READONLY (plik lub dysk jest tylko "
               "do odczytu)" +
               why +
               ", a program zapisuje w nim każdą zmianę danych uczniów (w kopii roboczej "
               "pliku), więc dane nie zostały zapisane.\n\nFolder danych jest ukryty, bo leży w "
               "folderze „.local”, a menedżer plików nie pokazuje folderów o nazwie zaczynającej "
               "się od kropki. Aby go zobaczyć, otwórz w menedżerze plików folder\n" +
               home + "\ni naciśnij klawisze Ctrl+H (pokaż ukryte pliki).\n\n" + remedy +
               "\n\nTo, co wpisano, nadal jest w otwartym oknie i nie przepadło: gdy zapis znów "
               "będzie możliwy, naciśnij w nim \"OK\" ponownie.";
    return t.lastMessage("Błąd");
}

const Case kCases[] = {
    {"ExportWithReadOnlyDataFolder", Blocked::ReadOnlyDisk, ExportIntoUnwritableDataFolder},
    {"ExportWithoutRightsInTheDataFolder", Blocked::NoRights, ExportIntoUnwritableDataFolder},
    {"LeftCopyOnReadOnlyStick", Blocked::ReadOnlyDisk, CopyKeptOnUnwritableStick},
    {"LeftCopyWithoutRightsInItsFolder", Blocked::NoRights, CopyKeptOnUnwritableStick},
    {"StudentAddedToOverwrittenWorkingCopy", Blocked::No, AddStudentToOverwrittenWorkingCopy},
    {"OpenFromReadOnlyStick", Blocked::ReadOnlyDisk, OpenFromUnwritableStick},
    {"OpenWithoutRightsInItsFolder", Blocked::NoRights, OpenFromUnwritableStick},
    {"SaveOnReadOnlyStick", Blocked::ReadOnlyDisk, SaveOnUnwritableStick},
    {"SaveWithoutRightsInItsFolder", Blocked::NoRights, SaveOnUnwritableStick},
    {"StudentDialogWithReadOnlyDataFolder", Blocked::ReadOnlyDisk,
     StudentDialogWithUnwritableDataFolder},
    {"StudentDialogWithoutRightsInDataFolder", Blocked::NoRights,
     StudentDialogWithUnwritableDataFolder},
};

std::string ErrorCaseName(const ::testing::TestParamInfo<Case>& c)
{
    return c.param.name;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace

TEST_P(ErrorMessages, SayTheCodeInWordsAndNameWhatFailed)
{
    std::string expected;
    const std::string shown = GetParam().run(*this, expected);
    if (!skipped().empty())
        GTEST_SKIP() << skipped();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.find("UNKNOWN_ERROR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ErrorWords, ErrorMessages, ::testing::ValuesIn(kCases), ErrorCaseName);
