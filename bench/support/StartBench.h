#pragma once
// A start timed in a child process of the benchmark, from the child's start to its first
// window shown: the program's real start (application, every window, start-up routine, main
// window) on the benchmark's folders, or a bare Qt application showing one empty main window.
// The child leaves at once when its window is exposed, so the time is start-to-shown; work the
// start does on the window's thread after the window is drawn (the start's questions, the
// record of saves under way) counts, since the window answers only once it returns.
#include <QByteArray>
#include <QCoreApplication>

#include "tests/support/TempFolders.h"

// What a start benchmark's main() sets up: the application (offscreen unless a display is
// given) and temporary folders with the factory files, which the program's children use.
class StartBench {
public:
    // Plays the child when the arguments ask for one, and then never returns.
    StartBench(int& argc, char** argv);

    const TempFolders& folders() const { return folders_; }

    // Runs a child that starts the program, or a bare window, and waits for its end; what it
    // printed. Leaves the benchmark when the child fails.
    QByteArray startProgram() const;
    QByteArray startBareWindow() const;

private:
    struct Child {
        Child(int argc, char** argv);
    };

    Child child_;
    QCoreApplication app_;
    TempFolders folders_;
};
