#pragma once
// The main window: tool bar, status bar (the path of the open certificates file), the
// student tree, the four preview pages, the menus; the state the commands share; the
// start-up routine and the way the program ends.
#include <QMainWindow>
#include <QString>

#include <memory>
#include <vector>

#include "main/ImportHost.h"
#include "main/OpenSet.h"
#include "main/PrintState.h"
#include "main/ProgramWindows.h"
#include "render/DrawContext.h"
#include "render/PreviewView.h"
#include "render/RenderPages.h"
#include "store/ErrorStream.h"
#include "store/Records.h"

class CalibrationHost;
class DialogHost;
class DocumentForm;
class Image;
class PageControl;
class QAction;
class QCheckBox;
class QCloseEvent;
class QHelpEvent;
class QMenu;
class ScrollBox;
class StatusBar;
class Timer;
class TreeView;
class QTreeWidgetItem;

class TFGlowna : public QMainWindow, public PreviewView, public ImportHost, public OpenSetView {
    Q_OBJECT

public:
    explicit TFGlowna(QWidget* owner = nullptr);
    ~TFGlowna() override;

    // Components the commands refer to by name, for the code around the window and tests.
    ::StatusBar* statusStrip() const { return StatusBar; }
    ::TreeView* treeView() const { return TreeView; }
    QMenu* treeViewPopupMenu() const { return TreeViewPopupMenu; }
    ::PageControl* pageControl() const { return PageControl; }
    // The scroll box and the picture of page `index` + 1.
    ::ScrollBox* scrollBox(int index) const { return ScrollBox[index]; }
    ::Image* image(int index) const { return Image[index]; }
    QCheckBox* wykreskujPusteCheckBox() const { return WykreskujPusteCheckBox; }
    QCheckBox* printNoDotsCheckBox() const { return PrintNoDotsCheckBox; }
    QCheckBox* wordWrapCheckBox() const { return cbWordWrap; }
    Timer* aktualizacjaTimer() const { return AktualizacjaTimer; }

    // When set, closing the window asks no questions (a failed start, an update about to
    // be installed).
    bool closing() const { return closing_; }
    void setClosing(bool closing) { closing_ = closing; }
    // True while the calibration window is open.
    bool formattingActive() const { return formattingActive_; }

    // The start-up routine; false when the required-files check failed (the window is
    // then closed and the program must end).
    bool StartupInit();
    void SetVersionCaption();

    // The open set: its file, unsaved changes, held student and previewed document.
    // The held student is the one whose stored rows the student dialog and the forms hold
    // (none while they hold a new student, samples or nothing known); the commands that
    // save work only on him.
    ::OpenSet& openSet() override { return openSet_; }
    // The open set's file: empty without one.
    QString currentPath() const { return openSet_.path(); }
    // Opens the certificates file at `path` as the new open set (menu and command line);
    // a failed open leaves no set.
    bool openCertificatesFile(const QString& path);

    // The windows the commands show, handed over by start-up once they all exist.
    void useWindows(const ProgramWindows& windows) { windows_ = windows; }
    const ProgramWindows& windows() const { return windows_; }

    // What the last render left for the print window.
    const PrintState& printState() const { return printState_; }

    DisplayOptions displayOptions() const;
    // The main window as the calibration window works with it.
    CalibrationHost& calibrationHost();
    // The render state of the main window; while the calibration window is open its
    // selected row is outlined.
    RenderContext renderContext();

    // The menu entry or tool button of that object name (tests and later commands).
    QAction* action(const QString& name) const;

    // ImportHost; also the failure channel of every data function the commands call.
    ::ErrorStream& errorStream() override { return errors_; }
    TFSQLImport* importWindow() override;
    // ReloadStudentsList, below.

    // OpenSetView: the status strip names the file (or the export of an imported set),
    // the window title an imported set too.
    void showSetName(const QString& path, const QString& importedFrom) override;
    void clearPreview() override;

    // PreviewView
    void setActivePageTab(int index) override;
    void setPageScroll(int page, int y) override;
    void setPageTabVisible(int page, bool visible) override;
    void setPreviewPicture(int page, const QImage& picture) override;

    // The state of a new file: no file, no students, empty forms and preview.
    void ResetAll();
    // The working copy's path. A working copy that a set put in its place could not remove
    // (discardWorkingCopy) holds the set that is gone: it is removed first.
    std::string workingCopy();
    // Removes the working copy, as another set takes its place; one that can be neither
    // removed nor emptied is remembered, so that no command takes it up (workingCopy).
    void discardWorkingCopy();
    // The student list read again from the working copy and the tree rebuilt; false
    // (silently) without a working copy, false after a message when it cannot be read.
    bool ReloadStudentsList() override;
    // The tree from the open set's students, sorted by their folded key, each with its 53
    // document nodes. A student node keeps its table name.
    void BuildStudentsTree();
    // Empties the tree; the selection that goes with the nodes loads nothing.
    void removeAllNodes();
    // flag 1: the selected student's display name; flag 0: the selected document label.
    QString SelectedNodeText(int flag) const;
    // The table name of the selected student (kept in its node), empty for none.
    std::string selectedStudentTable() const;
    void UpdateMenuState();
    // One student across the student dialog and the 48 document forms.
    // A form's "OK": the held student into his own table. Only while none is held (a
    // student whose data was put in place without a load) does the dialog's PESEL name it.
    bool SaveStudentData();
    // The student dialog's "OK": what the dialog and the forms show, into `table`.
    bool SaveStudentData(const std::string& table);
    bool LoadStudentData(const std::string& table);

