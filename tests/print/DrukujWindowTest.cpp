// The print window against temporary folders holding the factory settings file, scripted
// dialogs and a recording printing system.
#include "render/DrukujWindow.h"
#include "render/PageCanvas.h"
#include "render/PrintNudges.h"
#include "render/PrintPlan.h"
#include "render/PrintPlacement.h"
#include "tests/print/PaperChoices.h"
#include "tests/print/RecordingPrint.h"
#include "tests/render/RenderFixtures.h"
#include "tests/support/TempFolders.h"
#include "tests/support/Typing.h"
#include "tests/support/Wheel.h"
#include "platform/OsServices.h"
#include "platform/PrinterSetupDialog.h"
#include "platform/ScriptedDialogs.h"
#include "store/ErrorStream.h"
#include "store/Logs.h"
#include "store/Margins.h"
#include "store/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const MarginSet kPortraitA4{
    "A4 pionowo", {{{9, 6, 201, 291}, {9, 6, 201, 291}, {9, 6, 201, 291}, {9, 6, 201, 291}}}, 1, 1};
const MarginSet kLandscapeA3{
    "A3 poziomo",
    {{{9, 6, 201, 291}, {219, 6, 411, 291}, {9, 6, 201, 291}, {219, 6, 411, 291}}},
    0,
    0};

class DrukujWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        folders.copyFactoryFiles();
        std::filesystem::copy_file(folders.programFile("ustawienia.sqset"), user());
        usePrinters({"Alpha", "Beta"}, "Beta", {"Beta"});
        window.setPrintJob(2, false, false);
    }

    RecordingPrintSystem& usePrinters(QStringList names, QString defaultName,
                                      std::set<QString> duplex)
    {
        auto owned = std::make_unique<RecordingPrintSystem>(
            record, std::move(names), std::move(defaultName), std::move(duplex));
        system = owned.get();
        window.setPrintSystem(std::move(owned));
        return *system;
    }

    std::string user() const { return folders.dataFile("ustawienia.sqset"); }

    std::vector<MarginSet> storedSets(const std::string& file)
    {
        ErrorStream es;
        std::vector<MarginSet> sets;
        EXPECT_TRUE(bFunMarginReadData(es, file, sets)) << es.str();
        return sets;
    }

    void storeChoice(int index)
    {
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, "print_margin", index));
    }

    int storedChoice()
    {
        ErrorStream es;
        int value = -99;
        EXPECT_TRUE(bFunSqlGetSettingsValue(es, "print_margin", value));
        return value;
    }

    std::vector<std::string> items(const QComboBox* box) const
    {
        std::vector<std::string> found;
        for (int i = 0; i < box->count(); ++i)
            found.push_back(box->itemText(i).toStdString());
        return found;
    }

    std::vector<DialogRequest> messages() const { return dialogs.requestsOf(DialogKind::Message); }

    std::vector<LogRecord> logged()
    {
        ErrorStream es;
        std::vector<LogRecord> rows;
        bFunSqlGetLogsData(es, rows);
        return rows;
    }

    TempFolders folders;
    ScriptedDialogs dialogs;
    PageImages pages;
    ErrorStream errors;
    PrintRecord record;
    TFDrukuj window{pages, errors};
    RecordingPrintSystem* system = nullptr;
};

