#pragma once
// Hands a message to the desktop's mail program through "xdg-email" without waiting for it.
// xdg-email may take long: a mail program it has to start keeps it until that one closes.
// Its answer comes whenever it ends, from the GUI thread's event loop.
#include <QObject>
#include <QString>

#include <functional>

struct MailMessage {
    QString subject;
    QString recipient;
    QString body;
    QString attachmentPath;
};

// Starts xdg-email and returns at once. `answered` runs later on the GUI thread, unless
// `context` is gone by then: true when xdg-email ended with 0 (the mail program took the
// message, or the user cancelled it there), false when it failed, could not start or was
// killed. An xdg-email still running when `context` goes is reaped whenever it ends.
void HandOverMail(const MailMessage& message, QObject* context,
                  std::function<void(bool taken)> answered);
