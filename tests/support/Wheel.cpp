#include "tests/support/Wheel.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

void TurnWheel(QWidget& window, QPoint inWindow, int notches)
{
    const QPoint delta(0, notches < 0 ? -120 : 120);
    for (int n = 0; n < std::abs(notches); ++n) {
        QWheelEvent turn(inWindow, window.mapToGlobal(inWindow), QPoint(), delta, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system's event loop delivers it: sendEvent would make it a turn from
        // code, which Qt neither hands to the parents nor lets give the focus.
        QSpontaneKeyEvent::setSpontaneous(&turn);
        QCoreApplication::instance()->notify(window.windowHandle(), &turn);
    }
}
