/*
 * Sets up the application object. The delegating constructor creates the font reader before
 * QApplication exists, then installs the font substitutions, Qt's Polish translation when it
 * loads, and the wheel guard. Exceptions escaping event delivery or the message loop are caught
 * and shown through DialogService under the application title.
 */
#include "platform/Application.h"

#include "platform/DialogService.h"
#include "platform/WheelGuard.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Application::Application(int& argc, char** argv)
    : Application(argc, argv, std::make_unique<FontConfigurationReader>())
{
}

Application::Application(int& argc, char** argv, std::unique_ptr<FontConfigurationReader> fonts)
    : QApplication(argc, argv)
    , fontConfiguration_(std::move(fonts))
{
    InstallFontSubstitutions();
    // The standard dialogs speak Polish like the rest of the program ("Tak", "Nie", "Anuluj").
    auto* translator = new QTranslator(this);
    // When the translation does not load, the translator is not installed but stays owned by the
    // application object.
    if (translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    installEventFilter(new WheelGuard(this));
}

void Application::awaitFontConfiguration()
{
    fontConfiguration_->wait();
}

Application* Application::instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::setTitle(const QString& title)
{
    // Kept to ourselves: as Qt's display name it would be appended to every window caption.
    title_ = title;
}

void Application::showException(const std::exception* e)
{
    showExceptionText(e ? QString::fromUtf8(e->what()) : QString());
}

void Application::showExceptionText(const QString& text)
{
    DialogService::instance().message(text, title_, MsgIcon::Error, MsgButtons::Ok);
}

void Application::showCurrentException()
{
    try {
        // Rethrowing the exception in flight lets one place tell a std::exception from anything
        // else; outside a catch block, throw; calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        showException(&e);
    } catch (...) {
        showException(nullptr);
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
    }
    // Reached only after an exception was shown: the event counts as not handled.
    return false;
}

int Application::runMessageLoop()
{
    // exec is entered again after each shown exception; only a normal return leaves the loop.
    for (;;) {
        try {
            return exec();
        } catch (...) {
            showCurrentException();
        }
    }
}
