/*
 * Helpers for tests of the started program. They fetch the calibration and print windows from the
 * window registry and can swap the print window's print system for one that records jobs. They
 * also read files, build the exact question and message texts the program is expected to show, and
 * seed a certificates file. ShellTest prepares the application, copies factory files into
 * temporary folders and reports what the scripted dialogs flag through ADD_FAILURE; its destructor
 * empties the window registry and releases each form's window. The settings helpers go through the
 * store functions, and recordSettingWrites must run before the writes that settingWrites is to
 * count.
 */
#include "tests/main/MainTestSupport.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "forms/FormRegistry.h"
#include "main/Glowna.h"
#include "main/ProgramStart.h"
#include "main/WindowRegistry.h"
#include "render/CalibrationWindow.h"
#include "render/DrukujWindow.h"
#include "tests/print/RecordingPrint.h"
#include "tests/support/TestApplication.h"
#include "store/CertFile.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/RequiredFiles.h"
#include "store/Settings.h"

namespace {

// The window of that class from the registry; a test that finds none fails there.
template <typename Window>
Window& RegisteredWindow(const char* className)
{
    // A null from the registry and a window of another class both become null here, and both
    // throw.
    auto* window = dynamic_cast<Window*>(WindowRegistry::instance().window(className));
    if (!window)
        throw std::logic_error(std::string("no window ") + className);
    return *window;
}

}  // namespace

TFKalibracja& ProgramCalibrationWindow()
{
    return RegisteredWindow<TFKalibracja>("TFKalibracja");
}

TFDrukuj& ProgramPrintWindow()
{
    return RegisteredWindow<TFDrukuj>("TFDrukuj");
}

