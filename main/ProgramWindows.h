#pragma once
// The windows the main window's commands show besides the document forms: start-up hands
// them over once every window exists. A window that was not created (a test that makes
// only part of the program) or is gone is null, and what would show it shows nothing.
#include <QPointer>

class TFAktualizacja;
class TFDaneSzkoly;
class TFDaneUcznia;
class TFLogi;
class TFOProgramie;
class TFSQLImport;
class TFWait;

struct ProgramWindows {
    QPointer<TFDaneUcznia> student;
    QPointer<TFDaneSzkoly> school;
    QPointer<TFWait> wait;
    QPointer<TFSQLImport> import;
    QPointer<TFOProgramie> about;
    QPointer<TFLogi> logs;
    QPointer<TFAktualizacja> update;
};
