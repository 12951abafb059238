#pragma once
// The import window: shown, not modal, while an older export is read into the working
// copy. The importer steps it itself, one step a student, while the GUI thread stays busy,
// so the window paints itself (main/BusyWindow.h): whole when shown, then its operation
// and bar at the importer's first operation and as the bar moves on, where Qt would paint
// at every student.
#include "platform/Form.h"
#include "store/Progress.h"

class QLabel;
class ProgressBar;

class TFSQLImport : public Form, public ProgressSink {
    Q_OBJECT

public:
    explicit TFSQLImport(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* InfoLabel = nullptr;
    ::ProgressBar* ProgressBar = nullptr;

    // ProgressSink: the current operation with a new range at position 0; one student
    // written; the student now written. The bar takes its position when painted and when
    // the last student is written; the operation's text shows at the next paint.
    void begin(const std::string& info, int steps) override;
    void advance() override;
    void describe(const std::string& info) override;

    // Showing returns once the window is on screen.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The window goes when the import has ended.
    void cancelByKeyboard() override;

private:
    // One operation or row done: paints when a paint is due.
    void step();
    void paintProgress();

    int position_ = 0;
    int stepsPerPaint_ = 1;
    // Steps since the last paint; a paint is due at once after showing.
    int stepsUnpainted_ = 0;
    bool paintDue_ = false;
};

// The one import window, created at start with the other windows.
extern TFSQLImport* FSQLImport;
