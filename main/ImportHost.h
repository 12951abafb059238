#pragma once
// What the two import commands need of the main window.
class ErrorStream;
class OpenSet;
class TFSQLImport;

class ImportHost {
public:
    virtual ~ImportHost() = default;
    // The main window's ErrorStream: the importer leaves a failure's reason in it.
    virtual ErrorStream& errorStream() = 0;
    // The set the import replaces: asked before, told after.
    virtual OpenSet& openSet() = 0;
    // The window that shows the import's progress; null shows none.
    virtual TFSQLImport* importWindow() = 0;
    // Reads the student list from the working copy and rebuilds the tree.
    virtual bool ReloadStudentsList() = 0;
};
