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
#include <QToolButton>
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

// What the question "Papier" says when no set is left for A3 landscape paper.
const std::string kNoSetA3 =
    "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A3 poziomo. Ustaw strony na A3 "
    "poziomo przyciskami pozycjonowania i zapisz je przyciskiem „Zapisz jako nowe ustawienia” "
    "albo przywróć ustawienia „A3 poziomo” przyciskiem „Przywróć oryginalne ustawienia” "
    "(zastąpi on wszystkie ustawienia z listy).";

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
    // print of several pages: the page-turn prompt is answered, after the answers that
    // `answersForPick` scripts for `pick`). Returns the set the window offered.
    std::string printDocument(bool a4Portrait, const std::function<void(TFDrukuj&)>& pick = {},
                              int pageCount = 1, const std::function<void()>& answersForPick = {})
    {
        return printOn(a4Portrait, a4Portrait, pick, pageCount, answersForPick);
    }

    std::string printOn(bool a4, bool portrait, const std::function<void(TFDrukuj&)>& pick = {},
                        int pageCount = 1, const std::function<void()>& answersForPick = {})
    {
        std::string offered;
        window.setPrintJob(pageCount, a4, portrait);
        dialogs.answerModal([&](QDialog& shown) {
            auto& print = dynamic_cast<TFDrukuj&>(shown);
            offered = print.MarginesyComboBox->currentText().toStdString();
            if (pick)
                pick(print);
            print.DrukujButton->click();
        });
        if (answersForPick)
            answersForPick();
        if (pageCount > 1)
            dialogs.answerMessage(Answer::Ok);
        DialogService::instance().showModal(window.dialog());
        return offered;
    }

    // ART-II/205/3, 204/3, 205/3, 201/3, 205/3 in turn: each is offered the school's set for
    // its paper, and its pages 1 and 2 print where that set puts them.
    void printAlternatingRun()
    {
        for (const AlternatingStep& step : kAlternatingRun) {
            record = {};
            EXPECT_EQ(printDocument(step.a4Portrait, {}, step.pageCount), step.schoolSet.name)
                << step.document;
            ASSERT_EQ(record.jobs.size(), 2u) << step.document;
            for (int job = 0; job < 2; ++job) {
                ASSERT_FALSE(record.jobs[job].pages.empty()) << step.document;
                const QRect target = record.jobs[job].pages[0].drawn.at(0).target;
                EXPECT_EQ(target, PlacePage(step.schoolSet.page[job], printSystem->metrics))
                    << step.document << ", page " << job + 1;
            }
            EXPECT_TRUE(record.settings.at(0) ==
                        (step.a4Portrait ? kA4PortraitJob : kA3LandscapeJob))
                << step.document;
        }
    }

    // The question "Papier" answered "Tak" for a print on other paper (`text`), or no
    // question at all (""): scripts the answer before `print` and checks what was asked.
    template <typename Print>
    auto answeringPaperQuestion(const std::string& text, const Print& print)
    {
        dialogs.clearRequests();
        const auto result = print([this, &text] {
            if (!text.empty())
                dialogs.answerMessage(Answer::Yes);
        });
        const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::Message);
        if (text.empty()) {
            EXPECT_TRUE(asked.empty());
            return result;
        }
        EXPECT_EQ(asked.size(), 1u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].text.toStdString(), text);
            EXPECT_EQ(asked[0].caption, "Papier");
            EXPECT_EQ(asked[0].icon, MsgIcon::Question);
            EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(asked[0].defaultButton, Answer::No);
        }
        return result;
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
        std::string paperQuestion = {};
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
         {QPageLayout::Landscape, QPageSize::A4, QPrinter::DuplexNone},
         "Ten dokument drukuje się na A3 poziomo; wybrano A4 poziomo. W oknie drukowania w polu "
         "„Rozmiar strony” wybierz „A3”.\n\n" +
             kNoSetA3 + "\n\nCzy mimo to drukować na A4 poziomo?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSets(c.sets);
        remember(c.remembered);
        record = {};
        EXPECT_EQ(answeringPaperQuestion(c.paperQuestion,
                                         [&](const std::function<void()>& answer) {
                                             return printDocument(c.a4Portrait, {}, 1, answer);
                                         }),
                  c.printed.name);
        EXPECT_EQ(window.pageRects(), c.printed.page);
        ASSERT_EQ(record.settings.size(), 1u);
        EXPECT_TRUE(record.settings[0] == c.job);
        EXPECT_EQ(remembered(), c.rememberedAfter);
    }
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
        std::string paperQuestion = {};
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
         kSchoolA4,
         "Ten dokument drukuje się na A3 poziomo; wybrano A4 pionowo. W oknie drukowania w polu "
         "„Rozmiar strony” wybierz „A3”, a w polu „Układ strony” „poziomy”.\n\n" +
             kNoSetA3 + "\n\nCzy mimo to drukować na A4 pionowo?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSets(c.sets);
        remember(c.remembered);
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(0, 0),
                                             std::string(c.rememberedForA3)));
        EXPECT_EQ(answeringPaperQuestion(c.paperQuestion,
                                         [&](const std::function<void()>& answer) {
                                             return printDocument(false, {}, 1, answer);
                                         }),
                  c.printed.name);
        EXPECT_EQ(window.pageRects(), c.printed.page);
    }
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

    printAlternatingRun();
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
    EXPECT_EQ(answeringPaperQuestion(
                  "Ten dokument drukuje się na A4 pionowo; wybrano A3 poziomo. W oknie drukowania "
                  "w polu „Ustawienia druku ( marginesy )” wybierz „A4 pionowo”.\n\nCzy mimo to "
                  "drukować na A3 poziomo?",
                  [&](const std::function<void()>& answer) {
                      return printDocument(true, pickA3, 1, answer);
                  }),
              "A4 pionowo");
    EXPECT_EQ(remembered(), 1);
    EXPECT_EQ(printDocument(false), "A3 poziomo");
    ASSERT_EQ(record.settings.size(), 4u);
    EXPECT_TRUE(record.settings[0] == kA3LandscapeJob);
    EXPECT_TRUE(record.settings[1] == kA4PortraitJob);
    EXPECT_TRUE(record.settings[2] == kA3LandscapeJob);
    EXPECT_TRUE(record.settings[3] == kA3LandscapeJob);
}

