/*
 * Default implementations of the program's operating-system services, each a thin call to Qt, plus
 * a global hook through which tests install their own services in place of the system's.
 */
#include "platform/OsServices.h"

#include <QDesktopServices>
#include <QProcess>

#include <utility>

namespace {
OsServices* installedServices = nullptr;
}

OsServices::~OsServices() = default;

OsServices& OsServices::instance()
{
    // This built-in object serves whenever nothing is installed; install(nullptr) returns to it.
    static OsServices system;
    return installedServices ? *installedServices : system;
}

OsServices* OsServices::install(OsServices* services)
{
    return std::exchange(installedServices, services);
}

QUrl DesktopUrl(const QString& pathOrUrl)
{
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    // A one-letter scheme counts as a drive, not an address: "C:/a.pdf" has a scheme of size 1 and
    // goes to fromLocalFile.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(pathOrUrl);
}

bool OsServices::openDocument(const QString& pathOrUrl)
{
    return QDesktopServices::openUrl(DesktopUrl(pathOrUrl));
}

bool OsServices::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void OsServices::sendMail(const MailMessage& message, QObject* context,
                          std::function<void(bool taken)> answered)
{
    HandOverMail(message, context, std::move(answered));
}

QDateTime OsServices::utcNow() const
{
    return QDateTime::currentDateTimeUtc();
}
