/*
 * Connects the main window to the update check. A file-level adapter forwards the UpdateHost
 * questions to the main window's working set, update window, timer and closing flag, and lives
 * until that window is destroyed. The one-second timer, once a check enables it, runs its handler
 * on the GUI thread.
 */
#include "main/UpdateCheckMainWindow.h"

#include "main/Aktualizacja.h"
#include "main/Glowna.h"
#include "main/UpdateCheckHost.h"
#include "main/UpdateCheckThread.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"

#include <memory>

namespace {

constexpr int kUpdateTimerIntervalMs = 1000;

class MainWindowUpdateHost : public UpdateHost {
public:
    explicit MainWindowUpdateHost(TFGlowna& window)
        : window_(window)
    {
    }
    bool modified() const override { return window_.openSet().modified(); }
    TFAktualizacja* updateWindow() override { return window_.windows().update; }
    void enableUpdateTimer() override { window_.aktualizacjaTimer()->setEnabled(true); }
    void setClosing() override { window_.setClosing(true); }

private:
    TFGlowna& window_;
};

std::unique_ptr<MainWindowUpdateHost> mainWindowHost;

}  // namespace

void ConnectUpdateCheck(TFGlowna& window)
{
    mainWindowHost = std::make_unique<MainWindowUpdateHost>(window);
    SetUpdateHost(mainWindowHost.get());
    // The order is: stop the running checks, unregister, then free the adapter, so the registered
    // pointer is cleared before the object it names goes.
    QObject::connect(&window, &QObject::destroyed, [] {
        StopUpdateChecks();
        SetUpdateHost(nullptr);
        mainWindowHost.reset();
    });
    window.aktualizacjaTimer()->setIntervalMs(kUpdateTimerIntervalMs);
    QObject::connect(window.aktualizacjaTimer(), &Timer::timeout, &window,
                     [&window] { AktualizacjaTimerTimer(window); });
}

void AktualizacjaTimerTimer(TFGlowna& window)
{
    // Disabled before the modal window opens, so the timer does not fire again while that window
    // runs its own loop.
    window.aktualizacjaTimer()->setEnabled(false);
    if (TFAktualizacja* update = window.windows().update)
        DialogService::instance().showModal(*update);
    if (window.closing())
        window.close();
}