TEST_F(DrukujWindowTest, ShowListsPrintersAndSetsAndAppliesTheStoredChoice)
{
    struct Case {
        int stored;
        int selected;
        MarginSet shown;
        int paper, orientation;
    };
    const Case cases[] = {
        {0, 1, kLandscapeA3, 0, 0},  // the document's A3 paper outranks the remembered A4 set
        {1, 1, kLandscapeA3, 0, 0},
        {2, 1, kLandscapeA3, 0, 0},   // beyond the list: the first set for the document's paper
        {-1, -1, kPortraitA4, 0, 0},  // none chosen: the first set's edges, the document's defaults
    };
    for (const Case& c : cases) {
        storeChoice(c.stored);
        window.FormShow();
        EXPECT_EQ(items(window.DrukarkiComboBox), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(window.DrukarkiComboBox->currentText(), "Beta");
        EXPECT_TRUE(window.DuplexComboBox->isEnabled());
        EXPECT_EQ(items(window.MarginesyComboBox),
                  (std::vector<std::string>{"A4 pionowo", "A3 poziomo"}));
        EXPECT_EQ(window.MarginesyComboBox->currentIndex(), c.selected) << "stored " << c.stored;
        EXPECT_EQ(window.pageRects(), c.shown.page) << "stored " << c.stored;
        EXPECT_EQ(window.PageSizeComboBox->currentIndex(), c.paper) << "stored " << c.stored;
        EXPECT_EQ(window.PageOrientationComboBox->currentIndex(), c.orientation)
            << "stored " << c.stored;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(DrukujWindowTest, ClosingStoresTheChosenSet)
{
    storeChoice(1);
    window.FormShow();
    window.AnulujButtonClick();
    EXPECT_EQ(storedChoice(), 1);
    ErrorStream es;
    std::string name;
    ASSERT_TRUE(bFunSqlGetSettingsValue(es, "print_margin", name));
    EXPECT_EQ(name, "A3 poziomo");
}

TEST_F(DrukujWindowTest, WithoutPrintersTheSetsStillLoadAndDrukujSaysSo)
{
    usePrinters({}, {}, {});
    window.setPrintJob(1, true, true);
    dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    window.FormShow();
    EXPECT_EQ(window.DrukarkiComboBox->count(), 0);
    EXPECT_EQ(items(window.MarginesyComboBox).size(), 2u);
    EXPECT_FALSE(window.DuplexComboBox->isEnabled());
    window.DrukujButtonClick();
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const DialogRequest& m : shown) {
        EXPECT_EQ(m.text, QString::fromUtf8(kNoPrinterText));
        EXPECT_EQ(m.caption, "Błąd");
        EXPECT_EQ(m.icon, MsgIcon::Error);
    }
    EXPECT_EQ(record.opened, 0);
    EXPECT_EQ(logged().back().fun, "bFunSetPrinterDocProp()");
}

TEST_F(DrukujWindowTest, ChoosingAPrinterFollowsItsTwoSidedCapability)
{
    window.FormShow();
    window.DuplexComboBox->setCurrentIndex(2);
    window.cbRotateSecondPage->setChecked(true);
    window.DrukarkiComboBox->setCurrentIndex(0);
    window.DrukarkiComboBoxChange();
    EXPECT_EQ(window.currentPrinter(), "Alpha");
    EXPECT_FALSE(window.DuplexComboBox->isEnabled());
    EXPECT_FALSE(window.cbRotateSecondPage->isEnabled());
    EXPECT_EQ(window.DuplexComboBox->currentIndex(), 0);
    EXPECT_TRUE(window.cbRotateSecondPage->isChecked());
    window.DrukarkiComboBox->setCurrentIndex(1);
    window.DrukarkiComboBoxChange();
    EXPECT_TRUE(window.DuplexComboBox->isEnabled());
    EXPECT_TRUE(window.cbRotateSecondPage->isEnabled());
    // The choice stays current for the next opening.
    window.DrukarkiComboBox->setCurrentIndex(0);
    window.DrukarkiComboBoxChange();
    window.FormShow();
    EXPECT_EQ(window.DrukarkiComboBox->currentText(), "Alpha");
}

TEST_F(DrukujWindowTest, NudgeButtonsChangeOnlyTheEdits)
{
    window.FormShow();
    window.SpeedButton[0]->click();   // page 1 up
    window.SpeedButton[16]->click();  // page 3 right
    EXPECT_EQ(window.pageRect(1), (MarginRect{9, 5, 201, 290}));
    EXPECT_EQ(window.pageRect(3), (MarginRect{10, 6, 202, 291}));
    EXPECT_EQ(window.StronaEdit[0][1]->text(), "5");
    EXPECT_EQ(storedSets(user())[0], kPortraitA4);
}

TEST_F(DrukujWindowTest, SaveAsNewRefusesADuplicateAndStoresTheWindowsChoices)
{
    window.FormShow();
    dialogs.answerInput(QStringLiteral("A3 poziomo")).answerMessage(Answer::Ok);
    window.SaveNewSettingsButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Ustawienia pod tą nazwą już istnieją");
    EXPECT_EQ(messages()[0].caption, "Duplikat");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(storedSets(user()).size(), 2u);

    window.MarginesyComboBox->setCurrentIndex(1);
    window.MarginesyComboBoxChange();
    window.SpeedButton[3]->click();  // page 1 right
    window.PageSizeComboBox->setCurrentIndex(1);
    dialogs.answerInput(QStringLiteral("a3 poziomo 'szkoła'"));
    window.SaveNewSettingsButtonClick();
    const std::vector<MarginSet> sets = storedSets(user());
    ASSERT_EQ(sets.size(), 3u);
    MarginSet expected = kLandscapeA3;
    expected.name = "a3 poziomo 'szkoła'";
    expected.page[0] = {10, 6, 202, 291};
    expected.A4 = 1;
    EXPECT_EQ(sets[2], expected);
    EXPECT_EQ(items(window.MarginesyComboBox).back(), expected.name);
    EXPECT_EQ(window.MarginesyComboBox->currentIndex(), 2) << "the new set stays chosen";
    EXPECT_EQ(window.pageRects(), expected.page);
    EXPECT_EQ(window.PageSizeComboBox->currentIndex(), 1);
    EXPECT_EQ(window.PageOrientationComboBox->currentIndex(), 0);
}

TEST_F(DrukujWindowTest, SaveAsNewKeepsTheStorableCharactersAndRefusesAnEmptyName)
{
    window.FormShow();
    dialogs.answerInput(QString()).answerMessage(Answer::Ok).answerInput(std::nullopt);
    window.SaveNewSettingsButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Nazwa nie może być pusta. Proszę podać nazwę.");
    EXPECT_EQ(storedSets(user()).size(), 2u);  // cancelled: nothing stored

    dialogs.clearRequests();
    dialogs.answerInput(QStringLiteral("日本"))
        .answerMessage(Answer::Ok)
        .answerMessage(Answer::Ok)
        .answerInput(QStringLiteral("日本 zestaw"))
        .answerMessage(Answer::Ok);
    window.SaveNewSettingsButtonClick();
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].text, "Pominięto znaki, których nie można zapisać: 日本");
    EXPECT_EQ(messages()[1].text, "Nazwa nie może być pusta. Proszę podać nazwę.");
    EXPECT_EQ(messages()[2].text, "Pominięto znaki, których nie można zapisać: 日本");
    const std::vector<MarginSet> sets = storedSets(user());
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[2].name, " zestaw");
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(DrukujWindowTest, DeleteAsksAndReloads)
{
    ErrorStream es;
    MarginSet quoted = kLandscapeA3;
    quoted.name = "Pani 'Ania'";
    ASSERT_TRUE(bFunMarginWriteNewSettings(es, user(), quoted)) << es.str();
    window.FormShow();
    window.MarginesyComboBox->setCurrentIndex(2);

    dialogs.answerMessage(Answer::No);
    window.DeleteSettingsButtonClick();
    EXPECT_EQ(messages().back().text, "Czy na pewno chcesz skasować ustawienia: Pani 'Ania' ?");
    EXPECT_EQ(messages().back().caption, "Kasowanie");
    EXPECT_EQ(messages().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(window.MarginesyComboBox->currentIndex(), 2);

    dialogs.answerMessage(Answer::Yes);
    window.DeleteSettingsButtonClick();
    EXPECT_EQ(items(window.MarginesyComboBox),
              (std::vector<std::string>{"A4 pionowo", "A3 poziomo"}));
    EXPECT_EQ(window.MarginesyComboBox->currentIndex(), 1) << "the A3 document's set";

    window.MarginesyComboBox->setCurrentIndex(-1);
    dialogs.answerMessage(Answer::Yes).answerMessage(Answer::Ok);
    window.DeleteSettingsButtonClick();
    EXPECT_EQ(messages().back().text, "Błąd podczas próby kasowania ustawień marginesów.");
    EXPECT_EQ(window.MarginesyComboBox->currentIndex(), 1)
        << "the sets are reloaded after a failure too";
}

TEST_F(DrukujWindowTest, FactoryRestoreBringsBackEveryColumn)
{
    ErrorStream es;
    for (const MarginSet& set : storedSets(user()))
        ASSERT_TRUE(bFunMarginDeleteSettings(es, user(), set.name));
    ASSERT_TRUE(bFunMarginWriteNewSettings(es, user(), {"własne", {}, 0, 1}));
    window.FormShow();
    EXPECT_EQ(items(window.MarginesyComboBox), (std::vector<std::string>{"własne"}));

    dialogs.answerMessage(Answer::Yes);
    window.ResetButtonClick();
    EXPECT_TRUE(messages().back().text.startsWith(
        "Czy na pewno chcesz przywrócić oryginalne ustawienia ?\n"));
    EXPECT_EQ(messages().back().caption, "Przywracanie");
    EXPECT_EQ(window.MarginSets, storedSets(folders.programFile("ustawienia.sqset")));
    EXPECT_EQ(window.MarginSets, (std::vector<MarginSet>{kPortraitA4, kLandscapeA3}));
}

TEST_F(DrukujWindowTest, ShownModallyItShowsThePrintersAndStoresTheChoiceOnClosing)
{
    storeChoice(1);
    dialogs.answerModal([](QDialog& shown) {
        auto& print = dynamic_cast<TFDrukuj&>(shown);
        EXPECT_EQ(print.DrukarkiComboBox->count(), 2);
        print.MarginesyComboBox->setCurrentIndex(0);
        print.AnulujButtonClick();
    });
    EXPECT_EQ(DialogService::instance().showModal(window.dialog()), QDialog::Rejected);
    EXPECT_EQ(storedChoice(), 0);
}

// The window opens with the focus on "Drukuj", not in a list: a wheel turned over its lists
// as it opens scrolls nothing and changes none of them.
TEST_F(DrukujWindowTest, TheWheelOverItsListsAsItOpensChangesNone)
{
    dialogs.answerModal([](QDialog& shown) {
        auto& print = dynamic_cast<TFDrukuj&>(shown);
        shown.show();
        QApplication::setActiveWindow(&shown);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), print.DrukujButton);
        for (QComboBox* list : {print.DrukarkiComboBox, print.PageSizeComboBox,
                                print.PageOrientationComboBox, print.MarginesyComboBox}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const QString before = list->currentText();
            const QPoint over = list->mapTo(&shown, list->rect().center());
            TurnWheel(shown, over, -1);
            TurnWheel(shown, over, 2);
            EXPECT_EQ(list->currentText(), before);
        }
        print.AnulujButtonClick();
    });
    DialogService::instance().showModal(window.dialog());
}

