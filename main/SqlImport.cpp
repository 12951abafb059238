/*
 * Shows the import's current operation and a progress bar that the importer steps itself through
 * the ProgressSink calls while the GUI thread is busy. begin sets the bar's range and a paint
 * interval of one 25th of it. Each begin and advance then goes through step(), which paints only
 * when that many steps have passed or a paint is due after showing. While the window is shown,
 * Qt's own updates are off, so only paintProgress draws.
 */
#include "main/SqlImport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

#include "main/BusyWindow.h"
#include "platform/Controls.h"

TFSQLImport* FSQLImport = nullptr;

namespace {

constexpr QSize kSqlImportClientSize(504, 60);
// A step is one student (some 60 rows) and a paint costs as much as hundreds of rows:
// painting the bar as it moves by each 25th of its range shows it moving without slowing
// the import.
constexpr int kPaintsPerStage = 25;

}  // namespace

TFSQLImport::TFSQLImport(QWidget* owner)
    : Form(owner,
           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("FSQLImport");
    setWindowTitle("Import danych");
    setFixedSize(kSqlImportClientSize);

    Label1 = new QLabel("Operacja:", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 8, 56, 16);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName("InfoLabel");
    InfoLabel->setGeometry(68, 8, kSqlImportClientSize.width() - 76, 16);
    ProgressBar = new ::ProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setGeometry(8, 32, kSqlImportClientSize.width() - 16, 17);
}

void TFSQLImport::begin(const std::string& info, int steps)
{
    InfoLabel->setText(QString::fromStdString(info));
    ProgressBar->setRange(0, steps);
    ProgressBar->setPosition(0);
    position_ = 0;
    // Example: 1500 steps paint every 60 steps. Under 25 steps the division gives 0, and the floor
    // of 1 makes every step paint.
    stepsPerPaint_ = std::max(1, steps / kPaintsPerStage);
    step();
}

void TFSQLImport::describe(const std::string& info)
{
    InfoLabel->setText(QString::fromStdString(info));
}

void TFSQLImport::advance()
{
    ++position_;
    // Elsewhere the position reaches the bar only in paintProgress; the last step sets it here,
    // even when step() then skips the paint.
    if (position_ == ProgressBar->maximum())
        ProgressBar->setPosition(position_);
    step();
}

void TFSQLImport::step()
{
    // A due paint skips the counting. Otherwise the counter climbs and paints on reaching
    // stepsPerPaint_, for example at the 60th step of 60.
    if (!paintDue_ && ++stepsUnpainted_ < stepsPerPaint_)
        return;
    paintProgress();
}

void TFSQLImport::paintProgress()
{
    ProgressBar->setPosition(position_);
    PaintNow(*InfoLabel);
    PaintNow(*ProgressBar);
    stepsUnpainted_ = 0;
    paintDue_ = false;
}

void TFSQLImport::setVisible(bool visible)
{
    if (!visible) {
        InfoLabel->setUpdatesEnabled(true);
        ProgressBar->setUpdatesEnabled(true);
    }
    Form::setVisible(visible);
    if (visible) {
        WaitUntilExposed(*this);
        InfoLabel->setUpdatesEnabled(false);
        ProgressBar->setUpdatesEnabled(false);
        // Qt no longer paints the label or bar, so the first step after showing paints both at
        // once.
        paintDue_ = true;
    }
}

void TFSQLImport::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form::showEvent(event);
}

void TFSQLImport::cancelByKeyboard() {}
