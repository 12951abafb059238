/*
 * Notes each request in the public lists instead of acting. openDocument answers !refuseOpening,
 * startProgram always succeeds, and sendMail stores the callback unanswered for the test to call.
 */
#include "tests/support/RecordingOsServices.h"

bool RecordingOsServices::openDocument(const QString& pathOrUrl)
{
    opened << pathOrUrl;
    return !refuseOpening;
}

bool RecordingOsServices::startProgram(const QString& program, const QStringList&)
{
    started << program;
    return true;
}

void RecordingOsServices::sendMail(const MailMessage& message, QObject*,
                                   std::function<void(bool taken)> answered)
{
    mails.push_back({message, std::move(answered)});
}