TFDrukuj& PrintWindowRecordingInto(PrintRecord& record, const QStringList& printers,
                                   const QString& defaultPrinter)
{
    TFDrukuj& print = ProgramPrintWindow();
    // Jobs the window prints from now on land in `record` through this print system, which the
    // window takes ownership of.
    print.setPrintSystem(std::make_unique<RecordingPrintSystem>(record, printers, defaultPrinter));
    return print;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes exactly as stored, with no newline translation, so texts compare
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, both iterators are at end at once and the result is "".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString ReplaceQuestionText(const std::string& file, const std::string& owner)
{
    const std::filesystem::path path(file);
    // The path is split as the program shows it: "/home/a/b.sqvlm" gives "Plik: b.sqvlm" and "w
    // folderze: /home/a". The owner line appears only for a non-empty owner.
    return QString::fromStdString(
        "Wybrany plik już istnieje.\nCzy chcesz zastąpić istniejący plik ?\n\nPlik: " +
        path.filename().string() + "\nw folderze: " + path.parent_path().string() +
        (owner.empty() ? "" : "\nPlik należy do użytkownika " + owner + ".") +
        "\n\nDotychczasowa zawartość tego pliku zostanie utracona.");
}

std::string NotSavedText(const std::string& file)
{
    return "Plik\n" + file +
           "\nnie został zapisany.\n\nNic nie przepadło: wszystkie zmiany pozostają w "
           "programie. Zapisz je w innym miejscu poleceniem \"Zapisz jako\", na przykład w "
           "swoim folderze domowym.";
}

QString FolderElsewhereQuestionText(const std::string& name, const std::string& now, bool fileThere)
{
    const std::filesystem::path path(now);
    // The last lines differ by `fileThere`: replace the file's content, or create a new file in
    // that folder.
    return QString::fromStdString(
        "Ścieżka pliku\n" + name +
        "\nprowadzi teraz do innego folderu niż ten, w którym plik został otwarty, wybrany do "
        "zapisu lub ostatnio zapisany. Tak bywa, gdy dysk albo pendrive z tym folderem "
        "odłączono i podłączono ponownie, ale też gdy ktoś przeniósł folder na tej ścieżce i "
        "umieścił w jego miejscu inny folder albo dowiązanie:\n\nPlik: " +
        path.filename().string() + "\nw folderze: " + path.parent_path().string() +
        (fileThere ? "\n\nZapis zastąpi zawartość tego pliku."
                   : "\n\nZapis utworzy w tym folderze nowy plik.") +
        "\n\nCzy mimo to zapisać dane w tym pliku?");
}

QString ForeignLinkQuestionText(const std::string& chosen, const std::string& link,
                                const std::string& owner, const std::string& leadsTo,
                                const std::string& file, const std::string& ending)
{
    const std::filesystem::path path(file);
    // `ending` is appended unchanged, so callers pass kReplaceThereAnyway or kOpenAnyway to match
    // a save or an open.
    return QString::fromStdString("Ścieżka\n" + chosen +
                                  "\nprowadzi przez dowiązanie, które należy do użytkownika " +
                                  owner + ":\n" + link + "\nDowiązanie wskazuje na:\n" + leadsTo +
                                  "\n\nPlik: " + path.filename().string() +
                                  "\nw folderze: " + path.parent_path().string() + ending);
}

std::string CertificatesFile(const std::string& path, const std::string& surname)
{
    ErrorStream es;
    // EXPECT rather than ASSERT, so the path is still returned and the test goes on, with the
    // store's error text attached to any failure.
    EXPECT_EQ(iFunCheckIsStudentExists(es, path, "PESEL1", true), 0) << es.str();
    // Writes the surname and first name into the "DANE UCZNIA" section of the student "PESEL1".
    EXPECT_TRUE(ReplaceStudentTable(
        es, path, "PESEL1",
        {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", surname}, {"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"}}))
        << es.str();
    return path;
}

ShellTest::ShellTest()
{
    EnsureApplication();
    // The factory files are in the temporary folders before any test starts the program or touches
    // settings.
    folders.copyFactoryFiles();
    dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
}

ShellTest::~ShellTest()
{
    // The registry is emptied before the forms release their windows, so no lookup can still reach
    // them afterwards.
    WindowRegistry::instance().clear();
    // The test process keeps its application to the end: windows go with the test.
    for (const auto& form : FormRegistry::instance().forms())
        form->releaseWindow();
}

void ShellTest::prepareDataFolder()
{
    ErrorStream es;
    // ASSERT_TRUE here returns only from this helper; the calling test continues unless it checks
    // for a fatal failure.
    ASSERT_TRUE(bFunCheckFilesDir(es)) << es.str();
}

bool ShellTest::start(const QStringList& arguments)
{
    // The fixture's own InstanceLock is handed to the start, so the lock lives as long as the
    // fixture.
    return StartProgram(arguments, lock);
}

TFGlowna& ShellTest::window()
{
    // FGlowna is the global main window that start sets.
    EXPECT_NE(FGlowna, nullptr);
    return *FGlowna;
}

int ShellTest::storedSetting(const std::string& key)
{
    ErrorStream es;
    // Stays -1 when the read fails, and that failure is also recorded.
    int value = -1;
    EXPECT_TRUE(bFunSqlGetSettingsValue(es, key, value)) << es.str();
    return value;
}

void ShellTest::storeSetting(const std::string& key, int value)
{
    ErrorStream es;
    ASSERT_TRUE(bFunSqlSettingWriteValue(es, key, value)) << es.str();
}

void ShellTest::recordSettingWrites()
{
    ErrorStream es;
    CppSQLite3DB db;
    db.Open(SettingsFilePath(es, false));
    // Plain "create table", so call this once per settings file; a second call meets the existing
    // table.
    db.RunUpdate("create table `writes`( name TEXT )");
    // Each update and each insert of a settings row adds one row holding the key's name. Writing a
    // key twice therefore counts 2, whether as two updates or as an insert and an update.
    db.RunUpdate("create trigger `count_updates` after update on `settings` "
                 "begin insert into `writes` values( new.name ); end");
    db.RunUpdate("create trigger `count_inserts` after insert on `settings` "
                 "begin insert into `writes` values( new.name ); end");
}

int ShellTest::settingWrites(const std::string& key)
{
    ErrorStream es;
    CppSQLite3DB db;
    db.Open(SettingsFilePath(es, false));
    // The number of writes of `key` since recordSettingWrites; a key never written gives 0.
    return db.RunScalar("select count(*) from `writes` where name = '" + key + "'");
}
