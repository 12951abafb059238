// What the user reads when a disk or a file fails him, through the main window: an error code
// comes with its words and names the folder that failed, and SQLite's code is named as SQLite
// names it (never "UNKNOWN_ERROR"), a file that is no database told as no certificates file.
// A folder is kept from the program as a read-only disk (a file system mounted again
// read-only, where the machine lets the test mount one) or as a folder without write rights,
// met as an ordinary user meets it.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>

#include <sys/stat.h>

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
    // The read-only disk also keeps the open from making the file writable, which it says.
    if (t.GetParam().blocked == Blocked::ReadOnlyDisk)
        t.openAnswering(file, {Answer::Ok, Answer::No, Answer::Ok});
    else
        t.openAnswering(file, {Answer::No, Answer::Ok});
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
               "otwórz plik świadectw ponownie.";
    return t.addStudentFailing();
}

const Case kCases[] = {
    {"ExportWithReadOnlyDataFolder", Blocked::ReadOnlyDisk, ExportIntoUnwritableDataFolder},
    {"ExportWithoutRightsInTheDataFolder", Blocked::NoRights, ExportIntoUnwritableDataFolder},
    {"LeftCopyOnReadOnlyStick", Blocked::ReadOnlyDisk, CopyKeptOnUnwritableStick},
    {"LeftCopyWithoutRightsInItsFolder", Blocked::NoRights, CopyKeptOnUnwritableStick},
    {"StudentAddedToOverwrittenWorkingCopy", Blocked::No, AddStudentToOverwrittenWorkingCopy},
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
