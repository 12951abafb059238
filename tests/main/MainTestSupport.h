#pragma once
// A started program against temporary folders, answered by scripted dialogs.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

#include "main/InstanceLock.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestApplication.h"

class TFDrukuj;
class TFGlowna;
class TFKalibracja;
struct PrintRecord;

// The caption of the question about a copy an interrupted save left.
inline constexpr const char* kLeftCopyCaption = "Kopia po przerwanym zapisie";

// The program's calibration window and print window, as its start made them.
TFKalibracja& ProgramCalibrationWindow();
TFDrukuj& ProgramPrintWindow();
// The program's print window, its jobs recorded into `record`: the installed printers are
// `printers`, and `defaultPrinter` the system's default ("" for none).
TFDrukuj& PrintWindowRecordingInto(PrintRecord& record,
                                   const QStringList& printers = {QStringLiteral("Biuro")},
                                   const QString& defaultPrinter = {});

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// "Zapisz jako"'s question before it replaces the existing `file` (an absolute path); `owner`
// the login whose file it is, when another login's.
QString ReplaceQuestionText(const std::string& file, const std::string& owner = {});
// What follows "Nie" to a question whether to save into a file other than the one the name
// `file` led to: that it was not saved, and the way out.
std::string NotSavedText(const std::string& file);
// "Zapisz"'s question when the open file's path `name` now leads into another folder, to the
// file `now` (an absolute path, no link on the way), which exists unless not `fileThere`.
QString FolderElsewhereQuestionText(const std::string& name, const std::string& now,
                                    bool fileThere = true);
// The question asked before a path `chosen` is followed through the link `link` another login
// (`owner`) owns, which holds `leadsTo`, to the file `file` (an absolute path); `ending` is the
// question's end after the file's lines.
QString ForeignLinkQuestionText(const std::string& chosen, const std::string& link,
                                const std::string& owner, const std::string& leadsTo,
                                const std::string& file, const std::string& ending);
// Its end at a save onto a file that lies there, and at an open.
inline constexpr char kReplaceThereAnyway[] =
    "\n\nZapis zastąpi zawartość tego pliku.\n\nCzy mimo to zapisać dane w tym pliku?";
inline constexpr char kOpenAnyway[] = "\n\nCzy mimo to otworzyć ten plik?";
// Makes `path` a certificates file with one student ("PESEL1", Jan of that surname); `path`.
std::string CertificatesFile(const std::string& path, const std::string& surname = "Kowal");

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // Brings the data folder up to the factory files before a test presets a setting.
    void prepareDataFolder();
    // Runs the program's start; the main window is FGlowna afterwards.
    bool start(const QStringList& arguments = {});
    TFGlowna& window();

    std::vector<DialogRequest> messages() const { return dialogs.requestsOf(DialogKind::Message); }

    int storedSetting(const std::string& key);
    void storeSetting(const std::string& key, int value);
    // Counts later writes of each key in table `writes` of the user's settings file.
    void recordSettingWrites();
    int settingWrites(const std::string& key);

    TempFolders folders;
    ScriptedDialogs dialogs;
    InstanceLock lock;
};
