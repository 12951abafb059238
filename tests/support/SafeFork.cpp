/*
 * Waits for Qt's global pool to finish, then polls every millisecond for up to 10 seconds until
 * only one thread remains, naming any others that are left.
 */
#include "tests/support/SafeFork.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include "tests/support/BoundedChild.h"

std::string WhyNoSafeFork()
{
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(10000);
    while (ThreadCount() != 1 && !deadline.hasExpired())
        QThread::msleep(1);
    if (ThreadCount() == 1)
        return "";
    return "the started program runs more threads than its GUI thread (" + ThreadNames() +
           "): no safe fork";
}