// "Zapisz jako nowe ustawienia" in the window of an A3 and of an A4 document, then "Drukuj":
// the new set stays chosen with its paper, prints on it and where it says, and becomes the
// set remembered for its paper; the other paper's memory is left alone.
TEST_F(DocumentPaperTest, ANewSetStaysChosenPrintsOnItsPaperAndIsRememberedOnceItPrints)
{
    struct Case {
        const char* name;
        bool a4Portrait;
        int pageCount;
        const MarginSet& factory;  // offered at opening, then nudged
        const JobSettings& job;
    };
    const Case cases[] = {
        {"Nasza szkoła A3", false, 3, kA3Landscape, kA3LandscapeJob},
        {"Nasza szkoła A4", true, 2, kA4Portrait, kA4PortraitJob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSets({kA4Portrait, kA3Landscape, kSchoolA4, kSchoolA3});
        remember(0);
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(1, 1), kSchoolA4.name));
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(0, 0), kSchoolA3.name));
        record = {};
        MarginSet saved = c.factory;
        saved.name = c.name;
        saved.page[0].X1 += 1;  // page 1 nudged right
        saved.page[0].X2 += 1;
        std::string chosenAfterSave;
        printDocument(
            c.a4Portrait,
            [&](TFDrukuj& print) {
                print.MarginesyComboBox->setCurrentIndex(
                    print.MarginesyComboBox->findText(QString::fromStdString(c.factory.name)));
                print.MarginesyComboBoxChange();
                print.SpeedButton[3]->click();  // page 1 right
                print.SaveNewSettingsButton->click();
                chosenAfterSave = print.MarginesyComboBox->currentText().toStdString();
                EXPECT_EQ(print.pageRects(), saved.page);
                EXPECT_EQ(print.PageSizeComboBox->currentIndex(), saved.A4);
                EXPECT_EQ(print.PageOrientationComboBox->currentIndex(), saved.Portrait);
                EXPECT_EQ(rememberedFor(saved.A4, saved.Portrait),
                          c.a4Portrait ? kSchoolA4.name : kSchoolA3.name)
                    << "saved, not yet printed";
            },
            c.pageCount, [&] { dialogs.answerInput(QString::fromUtf8(c.name)); });
        EXPECT_EQ(chosenAfterSave, c.name);
        ASSERT_EQ(record.settings.size(), 1u);
        EXPECT_TRUE(record.settings[0] == c.job);
        ASSERT_EQ(record.jobs.size(), 2u);
        for (int job = 0; job < 2; ++job)
            EXPECT_EQ(record.jobs[job].pages.at(0).drawn.at(0).target,
                      PlacePage(saved.page[job], printSystem->metrics))
                << "page " << job + 1;
        EXPECT_EQ(rememberedFor(saved.A4, saved.Portrait), c.name);
        EXPECT_EQ(rememberedFor(!saved.A4, !saved.Portrait),
                  c.a4Portrait ? kSchoolA3.name : kSchoolA4.name);
    }
}

