/*
 * Helpers for windows shown while the GUI thread is busy. WaitUntilExposed is a bounded wait for
 * the window system, PaintNow is an explicit repaint, and BusyWindowShown is a scope guard that
 * shows the window and closes it on exit.
 */
#include "main/BusyWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kExposeWaitMs = 500;

bool Exposed(const QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->isExposed();
}

}  // namespace

void WaitUntilExposed(QWidget& window)
{
    const QDeadlineTimer deadline(kExposeWaitMs);
    while (!Exposed(window) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
        // Sleeps only while still unexposed, so the loop does not spin at full speed.
        if (!Exposed(window))
            QThread::msleep(1);
    }
}

void PaintNow(QWidget& part)
{
    if (!part.isVisible())
        return;
    // Updates are enabled just for this repaint, since repaint() does nothing while a widget's
    // updates are disabled.
    part.setUpdatesEnabled(true);
    part.repaint();
    part.setUpdatesEnabled(false);
}

BusyWindowShown::BusyWindowShown(QWidget* window)
    : window_(window)
{
    if (window_)
        window_->show();
}

void BusyWindowShown::close()
{
    if (window_)
        window_->close();
}