// Each opening starts at "Drukuj", its default button, wherever the last one left the focus:
// there Space and Enter print, and no nudge button moves a page unseen. Tab still walks the
// window in its own order.
TEST_F(DrukujWindowTest, EachOpeningStartsAtDrukujWhereSpaceAndEnterPrint)
{
    window.setPrintJob(1, true, true);
    const auto focused = [](QDialog& shown) {
        shown.show();
        QApplication::setActiveWindow(&shown);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    const MarginRect placed{9, 6, 201, 291};

    dialogs.answerModal([&](QDialog& shown) {
        auto& print = dynamic_cast<TFDrukuj&>(shown);
        EXPECT_EQ(focused(shown), print.DrukujButton);
        EXPECT_TRUE(print.DrukujButton->isDefault());
        QStringList order;
        QWidget* at = print.DrukarkiComboBox;
        do {
            if (at->isEnabled() && (at->focusPolicy() & Qt::TabFocus) &&
                !at->objectName().isEmpty())
                order << at->objectName();
            at = at->nextInFocusChain();
        } while (at != print.DrukarkiComboBox);
        QStringList expected{
            "DrukarkiComboBox",      "DuplexComboBox",          "cbRotateSecondPage",
            "PageSizeComboBox",      "PageOrientationComboBox", "MarginesyComboBox",
            "SaveNewSettingsButton", "DeleteSettingsButton",    "ResetButton",
            "PomocButton",           "btnPrinterSettings"};
        for (int page = 1; page <= 4; ++page)
            for (int number = 1; number <= 32; ++number)
                if (NudgeButtonOf(number)->page == page)
                    expected << QStringLiteral("SpeedButton%1").arg(number);
        expected << "DrukujButton"
                 << "AnulujButton";
        EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
        // Left on page 1's "Szerokość +", as a person tabbing through the window may leave it.
        print.SpeedButton[8]->setFocus(Qt::TabFocusReason);
        print.AnulujButtonClick();
    });
    DialogService::instance().showModal(window.dialog());

    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        const std::size_t printedBefore = record.jobs.size();
        dialogs.answerModal([&](QDialog& shown) {
            auto& print = dynamic_cast<TFDrukuj&>(shown);
            QWidget* start = focused(shown);
            EXPECT_EQ(start, print.DrukujButton);
            TypeKey(start, key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
            EXPECT_EQ(print.pageRect(1), placed) << "no nudge pressed";
        });
        EXPECT_EQ(DialogService::instance().showModal(window.dialog()), QDialog::Accepted);
        EXPECT_EQ(record.jobs.size(), printedBefore + 1);
    }
}

class RecordingOs : public OsServices {
public:
    bool openDocument(const QString& pathOrUrl) override
    {
        opened << pathOrUrl;
        return true;
    }
    QStringList opened;
};

TEST_F(DrukujWindowTest, HelpOpensTheManualInTheDataFolder)
{
    RecordingOs os;
    OsServices* previous = OsServices::install(&os);
    window.PomocButtonClick();
    OsServices::install(previous);
    EXPECT_EQ(os.opened, QStringList{QString::fromStdString(folders.dataFile("Dovivureze.html"))});
}

class DrukujPrintTest : public DrukujWindowTest {
protected:
    void show(int pageCount, bool a4Portrait = true)
    {
        window.setPrintJob(pageCount, a4Portrait, a4Portrait);
        window.FormShow();
    }
    int pageOf(const DrawnPage& drawn) const { return int(drawn.image - pages.data()) + 1; }
    // Page `page` framed two units inside its edges, across only to unit `right`.
    void framePage(int page, int right = PageImage::kWidth - 2)
    {
        PageCanvas canvas;
        canvas.open(pages[page - 1]);
        canvas.rectangle(2, 2, right, PageImage::kHeight - 2);
        canvas.close();
    }
    // Pages 1 to `count` framed two units inside their edges.
    void frameFirstPages(int count)
    {
        for (int page = 1; page <= count; ++page)
            framePage(page);
    }
};

TEST_F(DrukujPrintTest, TwoSidedFourPagesIsOneJobWithTheJobsSettings)
{
    show(4, false);
    window.MarginesyComboBox->setCurrentIndex(1);
    window.MarginesyComboBoxChange();
    window.DuplexComboBox->setCurrentIndex(1);
    window.cbRotateSecondPage->setChecked(true);
    window.DrukujButtonClick();
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(record.jobs.size(), 1u);
    EXPECT_EQ(record.jobs[0].name, "TOVRIX");
    ASSERT_EQ(record.jobs[0].pages.size(), 2u);
    const auto& first = record.jobs[0].pages[0].drawn;
    const auto& second = record.jobs[0].pages[1].drawn;
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(pageOf(first[0]), 1);
    EXPECT_EQ(pageOf(first[1]), 4);
    EXPECT_EQ(pageOf(second[0]), 2);
    EXPECT_EQ(pageOf(second[1]), 3);
    // Pages 2 and 4 of "A3 poziomo", 219, 6, 411, 291 mm, at 600 dpi with offsets of 100
    // and 50 pixels.
    EXPECT_EQ(first[1].target, QRect(5073, 91, 4635, 6783));
    EXPECT_EQ(second[0].target, QRect(5073, 91, 4635, 6783));
    EXPECT_FALSE(first[0].halfTurn);
    EXPECT_TRUE(second[0].halfTurn && second[1].halfTurn);
    ASSERT_EQ(record.settings.size(), 1u);
    EXPECT_TRUE(record.settings[0] ==
                (JobSettings{QPageLayout::Landscape, QPageSize::A3, QPrinter::DuplexLongSide}));
    EXPECT_EQ(record.closed, record.opened) << "the job context is released";
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(DrukujPrintTest, OneSidedPrintPromptsOnceBetweenTheJobs)
{
    show(3);
    window.cbRotateSecondPage->setChecked(true);
    window.MarginesyComboBox->setCurrentIndex(-1);
    window.SpeedButton[6]->click();  // page 2 down: the edits print, not the stored set
    dialogs.answerMessage(Answer::Ok);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kPageTurnPrompt);
    EXPECT_EQ(messages()[0].caption, "Druk");
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
    ASSERT_EQ(record.jobs.size(), 2u);
    EXPECT_EQ(record.jobs[0].name, "TOVRIX 1");
    EXPECT_EQ(record.jobs[1].name, "TOVRIX 2");
    EXPECT_FALSE(record.jobs[1].pages[0].drawn[0].halfTurn);
    // 9, 7, 201, 292 mm at 600 dpi with offsets of 100 and 50 pixels.
    EXPECT_EQ(record.jobs[1].pages[0].drawn[0].target, QRect(112, 115, 4636, 6782));
    EXPECT_EQ(storedChoice(), -1);
}

TEST_F(DrukujPrintTest, FailuresAreShownLoggedAndReleased)
{
    struct Case {
        std::function<void(PrintFaults&)> fault;
        const char* text;
        const char* logName;
        bool choiceSaved;
    };
    const Case cases[] = {
        {[](PrintFaults& f) { f.openFailure = PrintSystem::OpenFailure::NoPrinter; },
         "Błąd otwarcia ustawień drukarki: OpenPrinter()\nError code: 5", "bFunSetPrinterDocProp()",
         false},
        {[](PrintFaults& f) { f.openFailure = PrintSystem::OpenFailure::NoSettings; },
         "Błąd uzyskania aktualnych ustawień drukarki: DocumentProperties()\nError code: 5",
         "bFunSetPrinterDocProp()", false},
        {[](PrintFaults& f) { f.refuseSettings = true; },
         "Błąd zapisu zmienionych ustawień drukarki: DocumentProperties()\nError code: 5",
         "bFunSetPrinterDocProp()", false},
        {[](PrintFaults& f) { f.failStartJob = 1; },
         "Błąd otwarcia nowego dokumentu StartDoc()\nError code: 5", "DrukujButtonClick()", true},
        {[](PrintFaults& f) { f.failStartPage = 2; },
         "Błąd otwarcia nowej strony do druku StartPage()\nError code: 5", "DrukujButtonClick()",
         true},
    };
    show(2);
    window.DuplexComboBox->setCurrentIndex(1);
    for (const Case& c : cases) {
        storeChoice(7);
        system->faults = {};
        c.fault(system->faults);
        dialogs.answerMessage(Answer::Ok);
        window.setResult(0);
        window.DrukujButtonClick();
        EXPECT_EQ(messages().back().text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages().back().caption, "Błąd");
        EXPECT_EQ(logged().back().info, c.text);
        EXPECT_EQ(logged().back().fun, c.logName);
        EXPECT_EQ(storedChoice(), c.choiceSaved ? 0 : 7) << c.text;
        EXPECT_EQ(record.closed, record.opened) << c.text;
        EXPECT_EQ(window.result(), 0) << "the window stays open";
    }
    EXPECT_TRUE(record.jobs.back().aborted);
}

TEST_F(DrukujPrintTest, AMisplacedPageThatWillPrintIsReportedBeforeAnyJob)
{
    show(2);
    window.StronaEdit[1][2]->setText(
        QStringLiteral("9"));  // page 2: right edge left of the left edge
    dialogs.answerMessage(Answer::Ok);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("str 2")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(record.calls.empty());

    window.setPrintJob(1, true, true);
    window.DrukujButtonClick();
    EXPECT_EQ(record.jobs.size(), 1u) << "page 2 does not print in a one-page document";
}

// Page 1 framed close to its edges and placed down to 300 mm on A4: its frame would run
// 6.8 mm past the printable area and off the sheet. 294 + 2.1 mm tall, 1311 / 1314 of it
// in ink, it cannot fit the 290.8 mm left between the limits (2.1 and 294.9 mm down) less
// a millimetre each: 6 mm shorter it fits, 4 to 292 mm. "Nie" prints nothing and remembers
// nothing; "Tak" prints as placed.
TEST_F(DrukujPrintTest, InkThePrinterCannotPrintIsAskedAboutBeforeAnyJob)
{
    frameFirstPages(1);
    show(1);
    window.StronaEdit[0][3]->setText(QStringLiteral("300"));
    storeChoice(7);
    const QString question = QStringLiteral(
        "Część wydruku wypadnie poza obszar, który drukarka Beta może zadrukować, i nie zostanie "
        "wydrukowana:\n\n"
        "Str 1: druk wychodzi 6,8 mm poza dolną granicę obszaru zadruku (także poza kartkę). "
        "W oknie drukowania dla str 1 naciśnij 3 razy „Wysokość −”, potem 5 razy „↑”: "
        "krawędzie str 1 pokażą górną 4, dolną 292 mm. Str 1 wyjdzie wtedy o 6 mm niższa, a "
        "jej pola nie trafią już dokładnie w swoje miejsca na blankiecie. Albo w kalibracji "
        "odsuń pola przy dolnej krawędzi strony o 35 jednostek.\n\n"
        "Czy mimo to drukować?");

    dialogs.answerMessage(Answer::No);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(), question.toStdString());
    EXPECT_EQ(messages()[0].caption, "Obszar zadruku");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"open Beta", "applySettings"}));
    EXPECT_EQ(record.closed, record.opened);
    EXPECT_EQ(storedChoice(), 7);
    EXPECT_EQ(window.result(), 0) << "the window stays open";

    dialogs.answerMessage(Answer::Yes);
    window.DrukujButtonClick();
    ASSERT_EQ(record.jobs.size(), 1u);
    EXPECT_EQ(record.jobs[0].pages.at(0).drawn.at(0).target,
              PlacePage({9, 6, 201, 300}, system->metrics))
        << "the placement is the set's, untouched";
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// A print on other paper than the document's own is told so first, with the choices that
// put it right: the paper fields, or the set for the document's paper when the chosen set is
// for other paper. So is a set for other paper chosen with the document's own paper. No page
// is given moves then. Chosen as the question says, the document prints on its own paper
// without a question.
TEST_F(DrukujPrintTest, APrintOnOtherPaperSaysWhichPaperToChoose)
{
    struct Case {
        const char* what;
        int pageCount;
        bool a4, portrait;  // the document's paper
        std::function<void(TFDrukuj&)> choose;
        const char* first;  // the question's first paragraph
    };
    const auto select = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    const Case cases[] = {
        {"205/3 poziomo", 2, true, true, [&](TFDrukuj& w) { select(w.PageOrientationComboBox, 0); },
         "Ten dokument drukuje się na A4 pionowo; wybrano A4 poziomo. W oknie drukowania w polu "
         "„Układ strony” wybierz „pionowy”."},
        {"204/3 on A4 pionowo", 3, false, false,
         [&](TFDrukuj& w) {
             select(w.PageSizeComboBox, 1);
             select(w.PageOrientationComboBox, 1);
         },
         "Ten dokument drukuje się na A3 poziomo; wybrano A4 pionowo. W oknie drukowania w polu "
         "„Rozmiar strony” wybierz „A3”, a w polu „Układ strony” „poziomy”."},
        {"204/3 with the A4 set, poziomo", 3, false, false,
         [&](TFDrukuj& w) {
             select(w.MarginesyComboBox, 0);
             select(w.PageOrientationComboBox, 0);
         },
         "Ten dokument drukuje się na A3 poziomo; wybrano A4 poziomo. W oknie drukowania w polu "
         "„Ustawienia druku ( marginesy )” wybierz „A3 poziomo”."},
        {"205/3 with the A3 set, its paper put right", 2, true, true,
         [&](TFDrukuj& w) {
             select(w.MarginesyComboBox, 1);
             select(w.PageSizeComboBox, 1);
             select(w.PageOrientationComboBox, 1);
         },
         "Wybrane ustawienia „A3 poziomo” są dla A3 poziomo; wybrano A4 pionowo. W oknie "
         "drukowania wybierz „A4 pionowo” w polu „Ustawienia druku ( marginesy )”."},
    };
    frameFirstPages(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.setPrintJob(c.pageCount, c.a4, c.portrait);
        window.FormShow();
        window.DuplexComboBox->setCurrentIndex(1);  // one job: the question is the only message
        c.choose(window);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::No);
        window.DrukujButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        const QString question = messages()[0].text;
        EXPECT_EQ(question.section(QStringLiteral("\n\n"), 0, 0).toStdString(), c.first);
        EXPECT_EQ(messages()[0].caption, "Obszar zadruku");
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        EXPECT_FALSE(question.contains(QStringLiteral("naciśnij")) ||
                     question.contains(QStringLiteral("kalibracji")))
            << question.toStdString();

        ASSERT_TRUE(ChooseAsTheQuestionSays(window, question)) << question.toStdString();
        dialogs.clearRequests();
        window.DrukujButtonClick();
        EXPECT_TRUE(messages().empty()) << "asked again";
        EXPECT_EQ(record.settings.back().paper, c.a4 ? QPageSize::A4 : QPageSize::A3);
        EXPECT_EQ(record.settings.back().orientation,
                  c.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_EQ(record.jobs.back().name, "TOVRIX");
        EXPECT_EQ(window.result(), QDialog::Accepted);
        window.setResult(0);
    }
}

