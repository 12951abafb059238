// The print window offers each document its own paper: a margin set remembered from a print
// on other paper gives way to the set last printed with on the document's paper, else to the
// first set for it, and what the user picks in the window is what prints and what is
// remembered.
#include "render/DrukujWindow.h"
#include "render/PrintPlacement.h"
#include "tests/print/AlternatingRun.h"
#include "tests/print/RecordingPrint.h"
#include "tests/render/RenderFixtures.h"
#include "tests/support/TempFolders.h"
#include "platform/ScriptedDialogs.h"
#include "store/ErrorStream.h"
#include "store/Margins.h"
#include "store/Settings.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Page 1's left edge tells the sets apart.
const MarginSet kA4Portrait{
    "A4 pionowo", {{{9, 6, 201, 291}, {9, 6, 201, 291}, {9, 6, 201, 291}, {9, 6, 201, 291}}}, 1, 1};
const MarginSet kA3Portrait{
    "A3 pionowo",
    {{{12, 6, 285, 411}, {12, 6, 285, 411}, {12, 6, 285, 411}, {12, 6, 285, 411}}},
    0,
    1};
const MarginSet kA3Landscape{
    "A3 poziomo",
    {{{9, 6, 201, 291}, {219, 6, 411, 291}, {9, 6, 201, 291}, {219, 6, 411, 291}}},
    0,
    0};
const MarginSet kA4Landscape{
    "A4 poziomo", {{{7, 5, 290, 200}, {7, 5, 290, 200}, {7, 5, 290, 200}, {7, 5, 290, 200}}}, 1, 0};

const JobSettings kA4PortraitJob{QPageLayout::Portrait, QPageSize::A4, QPrinter::DuplexNone};
const JobSettings kA3LandscapeJob{QPageLayout::Landscape, QPageSize::A3, QPrinter::DuplexNone};

class DocumentPaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        folders.copyFactoryFiles();
        std::filesystem::copy_file(folders.programFile("ustawienia.sqset"),
                                   folders.dataFile("ustawienia.sqset"));
        auto system = std::make_unique<RecordingPrintSystem>(record, QStringList{"Alpha"},
                                                             QStringLiteral("Alpha"));
        printSystem = system.get();
        window.setPrintSystem(std::move(system));
    }

    void storeSets(const std::vector<MarginSet>& sets)
    {
        ErrorStream es;
        const std::string file = folders.dataFile("ustawienia.sqset");
        std::vector<MarginSet> stored;
        ASSERT_TRUE(bFunMarginReadData(es, file, stored)) << es.str();
        for (const MarginSet& set : stored)
            ASSERT_TRUE(bFunMarginDeleteSettings(es, file, set.name)) << es.str();
        for (const MarginSet& set : sets)
            ASSERT_TRUE(bFunMarginWriteNewSettings(es, file, set)) << es.str();
    }

    void remember(int index)
    {
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, "print_margin", index)) << es.str();
    }

    int remembered()
    {
        ErrorStream es;
        int index = -99;
        EXPECT_TRUE(bFunSqlGetSettingsValue(es, "print_margin", index)) << es.str();
        return index;
    }

    std::string rememberedFor(int a4, int portrait)
    {
        ErrorStream es;
        std::string name = "?";
        EXPECT_TRUE(bFunSqlGetSettingsValue(es, PaperMarginSettingKey(a4, portrait), name))
            << es.str();
        return name;
    }

    // Opens the window for a document of `pageCount` pages on A4 portrait (true) or A3
    // landscape (false) paper, lets `pick` act as the user, and presses "Drukuj" (a one-sided
    // print of several pages: the page-turn prompt is answered). Returns the set the window
    // offered.
    std::string printDocument(bool a4Portrait, const std::function<void(TFDrukuj&)>& pick = {},
                              int pageCount = 1)
    {
        std::string offered;
        window.setPrintJob(pageCount, a4Portrait, a4Portrait);
        dialogs.answerModal([&](QDialog& shown) {
            auto& print = dynamic_cast<TFDrukuj&>(shown);
            offered = print.MarginesyComboBox->currentText().toStdString();
            if (pick)
                pick(print);
            print.DrukujButton->click();
        });
        if (pageCount > 1)
            dialogs.answerMessage(Answer::Ok);
        DialogService::instance().showModal(window.dialog());
        return offered;
    }

    TempFolders folders;
    ScriptedDialogs dialogs;
    PageImages pages;
    ErrorStream errors;
    PrintRecord record;
    TFDrukuj window{pages, errors};
    RecordingPrintSystem* printSystem = nullptr;
};

