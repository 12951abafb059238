/*
 * A dialog that lists the program's log records in three columns and offers to hand the log file
 * to a mail program. Each show clears the list and reads it again from the log, so it is rebuilt
 * every time the window opens. The send button stays disabled from the hand-over until the mail
 * service reports back through its callback.
 */
#include "main/Logi.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "main/MakerAddresses.h"
#include "platform/Button.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"
#include "platform/OsServices.h"
#include "platform/ScreenRoom.h"
#include "store/Folders.h"
#include "store/Logs.h"

TFLogi* FLogi = nullptr;

namespace {

const QString kSendCaption = QStringLiteral("Wyślij plik z logami");
const QString kHandingOverCaption = QStringLiteral("Przekazywanie do programu pocztowego…");

// The designed widths of "Data / czas", "Funkcja" and "Informacja".
constexpr int kColumnWidths[] = {100, 120, 550};

}  // namespace

TFLogi::TFLogi(::ErrorStream& errors, QWidget* owner)
    : Form(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , errors_(errors)
{
    setObjectName("FLogi");
    setWindowTitle("Logi programu");
    resize(799, 450);

    auto* layout = new QVBoxLayout(this);
    LogsListView = new ListView(this);
    LogsListView->setObjectName("LogsListView");
    LogsListView->setHeaderLabels({"Data / czas", "Funkcja", "Informacja"});
    for (int column = 0; column < 3; ++column)
        LogsListView->setColumnWidth(column, kColumnWidths[column]);
    // Stretch factor 1 gives the list all the spare height; the button row keeps its own.
    layout->addWidget(LogsListView, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* buttons = new QHBoxLayout(Panel1);
    BitBtn1 = new Button("OK", Panel1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new Button(kSendCaption, Panel1);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addWidget(Panel1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFLogi::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // Only a show the program asked for fits and centres the window; a spontaneous one from the
    // window system, such as a restore, keeps its place.
    if (!event->spontaneous())
        FitAndCentreOnScreen(*this);
    // FormShow runs on every show, spontaneous or not, so the list is read anew each time.
    FormShow();
}

void TFLogi::FormShow()
{
    // Cleared first, so a failed read leaves the list empty rather than showing the previous
    // records.
    LogsListView->clear();
    std::vector<LogRecord> records;
    // A log that cannot be read leaves the list empty without a word.
    if (!bFunSqlGetLogsData(errors_, records))
        return;
    for (const LogRecord& record : records) {
        auto* item = new QTreeWidgetItem(LogsListView);
        item->setText(0, QString::fromStdString(record.datetime));
        item->setText(1, QString::fromStdString(record.fun));
        item->setText(2, QString::fromStdString(record.info));
    }
    // The date-time and the function name are short: they are shown whole.
    for (int column : {0, 1}) {
        LogsListView->resizeColumnToContents(column);
        // Columns 0 and 1 grow to fit their contents but never shrink below the designed widths: a
        // fit of 80 in column 0 becomes 100, and a fit of 140 stays 140.
        LogsListView->setColumnWidth(
            column, std::max(kColumnWidths[column], LogsListView->columnWidth(column)));
    }
}

void TFLogi::BitBtn1Click()
{
    close();
}

void TFLogi::BitBtn2Click()
{
    // One hand-over at a time: the button waits for the mail program's answer, which may
    // come long after (a mail program xdg-email starts keeps it until that one closes).
    if (!BitBtn2->isEnabled())
        return;
    BitBtn2->setEnabled(false);
    BitBtn2->setText(kHandingOverCaption);
    const std::string path = JoinPath(strFunGetMainDirPath(errors_), kLogFileName);
    OsServices::instance().sendMail({"Logi", SupportMailAddress(), "Logi programu Tovrix-Kalenor",
                                     QString::fromStdString(path)},
                                    this, [this](bool taken) {
                                        // The callback restores the caption and re-enables the
                                        // button whatever the answer; only a refusal shows an
                                        // error.
                                        BitBtn2->setText(kSendCaption);
                                        BitBtn2->setEnabled(true);
                                        if (!taken)
                                            DialogService::instance().message(
                                                "Błąd podczas próby wysłania maila", "Błąd",
                                                MsgIcon::Error, MsgButtons::Ok);
                                    });
}