// ART-II/205/3, an A4 pionowo document, with "Rozmiar strony" A3: all its ink fits the A3
// sheet, yet that is not its paper. "Papier" asks before anything is sent: "Nie" sends
// nothing, remembers nothing and keeps the window open; "Tak" prints on A3 pionowo.
TEST_F(DrukujPrintTest, APrintOnOtherPaperIsAskedAboutWhenAllItsInkFits)
{
    frameFirstPages(2);
    show(2);
    ASSERT_EQ(window.MarginesyComboBox->currentText(), "A4 pionowo");
    window.PageSizeComboBox->setCurrentIndex(0);
    window.DuplexComboBox->setCurrentIndex(1);  // one job: the question is the only message
    storeChoice(7);

    dialogs.answerMessage(Answer::No);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Ten dokument drukuje się na A4 pionowo; wybrano A3 pionowo. W oknie drukowania w "
              "polu „Rozmiar strony” wybierz „A4”.\n\nCzy mimo to drukować na A3 pionowo?");
    EXPECT_EQ(messages()[0].caption, "Papier");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"open Beta", "applySettings"}));
    EXPECT_EQ(record.closed, record.opened);
    EXPECT_EQ(storedChoice(), 7);
    EXPECT_EQ(window.result(), 0) << "the window stays open";

    dialogs.answerMessage(Answer::Yes);
    window.DrukujButtonClick();
    ASSERT_EQ(record.jobs.size(), 1u);
    ASSERT_EQ(record.settings.size(), 2u);
    EXPECT_TRUE(record.settings[1] ==
                (JobSettings{QPageLayout::Portrait, QPageSize::A3, QPrinter::DuplexLongSide}));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// The school deleted its A4 set: only "A3 poziomo" is left, and ART-II/205/3 opens with it,
