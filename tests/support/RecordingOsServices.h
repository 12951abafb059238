#pragma once
// Notes what would have gone to the desktop (documents, addresses, programs, mail) instead of
// starting anything. Constructing it installs it; destroying it puts the previous back.
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/OsServices.h"

class RecordingOsServices : public OsServices {
public:
    RecordingOsServices() { previous_ = install(this); }
    ~RecordingOsServices() override { install(previous_); }
    RecordingOsServices(const RecordingOsServices&) = delete;
    RecordingOsServices& operator=(const RecordingOsServices&) = delete;

    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // Keeps the hand-over unanswered; the test answers it through `mails`.
    void sendMail(const MailMessage& message, QObject* context,
                  std::function<void(bool taken)> answered) override;

    QStringList opened;
    QStringList started;
    struct MailHandedOver {
        MailMessage message;
        std::function<void(bool taken)> answered;
    };
    std::vector<MailHandedOver> mails;
    // The desktop finds no handler: openDocument notes the request and returns false.
    bool refuseOpening = false;

private:
    OsServices* previous_ = nullptr;
};
