/*
 * Keeps the one installed DialogHost and routes the dialogs' error messages: the host's error
 * stream and working-copy wording when a host is installed, and otherwise a stream the dialogs
 * own.
 */
#include "forms/dialogs/DialogHost.h"

#include "platform/DialogService.h"

namespace {
DialogHost* installedHost = nullptr;
}

DialogHost* DialogHost::current()
{
    return installedHost;
}

// Returns the host it replaces, so a caller can put it back later.
DialogHost* DialogHost::install(DialogHost* host)
{
    DialogHost* previous = installedHost;
    installedHost = host;
    return previous;
}

ErrorStream& DialogErrorStream()
{
    // Used only while no host is installed, so failures reported before and after install land in
    // different streams.
    static ErrorStream own;
    return installedHost ? installedHost->errorStream() : own;
}

namespace {

void ShowError(const QString& sentence, const std::string& failure)
{
    // The failure text follows the sentence directly, so callers end their sentence with the line
    // breaks they want.
    DialogService::instance().message(sentence + QString::fromStdString(failure),
                                      QStringLiteral("Błąd"), MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace

void ShowDataError(const QString& sentence)
{
    ShowError(sentence, DialogErrorStream().shown());
}

void ShowWorkingCopyError(const QString& sentence, const char* after)
{
    ShowError(sentence,
              (installedHost ? installedHost->workingCopyFailure() : DialogErrorStream().shown()) +
                  after);
}