// on A3 poziomo. "Papier" names the paper to choose and how to make, or bring back, a set for
// A4 pionowo. Chosen as it says, the A3 set puts page 2 on the right half of an A3 sheet, off
// the A4 one: "Obszar zadruku" says that the set is for A3 poziomo, again how to make or bring
// back one for A4 pionowo, that the side of page 2 comes out blank, and gives the presses
// that move page 2, as wide as it is, to where the factory set "A4 pionowo" places it: its
// ink, like a back page's, stops short of its right edge, and would fit farther right. "Tak"
// prints that side blank, as told; the presses done, both pages print on the A4 sheet
// without a question.
TEST_F(DrukujPrintTest, WithoutASetForItsPaperADocumentIsToldHowToMakeOneAndOfABlankSide)
{
    framePage(1);
    framePage(2, 700);
    ErrorStream es;
    ASSERT_TRUE(bFunMarginDeleteSettings(es, user(), "A4 pionowo")) << es.str();
    show(2);
    ASSERT_EQ(window.MarginesyComboBox->currentText(), "A3 poziomo");
    window.DuplexComboBox->setCurrentIndex(1);
    const QString noSet = QStringLiteral(
        "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A4 pionowo. Ustaw strony "
        "na A4 pionowo przyciskami pozycjonowania i zapisz je przyciskiem „Zapisz jako nowe "
        "ustawienia” albo przywróć ustawienia „A4 pionowo” przyciskiem „Przywróć oryginalne "
        "ustawienia” (zastąpi on wszystkie ustawienia z listy).");

    dialogs.answerMessage(Answer::No);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    const QString paper = messages()[0].text;
    EXPECT_EQ(paper.toStdString(),
              (QStringLiteral("Ten dokument drukuje się na A4 pionowo; wybrano A3 poziomo. W "
                              "oknie drukowania w polu „Rozmiar strony” wybierz „A4”, a w polu "
                              "„Układ strony” „pionowy”.\n\n") +
               noSet + QStringLiteral("\n\nCzy mimo to drukować na A3 poziomo?"))
                  .toStdString());
    EXPECT_EQ(messages()[0].caption, "Papier");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_TRUE(record.jobs.empty());

    ASSERT_TRUE(ChooseAsTheQuestionSays(window, paper));
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Yes);
    window.DrukujButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    const QString question = messages()[0].text;
    // Page 2 at 219 to 411 mm, its ink to 219 + 700.5 × (411 - 219 + 4.23) / 885 = 374.3 mm,
    // 168.6 mm past the printable area's 210 - 4.23 mm. Moved to "A4 pionowo"'s 9 to 201 mm,
    // as wide as it was, its ink spans 9.3 to 9 + 155.3 = 164.3 mm. The least move would
    // stop at 49 to 241 mm, its ink then 204.3 mm: every field 40 mm off its blank.
    EXPECT_EQ(
        question.toStdString(),
        (QStringLiteral("Wybrane ustawienia „A3 poziomo” są dla A3 poziomo; wybrano A4 "
                        "pionowo.\n\n") +
         noSet +
         QStringLiteral("\n\nCzęść wydruku wypadnie poza obszar, który drukarka Beta może "
                        "zadrukować, i nie zostanie wydrukowana:\n\nStr 2: druk wychodzi "
                        "168,6 mm poza prawą granicę obszaru zadruku (także poza kartkę). Ze "
                        "str. 2 nie wydrukuje się nic: ta strona kartki wyjdzie pusta. W oknie "
                        "drukowania dla str 2 naciśnij 210 razy „←”: krawędzie str 2 pokażą "
                        "lewą 9, prawą 201 mm.\n\nCzy mimo to drukować?"))
            .toStdString());
    EXPECT_EQ(messages()[0].caption, "Obszar zadruku");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    // A4 at 600 dpi is 4 960 pixels wide, 4 860 of them right of the printable area's corner.
    constexpr int kSheetRight = 4860;
    ASSERT_EQ(record.jobs.size(), 1u);
    ASSERT_EQ(record.jobs[0].pages.size(), 2u);
    EXPECT_GT(record.jobs[0].pages[1].drawn.at(0).target.left(), kSheetRight)
        << "page 2 off the sheet: its side blank";

    std::vector<PressedPage> pressed;
    ASSERT_TRUE(PressAsTheQuestionSays(window, question, pressed));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(window.pageRect(2), (MarginRect{9, 6, 201, 291}));
    window.setResult(0);
    dialogs.clearRequests();
    window.DrukujButtonClick();
    EXPECT_TRUE(messages().empty()) << "asked again";
    ASSERT_EQ(record.jobs.size(), 2u);
    EXPECT_TRUE(record.settings.back() ==
                (JobSettings{QPageLayout::Portrait, QPageSize::A4, QPrinter::DuplexLongSide}));
    for (const RecordedPage& printed : record.jobs[1].pages) {
        const QRect target = printed.drawn.at(0).target;
        EXPECT_GE(target.left(), 0);
        EXPECT_LE(target.right(), kSheetRight);
    }
}

