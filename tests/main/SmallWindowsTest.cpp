// The log viewer, the wait window and the about box (the mail it sends: LogMailTest).
#include "tests/main/MainTestSupport.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "main/Logi.h"
#include "main/OProgramie.h"
#include "main/Wait.h"
#include "platform/Button.h"
#include "platform/Controls.h"
#include "store/CertFile.h"
#include "store/CppSQLite3.h"

namespace {

// One string per top-level item, in list order: the first three columns joined by " | ". Any
// further columns are ignored.
QStringList Rows(const ListView& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
    }
    return rows;
}

}  // namespace

class SmallWindowsTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_TRUE(start()); }

    // Creates logs.sqdb in the data folder with an `error` table of three text columns. Values are
    // spliced into the SQL inside single quotes, so the test texts must contain no apostrophe.
    void writeLog(const std::vector<std::array<const char*, 3>>& rows)
    {
        CppSQLite3DB db;
        db.Open(folders.dataFile("logs.sqdb"), CppSQLite3DB::OpenMode::Create);
        db.RunUpdate("create table `error`( datetime TEXT, fun TEXT, info TEXT )");
        for (const auto& row : rows)
            db.RunUpdate(std::string("insert into `error` values( '") + row[0] + "', '" + row[1] +
                         "', '" + row[2] + "' )");
    }

    // Opens the log viewer from the menu and returns the rows it showed.
    QStringList showLogViewer()
    {
        QStringList shown;
        // The callback runs while the viewer is shown modally, so the rows are read while the
        // dialog is open. `shown` is filled before trigger() returns.
        dialogs.answerModal([&](QDialog&) { shown = Rows(*FLogi->LogsListView); });
        window().action("Logiprogramu1")->trigger();
        return shown;
    }
};

// The first two rows share a timestamp, so their order can only come from table order. The second
// open must show the same three rows, not six.
TEST_F(SmallWindowsTest, LogViewerListsTheRowsInTableOrderEveryTimeItOpens)
{
    writeLog({{"2015.6.23 7:5:9", "bFunLoadCertData()", "Plik nie istnieje: \n/a/b"},
              {"2015.6.23 7:5:9", "bFunCopyFile()", "Błąd podczas kopiowania pliku."},
              {"2016.1.2 10:0:0", "ImportujPlikKalibracji()", "trzeci"}});
    const QStringList expected = {
        "2015.6.23 7:5:9 | bFunLoadCertData() | Plik nie istnieje: \n/a/b",
        "2015.6.23 7:5:9 | bFunCopyFile() | Błąd podczas kopiowania pliku.",
        "2016.1.2 10:0:0 | ImportujPlikKalibracji() | trzeci",
    };
    EXPECT_EQ(showLogViewer(), expected);
    EXPECT_EQ(showLogViewer(), expected);
    // One modal request is recorded for each open.
    const auto modal = dialogs.requestsOf(DialogKind::Modal);
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[0].caption, "Logi programu");
    EXPECT_EQ(FLogi->LogsListView->headerItem()->text(0), "Data / czas");
    EXPECT_EQ(FLogi->LogsListView->headerItem()->text(2), "Informacja");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SmallWindowsTest, LogViewerShowsTheDateTimeAndTheFunctionWhole)
{
    writeLog({{"2015.12.23 17:45:59", "bFunZapiszIstniejacyPlikSwiadectw()", "Błąd kopiowania"},
              {"2016.1.2 10:0:0", "ImportujPlikKalibracji()", "drugi"}});
    QList<int> needed, widths;
    QRect header, rows;
    dialogs.answerModal([&](QDialog&) {
        const ListView& list = *FLogi->LogsListView;
        header = list.header()->geometry();
        rows = list.viewport()->geometry();
        // The text's width and the margins the list draws on either side of it.
        const int margins =
            2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        for (int column : {0, 1}) {
            int widest = 0;
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                widest = std::max(widest, list.fontMetrics().horizontalAdvance(
                                              list.topLevelItem(row)->text(column)));
            needed << widest + margins;
            widths << list.columnWidth(column);
        }
    });
    window().action("Logiprogramu1")->trigger();
    ASSERT_EQ(widths.size(), 2);
    for (int column : {0, 1})
        EXPECT_GE(widths[column], needed[column]) << column;
    EXPECT_GE(header.height(), FLogi->LogsListView->fontMetrics().height());
    // The rows' viewport must begin below the header, so the captions do not cover the first row.
    EXPECT_GT(rows.top(), header.bottom()) << "the rows start below the column captions";
}