// "Usuń ustawienia" and "Przywróć oryginalne ustawienia" leave a set for the document's paper
// chosen: the one last printed on it when it is still there, else the first for that paper.
TEST_F(DocumentPaperTest, DeleteAndRestoreKeepTheDocumentsPaper)
{
    struct Case {
        const char* what;
        bool a4Portrait;
        const char* selectedBefore;
        bool restore;  // else delete the selected set
        const MarginSet& chosen;
        const JobSettings& job;
    };
    const Case cases[] = {
        {"A3: the school's A3 set deleted", false, "P4 A3 nierowne", false, kA3Landscape,
         kA3LandscapeJob},
        {"A3: an A4 set deleted", false, "P4 A4 nierowne", false, kSchoolA3, kA3LandscapeJob},
        {"A4: the first set deleted", true, "A4 pionowo", false, kSchoolA4, kA4PortraitJob},
        {"A3: factory sets restored", false, "P4 A3 nierowne", true, kA3Landscape, kA3LandscapeJob},
        {"A4: factory sets restored", true, "P4 A4 nierowne", true, kA4Portrait, kA4PortraitJob},
    };
    std::printf("| document | action | set chosen after it |\n|---|---|---|\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSets({kA4Portrait, kA3Landscape, kSchoolA4, kSchoolA3});
        ErrorStream es;
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(1, 1), kSchoolA4.name));
        ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(0, 0), kSchoolA3.name));
        record = {};
        std::string chosen;
        printDocument(c.a4Portrait, [&](TFDrukuj& print) {
            print.MarginesyComboBox->setCurrentIndex(
                print.MarginesyComboBox->findText(QString::fromUtf8(c.selectedBefore)));
            print.MarginesyComboBoxChange();
            dialogs.answerMessage(Answer::Yes);
            if (c.restore)
                print.ResetButton->click();
            else
                print.DeleteSettingsButton->click();
            chosen = print.MarginesyComboBox->currentText().toStdString();
            EXPECT_EQ(print.pageRects(), c.chosen.page);
        });
        EXPECT_EQ(chosen, c.chosen.name);
        ASSERT_EQ(record.settings.size(), 1u);
        EXPECT_TRUE(record.settings[0] == c.job);
        std::printf("| %s | %s %s | %s |\n", c.a4Portrait ? "A4 pionowo" : "A3 poziomo",
                    c.restore ? "restore, chosen before:" : "delete", c.selectedBefore,
                    chosen.c_str());
    }
}

// Two sets saved in one opening and not printed with, the window then closed: the school's
// own sets are still offered, and print, for the documents alternating between the papers.
TEST_F(DocumentPaperTest, SetsSavedButNotPrintedAreNotOfferedAsTheLastUsed)
{
    storeSets({kA4Portrait, kA3Landscape, kSchoolA4, kSchoolA3});
    remember(3);
    ErrorStream es;
    ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(1, 1), kSchoolA4.name));
    ASSERT_TRUE(bFunSqlSettingWriteValue(es, PaperMarginSettingKey(0, 0), kSchoolA3.name));
    window.setPrintJob(2, true, true);
    dialogs.answerModal([this](QDialog& shown) {
        auto& print = dynamic_cast<TFDrukuj&>(shown);
        print.SpeedButton[2]->click();  // page 1 down
        dialogs.answerInput(QStringLiteral("próba A4"));
        print.SaveNewSettingsButton->click();
        print.PageSizeComboBox->setCurrentIndex(0);
        print.PageOrientationComboBox->setCurrentIndex(0);
        dialogs.answerInput(QStringLiteral("próba A3"));
        print.SaveNewSettingsButton->click();
        print.AnulujButton->click();
    });
    DialogService::instance().showModal(window.dialog());
    EXPECT_EQ(remembered(), 3);
    EXPECT_EQ(rememberedFor(1, 1), kSchoolA4.name);
    EXPECT_EQ(rememberedFor(0, 0), kSchoolA3.name);

    printAlternatingRun();
}

// Each of the four papers and orientations remembers the set last printed on it: an A4
// landscape print does not take the place of the A4 portrait one, nor an A3 portrait print
// that of A3 landscape.
TEST_F(DocumentPaperTest, EachPaperSizeAndOrientationRemembersItsOwnSet)
{
    struct Paper {
        int a4, portrait;
        const MarginSet& first;
        MarginSet school;
    };
    const auto school = [](const char* name, const MarginSet& like) {
        MarginSet set = like;
        set.name = name;
        set.page[0].X1 += 2;
        return set;
    };
    const Paper papers[] = {
        {1, 1, kA4Portrait, school("szkoła A4 pionowo", kA4Portrait)},
        {1, 0, kA4Landscape, school("szkoła A4 poziomo", kA4Landscape)},
        {0, 1, kA3Portrait, school("szkoła A3 pionowo", kA3Portrait)},
        {0, 0, kA3Landscape, school("szkoła A3 poziomo", kA3Landscape)},
    };
    std::vector<MarginSet> sets;
    for (const Paper& paper : papers)
        sets.push_back(paper.first);
    for (const Paper& paper : papers)
        sets.push_back(paper.school);
    storeSets(sets);
    remember(0);
    for (const Paper& paper : papers)
        printOn(paper.a4, paper.portrait, [&](TFDrukuj& print) {
            print.MarginesyComboBox->setCurrentIndex(
                print.MarginesyComboBox->findText(QString::fromStdString(paper.school.name)));
            print.MarginesyComboBoxChange();
        });
    for (std::size_t p = 0; p < std::size(papers); ++p) {
        const Paper& paper = papers[p];
        remember(int(4 + (p + 1) % 4));  // last printed on another paper
        EXPECT_EQ(printOn(paper.a4, paper.portrait), paper.school.name)
            << "A" << (paper.a4 ? 4 : 3) << (paper.portrait ? " portrait" : " landscape");
        EXPECT_EQ(window.pageRects(), paper.school.page);
    }
}

}  // namespace