// A margin set for other paper than the document's, chosen by mistake or the only one left,
// is named before anything is sent, whether or not any ink is cut: an A4 set puts both back
// pages of an A3 sheet on its left half, page 2 over page 3. "Nie" sends nothing. Done as
// the question says, the set chosen or every press carried out, each page prints where the
// factory set for the document's paper places it, and nothing more is asked.
TEST_F(DrukujPrintTest, ASetForOtherPaperIsNamedAndItsPagesGoWhereTheirPaperHasThem)
{
    struct Case {
        const char* what;
        bool a3;              // 204/3, three pages on A3 poziomo; else 205/3 on A4 pionowo
        bool inked;           // every page framed close to its edges; else no ink at all
        const char* removed;  // the set deleted from the list, or nullptr
        std::vector<std::pair<int, MarginRect>> printed;  // page, its place (mm)
        QString question;
    };
    // The set named, for the paper of the same name, and the set to choose instead.
    const auto setFor = [](const char* set, const char* chosen) {
        return QStringLiteral("Wybrane ustawienia „%1” są dla %1; wybrano %2.")
            .arg(QString::fromUtf8(set), QString::fromUtf8(chosen));
    };
    const auto choose = [](const char* set) {
        return QStringLiteral(" W oknie drukowania wybierz „%1” w polu „Ustawienia druku ( "
                              "marginesy )”.")
            .arg(QString::fromUtf8(set));
    };
    // Page 2 named as standing elsewhere than `paper` has it.
    const auto page2Elsewhere = [](const char* paper) {
        return QStringLiteral("\n\nStr 2 nie leży tam, gdzie jest jej miejsce na kartce %1.")
            .arg(QString::fromUtf8(paper));
    };
    const QString a4Set = setFor("A4 pionowo", "A3 poziomo");
    const QString page2ToA3 = page2Elsewhere("A3 poziomo");
    const QString noA3Set = QStringLiteral(
        "\n\nW polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A3 poziomo. Ustaw "
        "strony na A3 poziomo przyciskami pozycjonowania i zapisz je przyciskiem „Zapisz jako "
        "nowe ustawienia” albo przywróć ustawienia „A3 poziomo” przyciskiem „Przywróć "
        "oryginalne ustawienia” (zastąpi on wszystkie ustawienia z listy).");
    const QString presses = QStringLiteral(" W oknie drukowania dla str 2 naciśnij 210 razy "
                                           "„→”: krawędzie str 2 pokażą lewą 219, prawą 411 mm.");
    const QString ask = QStringLiteral("\n\nCzy mimo to drukować?");
    // Where the factory sets place the pages: A3 poziomo's back side holds page 3 on its
    // left half and page 2 on its right one.
    const MarginRect left{9, 6, 201, 291}, right{219, 6, 411, 291};
    const std::vector<std::pair<int, MarginRect>> onA3{{1, left}, {2, right}, {3, left}};
    const std::vector<std::pair<int, MarginRect>> onA4{{1, left}, {2, left}};
    // The pages without ink first: once framed, they keep their frames.
    const Case cases[] = {
        {"204/3 without ink, only the A4 set left", true, false, "A3 poziomo", onA3,
         a4Set + noA3Set + page2ToA3 + presses + ask},
        {"205/3 without ink, the A3 set chosen by mistake", false, false, nullptr, onA4,
         setFor("A3 poziomo", "A4 pionowo") + choose("A4 pionowo") + page2Elsewhere("A4 pionowo") +
             ask},
        {"204/3, only the A4 set left", true, true, "A3 poziomo", onA3,
         a4Set + noA3Set + page2ToA3 + presses + ask},
        {"204/3, the A4 set chosen by mistake", true, true, nullptr, onA3,
         a4Set + choose("A3 poziomo") + page2ToA3 + ask},
    };
    const int sizeIndex[2] = {1, 0}, orientationIndex[2] = {1, 0};  // A4 pionowo, A3 poziomo
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(folders.programFile("ustawienia.sqset"), user(),
                                   std::filesystem::copy_options::overwrite_existing);
        ErrorStream es;
        if (c.removed) {
            ASSERT_TRUE(bFunMarginDeleteSettings(es, user(), c.removed)) << es.str();
        }
        if (c.inked)
            frameFirstPages(3);
        window.setPrintJob(c.a3 ? 3 : 2, !c.a3, !c.a3);
        window.FormShow();
        window.DuplexComboBox->setCurrentIndex(1);  // one job: the question is the only message
        // The set for the other paper, then the document's paper in the paper fields.
        const int otherSet = window.MarginesyComboBox->findText(
            QString::fromUtf8(c.a3 ? "A4 pionowo" : "A3 poziomo"));
        ASSERT_GE(otherSet, 0);
        window.MarginesyComboBox->setCurrentIndex(otherSet);
        emit window.MarginesyComboBox->activated(otherSet);
        window.PageSizeComboBox->setCurrentIndex(sizeIndex[c.a3]);
        window.PageOrientationComboBox->setCurrentIndex(orientationIndex[c.a3]);
        const std::size_t jobs = record.jobs.size();

        dialogs.clearRequests();
        dialogs.answerMessage(Answer::No);
        window.DrukujButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        const QString question = messages()[0].text;
        EXPECT_EQ(question.toStdString(), c.question.toStdString());
        EXPECT_EQ(messages()[0].caption, "Papier");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        EXPECT_EQ(record.jobs.size(), jobs) << "sent after \"Nie\"";
        EXPECT_EQ(window.result(), 0) << "the window stays open";

        std::vector<PressedPage> pressed;
        if (!ChooseAsTheQuestionSays(window, question)) {
            ASSERT_TRUE(PressAsTheQuestionSays(window, question, pressed));
        }
        dialogs.clearRequests();
        window.DrukujButtonClick();
        EXPECT_TRUE(messages().empty()) << "asked again";
        ASSERT_EQ(record.jobs.size(), jobs + 1);
        std::map<int, QRect> targets;
        for (const RecordedPage& side : record.jobs.back().pages)
            for (const DrawnPage& drawn : side.drawn)
                targets[pageOf(drawn)] = drawn.target;
        ASSERT_EQ(targets.size(), c.printed.size());
        for (const auto& [page, mm] : c.printed)
            EXPECT_EQ(targets[page], PlacePage(mm, system->metrics)) << "page " << page;
        window.setResult(0);
    }
}

