/*
 * Downloads the installer into the given path on a worker thread and hands the outcome back to the
 * window. HttpGet calls the head callback once, which checks the reply, sizes the progress bar and
 * opens the file, and then calls the body callback for each piece, which writes it and moves the
 * bar. Either callback returning false stops the transfer, with the status text already set. Every
 * window change is posted through OnWindow, so the worker touches no widget, and downloadEnded is
 * posted last, also after an exception.
 */
#include "main/DownloadInstallerThread.h"

#include "main/Aktualizacja.h"
#include "platform/GuiThread.h"
#include "main/UpdateCheckHttp.h"
#include "main/UpdateCheckServer.h"

#include <QFile>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <climits>

namespace {

const QString kConnectionFailed = QStringLiteral("Błąd połączenia...");
const QString kReadFailed = QStringLiteral("Błąd podczas próby czytania pliku...");
const QString kWriteFailed = QStringLiteral("Błąd zapisu do pliku");
const QString kDownloading = QStringLiteral("Pobieranie nowej wersji programu");

// Runs `change` on the window's (GUI) thread without waiting for it.
template <class Change>
void OnWindow(TFAktualizacja& window, Change change)
{
    // The window is captured by reference, so it must outlive every posted call; `change` is
    // copied in, so the values it carries are fixed now, on the worker thread.
    QMetaObject::invokeMethod(
        &window, [&window, change] { change(window); }, Qt::QueuedConnection);
}

// The progress bar takes ints: 5000000000 bytes shows as INT_MAX, a negative count as 0.
int GaugeValue(qint64 bytes)
{
    return int(std::clamp<qint64>(bytes, 0, INT_MAX));
}

// The download itself; returns the status text of a failure, empty when complete.
QString Download(TFAktualizacja& window, const QString& installerPath)
{
    QString failure;
    qint64 expected = 0;
    qint64 received = 0;
    QFile file(installerPath);

    const HttpOutcome outcome = HttpGet(
        InstallerUrl(),
        [&](const HttpHead& head) {
            // An error page is not the installer.
            if (head.status != 200) {
                failure = kConnectionFailed;
                return false;
            }
            if (!head.contentLength) {
                failure = kReadFailed;
                return false;
            }
            expected = *head.contentLength;
            OnWindow(window, [maximum = GaugeValue(expected)](TFAktualizacja& w) {
                w.Postep->setRange(0, maximum);
                w.Postep->setValue(0);
            });
            QFile::remove(installerPath);
            if (!file.open(QIODevice::WriteOnly)) {
                failure = kWriteFailed;
                return false;
            }
            OnWindow(window, [](TFAktualizacja& w) { w.editStatus->setText(kDownloading); });
            return true;
        },
        [&](QByteArrayView piece) {
            if (file.write(piece.data(), piece.size()) != piece.size()) {
                failure = kWriteFailed;
                return false;
            }
            received += piece.size();
            // A body longer than announced keeps the bar at its maximum; that download still fails
            // below, since received then differs from expected.
            OnWindow(window, [value = GaugeValue(std::min(received, expected))](TFAktualizacja& w) {
                w.Postep->setValue(value);
            });
            return true;
        });

    // Open only when the head was accepted; a rejected head leaves any earlier file at the path
    // untouched and nothing to delete.
    const bool created = file.isOpen();
    if (created && !file.flush() && failure.isEmpty())
        failure = kWriteFailed;
    file.close();
    // A callback's own failure wins. Otherwise an unreachable server is a connection failure, and
    // any other end is a read failure; for example, 1000 bytes announced and 900 received is a
    // read failure, even with a Complete outcome.
    if (failure.isEmpty() && outcome == HttpOutcome::Unreachable)
        failure = kConnectionFailed;
    else if (failure.isEmpty() && (outcome != HttpOutcome::Complete || received != expected))
        failure = kReadFailed;
    if (!failure.isEmpty() && created)
        file.remove();
    return failure;
}

}  // namespace

void DownloadInstallerThread(TFAktualizacja& window, const QString& installerPath)
{
    QString failure;
    try {
        failure = Download(window, installerPath);
    } catch (...) {
        ReportWorkerException();
        // Removed by path: Download's QFile no longer exists here.
        QFile::remove(installerPath);
        failure = kReadFailed;
    }
    OnWindow(window, [installerPath, failure](TFAktualizacja& w) {
        w.downloadEnded(installerPath, failure);
    });
}
