/*
 * Runs one executable in two roles: as the parent, where Child's constructor returns at once and
 * the bench starts children through RunChild, and as a child, chosen by "--child", that shows
 * either a bare maximized window or the real program with the parent's folders, then leaves once
 * its window is exposed without ever returning. The child's standard output, such as the window
 * count, is what startProgram and startBareWindow return.
 */
#include "bench/support/StartBench.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bench/support/StartedProgram.h"
#include "main/Glowna.h"
#include "main/InstanceLock.h"
#include "main/ProgramStart.h"
#include "main/WindowRegistry.h"
#include "platform/Application.h"
#include "store/Folders.h"

namespace {

constexpr const char* kChild = "--child";

[[noreturn]] void LeaveWhenExposed(QWidget& window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // _exit skips stdio flushing, so without this flush the window count printed into the pipe
    // would be lost.
    std::fflush(stdout);
    ::_exit(0);
}

QByteArray RunChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // A child still running after 300 s, or ending non-zero, ends the whole bench.
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed: %s\n", qPrintable(arguments.join(' ')),
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return child.readAllStandardOutput();
}

}  // namespace

StartBench::Child::Child(int argc, char** argv)
{
    if (argc < 3 || std::string(argv[1]) != kChild) {
        UseOffscreenUnlessDisplay();
        return;
    }
    if (std::string(argv[2]) == "floor") {
        QApplication app(argc, argv);
        QMainWindow window;
        window.showMaximized();
        LeaveWhenExposed(window);
    }
    Application app(argc, argv);
    // Only the "program" child gets these two folder arguments from startProgram.
    SetDataFolderOverride(argv[3]);
    SetProgramFolderOverride(argv[4]);
    InstanceLock lock;
    if (!StartProgram({}, lock))
        std::exit(1);
    std::printf("%zu windows\n", WindowRegistry::instance().created().size());
    LeaveWhenExposed(*FGlowna);
}

StartBench::StartBench(int& argc, char** argv)
    : child_(argc, argv)
    , app_(argc, argv)
{
    folders_.copyFactoryFiles();
}

QByteArray StartBench::startProgram() const
{
    return RunChild({kChild, "program", QString::fromStdString(folders_.dataFolder()),
                     QString::fromStdString(folders_.programFolder())});
}

QByteArray StartBench::startBareWindow() const
{
    return RunChild({kChild, "floor"});
}