TEST_F(DocumentPaperTest, TheRememberedSetGivesWayToTheFirstSetOnTheDocumentsPaper)
{
    struct Case {
        const char* what;
        std::vector<MarginSet> sets;
        int remembered;
        bool a4Portrait;
        const MarginSet& printed;
        int rememberedAfter;
        const JobSettings& job;
    };
    const std::vector<MarginSet> factory{kA4Portrait, kA3Landscape};
    const Case cases[] = {
        {"an A4 blank after an A3 print", factory, 1, true, kA4Portrait, 0, kA4PortraitJob},
        {"an A3 blank after an A4 print", factory, 0, false, kA3Landscape, 1, kA3LandscapeJob},
        {"the remembered set fits the A4 blank", factory, 0, true, kA4Portrait, 0, kA4PortraitJob},
        {"the remembered set fits the A3 blank", factory, 1, false, kA3Landscape, 1,
         kA3LandscapeJob},
        {"nothing remembered beyond the list", factory, 5, false, kA3Landscape, 1, kA3LandscapeJob},
        {"size and orientation both count",
         {kA4Portrait, kA3Portrait, kA4Landscape, kA3Landscape},
         0,
         false,
         kA3Landscape,
         3,
         kA3LandscapeJob},
        {"no set for A3: the remembered one stays",
         {kA4Portrait, kA4Landscape},
         1,
         false,
         kA4Landscape,
         1,
         {QPageLayout::Landscape, QPageSize::A4, QPrinter::DuplexNone}},
    };
    for (const Case& c : cases) {
        storeSets(c.sets);
        remember(c.remembered);
        record = {};
        EXPECT_EQ(printDocument(c.a4Portrait), c.printed.name) << c.what;
        EXPECT_EQ(window.pageRects(), c.printed.page) << c.what;
        ASSERT_EQ(record.settings.size(), 1u) << c.what;
        EXPECT_TRUE(record.settings[0] == c.job) << c.what;
        EXPECT_EQ(remembered(), c.rememberedAfter) << c.what;
    }
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty());
}

TEST_F(DocumentPaperTest, NothingRememberedKeepsTheDocumentsPaper)
{
    remember(-1);
    EXPECT_EQ(printDocument(false), "");
    ASSERT_EQ(record.settings.size(), 1u);
    EXPECT_TRUE(record.settings[0] == kA3LandscapeJob);
    EXPECT_EQ(remembered(), -1);
}

TEST_F(DocumentPaperTest, EachPaperRemembersItsOwnSet)
{
    struct Case {
        const char* what;
        std::vector<MarginSet> sets;
        int remembered;               // "print_margin"
        const char* rememberedForA3;  // the set last printed with on A3 landscape
        const MarginSet& printed;
    };
    const std::vector<MarginSet> sets{kA4Portrait, kA3Landscape, kSchoolA4, kSchoolA3};
    const MarginSet kOtherNamedA3{"P4 A3 nierowne", kA4Portrait.page, 1, 1};
    const Case cases[] = {
        {"the set last printed on A3 comes back", sets, 2, "P4 A3 nierowne", kSchoolA3},
        {"the remembered set fits: it stays", sets, 1, "P4 A3 nierowne", kA3Landscape},
        {"nothing printed on A3 yet: the first A3 set", sets, 2, "", kA3Landscape},
        {"the set printed on A3 was deleted",
         {kA4Portrait, kA3Landscape, kSchoolA4},
         2,
         "P4 A3 nierowne",
         kA3Landscape},
        {"its name now belongs to an A4 set",
         {kA4Portrait, kA3Landscape, kSchoolA4, kOtherNamedA3},
         2,
         "P4 A3 nierowne",
         kA3Landscape},
        {"no A3 set at all: the remembered one stays",
         {kA4Portrait, kSchoolA4},
         1,
         "P4 A3 nierowne",
         kSchoolA4},
    };
    for (const Case& c : cases) {
        storeSets(c.sets);
        remember(c.remembered);
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(0, 0),
                                             std::string(c.rememberedForA3)));
        EXPECT_EQ(printDocument(false), c.printed.name) << c.what;
        EXPECT_EQ(window.pageRects(), c.printed.page) << c.what;
    }
    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty());
}