    // Command handlers.
    void NowyPlikToolButtonClick();
    void OtworzPlikToolButtonClick();
    void Szablondanychszkoy1Click();
    void DodajUczniaToolButtonClick();
    void EdytujDaneUczniaToolButtonClick();
    void UsunUczniaToolButtonClick();
    void EdytujSwiadectwoToolButtonClick();
    void DrukujToolButtonClick();
    void Koniec1Click();
    // "Zapisz": in place when the current path names a file, else as "Zapisz jako";
    // true when the file was written (only then are the changes counted as saved).
    bool Zapisz1Click();
    void Zapiszjako1Click();
    void WykreskujPusteCheckBoxClick();
    void PrintNoDotsCheckBoxClick();
    void cbWordWrapClick();
    void FormMouseWheel(int wheelDelta);
    void Formatowaniewiadectwapodstawowe1Click();
    void Ustawieniaczcionki1Click();
    void Eksportujustawieniakalibracji1Click();
    void Importujustawieniakalibracji1Click();
    void Oprogramie1Click();
    void Instrukcjaobsugi1Click();
    void KontaktButtonClick();
    void StronaInternetowa1Click();
    void Logiprogramu1Click();
    // Loads the selected student and previews the selected document; also run when the
    // selection moves by keyboard.
    void TreeViewClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CloseAction { None, Free };
    // Asks the closing questions; None keeps the window open.
    CloseAction FormClose();
    void openCalibrationWindow(bool advanced);
    void writeOptionSetting(const char* key, const QCheckBox* box);
    void applyStoredOption(const char* key, QCheckBox* box);

    // Renders `form` in `mode` with a dispatch row's values; false when the render failed.
    bool renderDocument(DocumentForm& form, RenderMode mode, int type, int pages, bool defaultA4,
                        bool defaultPortrait);
    // The node of document `label` under the student whose table is `table` (an empty
    // label: the student's own node), or null.
    QTreeWidgetItem* findDocumentNode(const std::string& table, const QString& label) const;
    // After a save: the saved student's entry and node take the saved name and their
    // sorted place, the other nodes left as they are; a student the tree does not know
    // (a new or renamed table) has the list read again. Returns the student's node (null
    // when the list read again lacks it).
    QTreeWidgetItem* showSavedStudent(const std::string& table);
    void connectCommands();
    // Makes `node` the chosen one without loading, then loads as a click does.
    void selectAndLoad(QTreeWidgetItem* node);
    void showNodeToolTip(const QHelpEvent& help);

    // The tree's choice (GlownaTreeSelection.cpp): only the user's click or keyboard move
    // chooses a node and loads; what a command shows chosen loads nothing.
    void connectTreeSelection();
    void noteSelectionAtPress();
    QTreeWidgetItem* selectedNode() const;
    void showNothingSelected();
    // Shows `node` chosen (scrolled into view); null: nothing chosen.
    void showSelected(QTreeWidgetItem* node);
    // After a rebuild that keeps a student: exactly his node chosen.
    void keepStudentSelected(const std::string& table);
    // The table the student dialog's PESEL names.
    std::string studentTableOfDialog() const;
    // Makes the forms hold the selected student, loading him when they hold another (a
    // failed load leaves the previous one there); false when they cannot, after saying so.
    bool holdSelectedStudent();
    // holdSelectedStudent, and what the dialog and the forms show of him noted as the start
    // of an edit.
    bool holdSelectedStudentForEdit();
    // The student dialog's and every form's fields, as a save stores them.
    std::vector<FieldRecord> collectStudent();

    ::StatusBar* StatusBar = nullptr;
    ::TreeView* TreeView = nullptr;
    QMenu* TreeViewPopupMenu = nullptr;
    ::PageControl* PageControl = nullptr;
    QWidget* TabSheet[4] = {};
    ::ScrollBox* ScrollBox[4] = {};
    ::Image* Image[4] = {};
    QCheckBox* WykreskujPusteCheckBox = nullptr;
    QCheckBox* PrintNoDotsCheckBox = nullptr;
    QCheckBox* cbWordWrap = nullptr;
    Timer* AktualizacjaTimer = nullptr;

    bool closing_ = false;
    bool formattingActive_ = false;
    ::ErrorStream errors_;
    ::OpenSet openSet_;
    // The working copy discardWorkingCopy could not remove; not present when none.
    FileMark leftWorkingCopy_;
    PrintState printState_;
    ProgramWindows windows_;
    std::unique_ptr<CalibrationHost> calibrationHost_;
    std::unique_ptr<DialogHost> dialogHost_;
    // The chosen node when the mouse was pressed in the tree: a click on it loads again.
    QTreeWidgetItem* selectedAtPress_ = nullptr;

    void buildLayout();
    void buildToolBar();
    void buildMenus();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& text);
};

extern TFGlowna* FGlowna;
