/*
 * Runs one update check on a worker thread: it downloads the fixed-size version record, compares
 * it with the built-in version and, on the GUI thread, tells the user or offers the download. A
 * yes hands over to the registered UpdateHost. The host's update window gets both versions, and
 * the main window's timer starts unless unsaved changes must be saved first. Each started thread
 * is kept in runningChecks, so StopUpdateChecks, called at quit or when the main window goes, can
 * stop those still alive.
 */
#include "main/UpdateCheckThread.h"

#include "main/Aktualizacja.h"
#include "main/UpdateCheckHost.h"
#include "main/UpdateCheckHttp.h"
#include "main/UpdateCheckServer.h"
#include "main/UpdateCheckVersion.h"
#include "platform/DialogService.h"
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The checks started on this run whose thread objects still exist (GUI thread only).
std::vector<QPointer<QThread>> runningChecks;

QString VersionLines(const ProgramVersion& server)
{
    return QStringLiteral("Aktualna wersja programu to: ") + VersionText(BuiltInVersion) +
           QStringLiteral("\nWersja dostępna na serwerze to: ") + VersionText(server) +
           QStringLiteral("\n\n");
}

Answer Ask(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    return DialogService::instance().message(text, caption, icon, buttons);
}

// After the user agreed to the download (GUI thread).
void HandOver(const ProgramVersion& server)
{
    UpdateHost* host = CurrentUpdateHost();
    if (TFAktualizacja* window = host ? host->updateWindow() : nullptr) {
        window->AWersjaLabel->setText(VersionText(BuiltInVersion));
        window->NWersjaLabel->setText(VersionText(server));
    }
    // With unsaved changes the user is told to save and start the check again; the timer stays
    // off, so the update window does not open. The bell character in the text becomes a line break
    // when the message is shown.
    if (host && host->modified()) {
        Ask(QStringLiteral("Przed aktualizacją programu zapisz dane\a a następnie uruchom "
                           "aktualizację.\nPomoc->Sprawdź czy jest nowa wersja"),
            QStringLiteral("Zapisz dane"), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (host)
        host->enableUpdateTimer();
}

}  // namespace

void UpdateCheckThread(bool silent)
{
    int status = 0;
    QByteArray record;
    const HttpOutcome outcome = HttpGet(
        VersionRecordUrl(),
        [&](const HttpHead& head) {
            // Only a 200 answer lets the body be read; the status is kept for the test after the
            // download.
            status = head.status;
            return status == 200;
        },
        [&](QByteArrayView piece) {
            // wanted is what the record still lacks. A longer piece is cut to it, and returning
            // false once the record is full ends the read.
            const qsizetype wanted = kVersionRecordSize - record.size();
            record.append(piece.first(std::min(piece.size(), wanted)));
            return record.size() < kVersionRecordSize;
        });

    // The program is ending: nothing more to show.
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    if (outcome == HttpOutcome::Unreachable) {
        // A silent check says nothing when the server cannot be reached.
        if (!silent)
            CallOnGuiThread([] {
                Ask(QStringLiteral("Błąd podczas próby połączenia z internetem"),
                    QStringLiteral("Aktualizacja"), MsgIcon::Warning, MsgButtons::Ok);
            });
        return;
    }
    // Only a record the server really sent (status 200) is compared; any other answer
    // ends the check quietly.
    if (status != 200)
        return;

    const ProgramVersion server = VersionRecordFromBytes(record);
    if (!IsNewerVersion(server, BuiltInVersion)) {
        if (!silent)
            CallOnGuiThread([&] {
                Ask(VersionLines(server) + QStringLiteral("Brak nowej wersji do pobrania."),
                    QString(), MsgIcon::None, MsgButtons::Ok);
            });
        return;
    }
    CallOnGuiThread([&] {
        const Answer answer =
            Ask(VersionLines(server) + QStringLiteral("Czy chcesz pobrać nową wersje programu ?"),
                QStringLiteral("Nowa wersja"), MsgIcon::Question, MsgButtons::YesNo);
        if (answer == Answer::Yes)
            HandOver(server);
    });
}

QThread* StartUpdateCheckThread(bool silent)
{
    // A function-local static, so the quit connection is made once, on the first start.
    [[maybe_unused]] static const QMetaObject::Connection stopAtQuit = QObject::connect(
        QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &StopUpdateChecks);
    // QPointer turns null when its QThread object is deleted, so finished checks are dropped here
    // before the new one is added.
    std::erase_if(runningChecks, [](const QPointer<QThread>& check) { return check.isNull(); });
    QThread* thread = StartWorkerThread([silent] { UpdateCheckThread(silent); });
    runningChecks.emplace_back(thread);
    return thread;
}

void StopUpdateChecks()
{
    // std::exchange empties the list first, and the loop runs over the taken entries.
    for (const QPointer<QThread>& check : std::exchange(runningChecks, {}))
        if (check)
            StopWorkerThread(*check);
}
