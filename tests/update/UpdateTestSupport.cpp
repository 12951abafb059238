#include "UpdateTestSupport.h"

#include "tests/support/TestApplication.h"

#include "main/UpdateCheckServer.h"
#include "main/UpdateCheckThread.h"
#include "platform/Button.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QThread>

#include <filesystem>

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // done is tried before the deadline, so a condition that already holds returns true at once,
    // even with a zero timeout.
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Threads that ended delete themselves later; a hand-made loop must deliver that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A 1 ms sleep between polls keeps the loop from spinning.
        QThread::msleep(1);
    }
    return true;
}

QByteArray Record(std::int32_t major, std::int32_t minor, std::int32_t build)
{
    QByteArray bytes;
    // Each field goes out as four little-endian bytes, 12 in all: Record(1, 2, 0) is 01 00 00 00
    // 02 00 00 00 00 00 00 00.
    for (std::int32_t field : {major, minor, build})
        for (int i = 0; i < 4; ++i)
            bytes.append(char((std::uint32_t(field) >> (8 * i)) & 0xff));
    return bytes;
}

QByteArray Payload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

TestMainWindow::TestMainWindow()
{
    timer_.setInterval(20);
    // The timer stops itself before showing the window, because showModal runs its own loop in
    // which a running timer would fire again.
    timer_.callOnTimeout([this] {
        timer_.stop();
        DialogService::instance().showModal(*window);
    });
}

void TestMainWindow::enableUpdateTimer()
{
    ++timerStarts;
    timer_.start();
}

void UpdateTestBase::SetUpTestSuite()
{
    EnsureApplication();
}

void UpdateTestBase::SetUp()
{
    // A request with no scripted answer, or a mismatch, becomes a failure of the running test.
    dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    std::filesystem::create_directories(folders.dataFile("aktualizacja"));
    // The update check reads its server address from this variable, so it reaches the local
    // server.
    qputenv(kUpdateServerVariable, server.address().toUtf8());
    window = std::make_unique<TFAktualizacja>();
    host.window = window.get();
    SetUpdateHost(&host);
}

void UpdateTestBase::TearDown()
{
    EXPECT_EQ(dialogs.pendingAnswers(), 0u) << "scripted answers left unused";
    SetUpdateHost(nullptr);
    window.reset();
    PointUpdateCheckAtClosedPort();
}

void UpdateTestBase::resetRun()
{
    dialogs.clearRequests();
    host.closing = false;
    host.timerStarts = 0;
    opener.opened.clear();
    opener.started.clear();
    windowsClosed = 0;
}

void UpdateTestBase::serveRecord(const QByteArray& record, int status)
{
    server.respond(kVersionRecordPath, {.status = status, .body = record});
}

void UpdateTestBase::serveInstaller(ScriptedResponse response)
{
    server.respond(kInstallerPath, std::move(response));
}

void UpdateTestBase::runCheck(bool silent)
{
    QPointer<QThread> thread = StartUpdateCheckThread(silent);
    // The QPointer turns null once the ended thread deletes itself, which WaitUntil's delivery of
    // deferred deletes allows. A failed ASSERT returns only from runCheck.
    ASSERT_TRUE(WaitUntil([&] { return thread.isNull(); })) << "the check did not end";
}

void UpdateTestBase::closeWindowAfterDownload()
{
    dialogs.answerModal([this](QDialog& dialog) {
        auto& w = static_cast<TFAktualizacja&>(dialog);
        // This runs inside the modal showing, so the wait keeps the window's loop turning until
        // the download enables the close button.
        ASSERT_TRUE(WaitUntil([&] { return w.btnClose->isEnabled(); }))
            << "the download did not end";
        shown = {w.editStatus->text(),  w.btnClose->text(),         w.Postep->maximum(),
                 w.Postep->value(),     w.editDownloadLink->text(), w.AWersjaLabel->text(),
                 w.NWersjaLabel->text()};
        w.btnClose->click();
        ++windowsClosed;
    });
}

QString UpdateTestBase::installerFile() const
{
    return QString::fromStdString(folders.dataFile("aktualizacja/nowy.exe"));
}
