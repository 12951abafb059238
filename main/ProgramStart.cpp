/*
 * Runs the start between the application object and the message loop. It sets the title, takes a
 * per-data-folder instance lock, registers and creates every window, and runs the main window's
 * start-up. It then cleans up after a killed run and opens the file named on the command line.
 * Windows registered through Provide also keep a global pointer, which goes null when the window
 * is destroyed. Each helper shows at most one message, and StartProgram calls the helpers in a
 * fixed order after the main window is shown.
 */
#include "main/ProgramStart.h"

#include <QDialog>

#include "forms/FormRegistry.h"
#include "forms/dialogs/SchoolDataDialog.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Aktualizacja.h"
#include "main/Glowna.h"
#include "main/InstanceLock.h"
#include "main/LeftCopyDialogs.h"
#include "main/Logi.h"
#include "main/OProgramie.h"
#include "main/SqlImport.h"
#include "main/UpdateCheckMainWindow.h"
#include "main/Wait.h"
#include "main/WindowRegistry.h"
#include "platform/Application.h"
#include "platform/DialogService.h"
#include "platform/Fonts.h"
#include "render/CalibrationWindow.h"
#include "render/DrukujWindow.h"
#include "store/DatabaseCopy.h"
#include "store/FileCopy.h"
#include "store/Folders.h"

namespace {

// Registers `create` under `className`; the global instance follows the window's life.
template <class Window>
void Provide(WindowRegistry& registry, std::string_view className, Window*& global,
             std::function<Window*()> create)
{
    // `global` is captured by reference, so the global itself is set. The destroyed connection
    // nulls it, so later code never sees a dead window.
    registry.provide(className, [&global, create] {
        global = create();
        QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
        return global;
    });
}

}  // namespace

QString CommandLineFile(const QStringList& arguments)
{
    const QString text = arguments.join(' ');
    // The whole joined text, blanks included, is the name, so a path split at its spaces into
    // several arguments comes back whole. Example: "/a/b.dat" has 8 characters and is taken;
    // "b.dat" has 5 and gives empty.
    return text.length() > 5 ? text : QString();
}

void ReportMissingFonts(const QStringList& missing)
{
    if (missing.isEmpty())
        return;
    DialogService::instance().message(
        "Brak czcionek, których program używa w oknach i na wydrukach:\n" + missing.join('\n') +
            "\n\nZamiast liter mogą się pokazywać puste prostokąty, a wydruki nie trafią w pola "
            "blankietów. Zainstaluj czcionki Liberation (pakiet fonts-liberation) i uruchom "
            "program "
            "ponownie.",
        "Uwaga", MsgIcon::Warning, MsgButtons::Ok);
}

bool RefusedAsUnreadableName(const QString& file)
{
    // Qt shows each byte that is no UTF-8 as U+FFFD; a name that then names no file cannot be
    // opened, nor saved back under the name shown.
    if (!file.contains(QChar::ReplacementCharacter) || FileExists(file.toStdString()))
        return false;
    DialogService::instance().message(
        "Nie można otworzyć pliku podanego przy uruchomieniu programu:\n" + file +
            "\n\nNazwa pliku zawiera bajty, które nie są tekstem UTF-8 (pokazane jako \"\uFFFD\"), "
            "więc program nie mógłby zapisać danych pod tą samą nazwą. Zmień nazwę pliku, na "
            "przykład w "
            "menedżerze plików, i otwórz go ponownie.",
        "Błąd", MsgIcon::Error, MsgButtons::Ok);
    return true;
}

void ProvideProgramWindows(WindowRegistry& registry)
{
    Provide<TFGlowna>(registry, "TFGlowna", FGlowna, [] {
        auto* window = new TFGlowna;
        ConnectUpdateCheck(*window);
        return window;
    });
    Provide<TFDaneUcznia>(registry, "TFDaneUcznia", FDaneUcznia, [] { return new TFDaneUcznia; });
    // These factories keep no global and dereference FGlowna, so FGlowna must already be set when
    // they run.
    registry.provide("TFKalibracja", [] { return new TFKalibracja(FGlowna->calibrationHost()); });
    Provide<TFDaneSzkoly>(registry, "TFDaneSzkoly", FDaneSzkoly, [] { return new TFDaneSzkoly; });
    registry.provide("TFDrukuj", [] {
        return new TFDrukuj(FGlowna->printState().pages(), FGlowna->errorStream());
    });
    Provide<TFWait>(registry, "TFWait", FWait, [] { return new TFWait; });
    Provide<TFOProgramie>(registry, "TFOProgramie", FOProgramie, [] { return new TFOProgramie; });
    Provide<TFLogi>(registry, "TFLogi", FLogi, [] { return new TFLogi(FGlowna->errorStream()); });
    Provide<TFAktualizacja>(registry, "TFAktualizacja", FAktualizacja,
                            [] { return new TFAktualizacja; });
    Provide<TFSQLImport>(registry, "TFSQLImport", FSQLImport, [] { return new TFSQLImport; });
    // The form registry makes all document forms at once, on the first one's turn.
    for (std::string_view name : kWindowOrder) {
        // Only the document forms, named by these prefixes, come from the form registry, which
        // keeps ownership of them.
        if (name.starts_with("TFSwiad") || name.starts_with("TFArkusz")) {
            registry.provideOwnedElsewhere(name, [name]() -> QObject* {
                return FormRegistry::instance().form(
                    QString::fromUtf8(name.data(), qsizetype(name.size())));
            });
        }
    }
}

void HandleWorkCutOff(const std::string& dataFolder)
{
    // Only names listed as the program's own files or temporaries are removed. Whatever record
    // OfferCopiesOfCutOffSaves returns is passed to TellUnreadableRecord.
    for (const char* name : kDataFolderOwnFiles)
        RemoveLeftCopiesOf(JoinPath(dataFolder, name));
    for (const char* name : kDataFolderTemporaries)
        RemoveDatabaseFiles(JoinPath(dataFolder, name));
    TellUnreadableRecord(OfferCopiesOfCutOffSaves());
}

bool StartProgram(const QStringList& arguments, InstanceLock& lock)
{
    if (auto* app = Application::instance())
        app->setTitle(kApplicationTitle);

    ErrorStream folderErrors;
    const std::string dataFolder = strFunGetMainDirPath(folderErrors);
    // When no data folder is found, the lock is not tried and the start goes on; only a failed
    // acquire ends it.
    if (!dataFolder.empty() && !lock.acquire(dataFolder)) {
        DialogService::instance().message(
            "Program Velmorandia jest już uruchomiony.\nPrzed ponownym uruchomieniem zakończ "
            "pracę z programem.",
            kApplicationTitle, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }

    WindowRegistry& registry = WindowRegistry::instance();
    ProvideProgramWindows(registry);
    registry.createAll();
    // A window that was not created goes in as a null pointer.
    FGlowna->useWindows(
        {FDaneUcznia, FDaneSzkoly, FWait, FSQLImport, FOProgramie, FLogi, FAktualizacja});

    // A failed start-up routine ends the program before the window is shown.
    if (!FGlowna->StartupInit())
        return false;
    FGlowna->showMaximized();
    ReportMissingFonts(MissingFontFamilies(PageFontFamilies()));
    HandleWorkCutOff(dataFolder);

    const QString file = CommandLineFile(arguments);
    // An unreadable name is told and skipped; a name that is no existing file is skipped without a
    // message.
    if (!file.isEmpty() && !RefusedAsUnreadableName(file) && FileExists(file.toStdString()))
        FGlowna->openCertificatesFile(file);
    return true;
}
