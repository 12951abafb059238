// The main window's start-up routine, caption and closing.
#include "main/Glowna.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>

#include "main/UpdateCheckThread.h"
#include "main/Version.h"
#include "platform/DialogService.h"
#include "store/RequiredFiles.h"
#include "store/Folders.h"
#include "store/Settings.h"

namespace {

QString StreamText(const ErrorStream& stream)
{
    return QString::fromStdString(stream.shown());
}

}  // namespace

bool TFGlowna::StartupInit()
{
    // On a failed check the window closes with closing_ set, so FormClose skips the
    // unsaved-changes check and the exit question.
    if (!bFunCheckFilesDir(errors_)) {
        DialogService::instance().message(
            "Błąd podczas próby sprawdzenia wymaganych plików / katalogów.\n\n" +
                StreamText(errors_),
            "Błąd", MsgIcon::Error, MsgButtons::Ok);
        closing_ = true;
        close();
        return false;
    }
    SetVersionCaption();

    int importAlert = 0;
    // Shown once: the flag is written back as 0 after the message, and a failed read shows
    // nothing.
    if (bFunSqlGetSettingsValue(errors_, "import_alert", importAlert) && importAlert != 0) {
        DialogService::instance().message(
            "UWAGA !!!\n\nNastąpiła zmiana w plikach przechowujących dane. Stare pliki można "
            "wczytać poprzez funkcję import w menu plik.",
            QString(), MsgIcon::Warning, MsgButtons::Ok);
        bFunSqlSettingWriteValue(errors_, "import_alert", 0);
    }
    // A box whose state changes here writes its setting back through its click handler.
    applyStoredOption("strike_empty_fields", WykreskujPusteCheckBox);
    applyStoredOption("print_without_dots", PrintNoDotsCheckBox);
    applyStoredOption("word_wrap", cbWordWrap);

    printState_.clearPages();
    // Cleared so that every later close goes through FormClose's questions.
    closing_ = false;
    openSet_.setModified(false);
    // The temporary file is deleted here and again on closing.
    bFunDeleteTmpFile(errors_);
    UpdateMenuState();
    StartUpdateCheckThread(true);
    return true;
}

void TFGlowna::applyStoredOption(const char* key, QCheckBox* box)
{
    int stored = 0;
    // A failed read leaves the box as the form set it.
    if (bFunSqlGetSettingsValue(errors_, key, stored))
        box->setChecked(stored != 0);
}

void TFGlowna::SetVersionCaption()
{
    setWindowTitle(QString("Velmorandia, wersja: %1.%2.%3")
                       .arg(BuiltInVersion.major)
                       .arg(BuiltInVersion.minor)
                       .arg(BuiltInVersion.build));
}

void TFGlowna::Koniec1Click()
{
    // An exit from the menu also asks before closing.
    closing_ = false;
    close();
}

void TFGlowna::closeEvent(QCloseEvent* event)
{
    // None keeps the window open by ignoring the event; any other action accepts it and ends the
    // application with code 0.
    if (FormClose() == CloseAction::None) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

TFGlowna::CloseAction TFGlowna::FormClose()
{
    DialogService& dialogs = DialogService::instance();
    if (!closing_) {
        // Changes neither saved nor given up keep the window and the working copy.
        if (!openSet_.mayBeReplaced())
            return CloseAction::None;
        if (dialogs.message("Czy na pewno chcesz zakończyć pracę ?", "Koniec", MsgIcon::Question,
                            MsgButtons::YesNo) != Answer::Yes)
            return CloseAction::None;
    }
    // Reached when closing_ is set or both questions were passed; only then is Free returned.
    bFunDeleteTmpFile(errors_);
    return CloseAction::Free;
}