TEST_F(DrukujPrintTest, PrinterSetupReadsTheChoicesBack)
{
    show(2);
    window.printerObject().setPageOrientation(QPageLayout::Portrait);
    dialogs.answerPrinterSetup(false);
    window.btnPrinterSettingsClick();
    EXPECT_EQ(window.PageOrientationComboBox->currentIndex(), 1);

    window.printerObject().setPageOrientation(QPageLayout::Landscape);
    window.printerObject().setPageSize(QPageSize(QPageSize::A3));
    window.PageOrientationComboBox->setCurrentIndex(1);
    dialogs.answerPrinterSetup(true);
    window.btnPrinterSettingsClick();
    EXPECT_EQ(window.PageOrientationComboBox->currentIndex(), 0);
    EXPECT_EQ(window.PageSizeComboBox->currentIndex(), 0);
}

// "Ustawienia druku" sets the printer up in Polish and prints nothing: OK applies the paper,
// orientation and two-sided mode to the printer object, "Anuluj" leaves it alone.
TEST(PrinterSetupDialogTest, SetsThePrinterUpInPolishAndPrintsNothing)
{
    EnsureApplication();
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        PrinterSetupDialog dialog(printer);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ustawienia druku"));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        labels.sort();
        EXPECT_EQ(labels, (QStringList{
                              "Druk dwustronny:", "Drukarka:", "Orientacja:", "Rozmiar papieru:"}));
        QStringList buttons;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            buttons << button->text();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Anuluj", "OK"}));
        EXPECT_EQ(dialog.duplexModes()->itemText(0), QStringLiteral("Wyłączony"));

        dialog.paperSizes()->setCurrentIndex(dialog.paperSizes()->findData(int(QPageSize::A3)));
        dialog.orientations()->setCurrentIndex(
            dialog.orientations()->findText(QStringLiteral("pozioma")));
        dialog.reject();
    }
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    PrinterSetupDialog dialog(printer);
    ASSERT_GE(dialog.paperSizes()->findData(int(QPageSize::A3)), 0);
    dialog.paperSizes()->setCurrentIndex(dialog.paperSizes()->findData(int(QPageSize::A3)));
    dialog.orientations()->setCurrentIndex(
        dialog.orientations()->findText(QStringLiteral("pozioma")));
    dialog.accept();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