TEST_F(SmallWindowsTest, LogViewerWithoutALogOpensEmptyAndSilent)
{
    // With no log database in the data folder, the viewer opens with an empty list and shows no
    // message.
    EXPECT_TRUE(showLogViewer().isEmpty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(SmallWindowsTest, WaitWindowBarFollowsTheRowsWritten)
{
    FWait->show();
    FWait->begin("", 300);
    EXPECT_EQ(FWait->ProgressBar->value(), 0);
    // The bar moves when it is painted, at each quarter of the rows, and ends full.
    for (int row = 1; row <= 300; ++row) {
        FWait->advance();
        // Integer division steps the value in quarters of 300: rows 1–74 show 0, 75–149 show 75,
        // and so on, until row 300 shows 300.
        ASSERT_EQ(FWait->ProgressBar->value(), row / 75 * 75) << row;
    }
    EXPECT_EQ(FWait->ProgressBar->maximum(), 300);
    // The wait window has a fixed size and no frame.
    EXPECT_EQ(FWait->size(), QSize(186, 51));
    EXPECT_TRUE(FWait->windowFlags() & Qt::FramelessWindowHint);
    FWait->close();
}

// Paints of the wait window's bar while a student is saved: the position each showed.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& bar)
        : bar_(bar)
    {
        bar.installEventFilter(this);
    }
    // Records the bar's value at each paint, and whether the timer had already fired by then.
    // Returning false lets the paint proceed.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted << static_cast<QProgressBar&>(bar_).value();
            // Once true, it stays true for the rest of the recording.
            timerRanMeanwhile = timerRanMeanwhile || timerRan;
        }
        return false;
    }
    QList<int> painted;
    bool timerRan = false;
    bool timerRanMeanwhile = false;

private:
    // A reference only: the recorder must not outlive the bar it filters.
    QWidget& bar_;
};

TEST_F(SmallWindowsTest, WaitWindowIsOnScreenAndPaintedWhileAStudentIsSaved)
{
    ErrorStream es;
    // Prepares the temporary file with the table, so the save below has a place to write.
    ASSERT_EQ(iFunCheckIsStudentExists(es, folders.dataFile("data_tmp.sqtmp"), "PESEL123", true),
              0);
    FDaneUcznia->fields().setText(u"NumerPesel_DATA_EDIT", "123");
    FDaneUcznia->fields().setText(u"Nazwisko_DATA_EDIT", "Adamski");
    PaintRecorder recorder(*FWait->ProgressBar);
    // Nothing else runs while the window waits to be shown: a due timer waits too.
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] { recorder.timerRan = true; });
    // A zero-interval single-shot timer becomes due on the next pass of the event loop.
    due.start(0);
    std::vector<FieldRecord> records;
    // The same fields are collected here to learn how many records the save writes, which is the
    // bar's final value.
    FDaneUcznia->CollectFields(records);
    FormRegistry::instance().collectAll(records);

    ASSERT_TRUE(window().SaveStudentData());
    EXPECT_FALSE(FWait->isVisible());
    ASSERT_FALSE(recorder.painted.isEmpty());
    // From the empty bar to the full one.
    EXPECT_TRUE(recorder.painted.contains(0));
    EXPECT_EQ(recorder.painted.constLast(), int(records.size()));
    // No paint happened after the timer had fired, so the save painted without letting other
    // events run.
    EXPECT_FALSE(recorder.timerRanMeanwhile);
    // qWaitFor runs the event loop until the postponed timer finally fires.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.timerRan; }));
}

TEST_F(SmallWindowsTest, WaitWindowPaintsItsBarAFewTimesFromEmptyToFull)
{
    ErrorStream es;
    ASSERT_EQ(iFunCheckIsStudentExists(es, folders.dataFile("data_tmp.sqtmp"), "PESEL123", true),
              0);
    FDaneUcznia->fields().setText(u"NumerPesel_DATA_EDIT", "123");
    for (int save = 0; save < 2; ++save) {
        // Something to write each time: rows the file already holds are not written again.
        FDaneUcznia->fields().setText(u"NrDziennika_DATA_EDIT", QString::number(save));
        PaintRecorder recorder(*FWait->ProgressBar);
        ASSERT_TRUE(window().SaveStudentData());
        const int rows = int(window().openSet().records().size());
        ASSERT_GT(rows, 1000);
        // Thousands of rows, but from empty on the bar is painted at each quarter only,
        // the last time full (before, showing the window paints what it held).
        ASSERT_TRUE(recorder.painted.contains(0));
        // Counted from the first paint of 0. For example, with 1200 rows the bar shows 0, 300,
        // 600, 900 and 1200.
        EXPECT_EQ(recorder.painted.mid(recorder.painted.indexOf(0)),
                  QList<int>({0, rows / 4, rows * 2 / 4, rows * 3 / 4, rows}));
        EXPECT_EQ(FWait->ProgressBar->value(), rows);
    }
}

TEST_F(SmallWindowsTest, AboutBoxShowsItsLinesAndClosesWithItsButton)
{
    dialogs.answerModal([](QDialog& dialog) {
        auto* about = static_cast<TFOProgramie*>(&dialog);
        // Nine labels whose object names begin with "Label", and a close button that is not the
        // default.
        EXPECT_EQ(about->findChildren<QLabel*>(QRegularExpression("^Label")).size(), 9);
        EXPECT_FALSE(about->ZamknijButton->isDefault());
        // Clicking the close button must close the dialog.
        about->ZamknijButton->click();
        EXPECT_FALSE(about->isVisible());
    });
    window().action("Oprogramie1")->trigger();
    EXPECT_EQ(dialogs.requestsOf(DialogKind::Modal).at(0).caption, "O programie");
}