// A school with its own A4 and A3 sets prints each once, then alternates ART-II/205/3 (A4
// portrait, two pages), ART-II/204/3 and ART-II/201/3 (A3 landscape, three pages): its own
// set is offered every time, and what prints is placed by it.
TEST_F(DocumentPaperTest, AlternatingDocumentsKeepTheSchoolsOwnSets)
{
    storeSets({kA4Portrait, kA3Landscape, kSchoolA4, kSchoolA3});
    remember(0);
    const auto pick = [](const MarginSet& set) {
        return [&set](TFDrukuj& print) {
            print.MarginesyComboBox->setCurrentIndex(
                print.MarginesyComboBox->findText(QString::fromStdString(set.name)));
            print.MarginesyComboBoxChange();
        };
    };
    EXPECT_EQ(printDocument(true, pick(kSchoolA4), 2), "A4 pionowo");
    EXPECT_EQ(printDocument(false, pick(kSchoolA3), 3), "A3 poziomo");
    EXPECT_EQ(rememberedFor(1, 1), kSchoolA4.name);
    EXPECT_EQ(rememberedFor(0, 0), kSchoolA3.name);

    for (const AlternatingStep& step : kAlternatingRun) {
        record = {};
        EXPECT_EQ(printDocument(step.a4Portrait, {}, step.pageCount), step.schoolSet.name)
            << step.document;
        ASSERT_EQ(record.jobs.size(), 2u) << step.document;
        // Page 1 in the first job, page 2 in the second: each where the set puts it.
        for (int job = 0; job < 2; ++job) {
            ASSERT_FALSE(record.jobs[job].pages.empty()) << step.document;
            const QRect target = record.jobs[job].pages[0].drawn.at(0).target;
            EXPECT_EQ(target, PlacePage(step.schoolSet.page[job], printSystem->metrics))
                << step.document << ", page " << job + 1;
        }
        EXPECT_TRUE(record.settings.at(0) == (step.a4Portrait ? kA4PortraitJob : kA3LandscapeJob))
            << step.document;
    }
}

// A set saved in the window is the one its paper offers next, before the factory set.
TEST_F(DocumentPaperTest, ASavedSetIsOfferedForItsPaper)
{
    storeSets({kA4Portrait, kA3Landscape});
    remember(0);
    printDocument(false, [this](TFDrukuj& print) {
        dialogs.answerInput(QStringLiteral("P4 A3 nierowne"));
        print.SaveNewSettingsButton->click();
    });
    EXPECT_EQ(rememberedFor(0, 0), "P4 A3 nierowne");
    remember(0);
    EXPECT_EQ(printDocument(false), "P4 A3 nierowne");
}

// One program run: an A3 certificate, then an A4 one, then an A4 one on A3 paper because
// the user picks the A3 set, then an A3 one again.
TEST_F(DocumentPaperTest, WhatTheUserPicksPrintsAndIsRememberedForTheNextPrint)
{
    const auto pickA3 = [](TFDrukuj& print) {
        print.MarginesyComboBox->setCurrentIndex(1);
        print.MarginesyComboBoxChange();
    };
    remember(0);
    EXPECT_EQ(printDocument(false), "A3 poziomo");
    EXPECT_EQ(printDocument(true), "A4 pionowo");
    EXPECT_EQ(printDocument(true, pickA3), "A4 pionowo");
    EXPECT_EQ(remembered(), 1);
    EXPECT_EQ(printDocument(false), "A3 poziomo");
    ASSERT_EQ(record.settings.size(), 4u);
    EXPECT_TRUE(record.settings[0] == kA3LandscapeJob);
    EXPECT_TRUE(record.settings[1] == kA4PortraitJob);
    EXPECT_TRUE(record.settings[2] == kA3LandscapeJob);
    EXPECT_TRUE(record.settings[3] == kA3LandscapeJob);
}

}  // namespace
