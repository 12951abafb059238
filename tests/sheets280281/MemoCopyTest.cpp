// A certificate's memo copied into a grade-sheet memo, for every kind of sheet page: every
// word arrives, lines end where the page's printed lines end and with no blank, and a memo
// whose page cannot print all its lines keeps them, is marked over its limit and the load
// says how many lines will not fit. The page's own preview is the judge: it prints every
// word exactly when the memo is not marked.
#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/Memo.h"
#include "platform/ScriptedDialogs.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/sheets280281/SheetPreview.h"
#include "tests/support/TempFolders.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One copy route: a certificate memo feeding a sheet page memo. The column is zero-based here, and
// the test passes column + 1 to CopyGradesToSheet.
struct Target {
    const char* certificate;
    const char* source;  // the certificate's memo
    const char* page;
    int column;  // index of the load bar's column list
    const char* memo;
};

// One memo of each kind of sheet page (and every limit the copies meet).
const Target kTargets[] = {
    {"TFSwiad205kl2", "ZMIENNA_Szczegolne_STR2_DATA_MEMO", "TFArkusz283str2", 1,
     "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO"},
    {"TFSwiad205wkl4", "ZMIENNA_Szczegolne_STR2_DATA_MEMO", "TFArkusz283str3", 0,
     "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO"},
    {"TFSwiad221", "ZMIENNA_Szczegolne_STR2_DATA_MEMO", "TFArkusz283str4", 0,
     "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"},
    {"TFSwiad200", "ZMIENNA_Zachowanie_STR2_DATA_MEMO", "TFArkusz280str2", 0,
     "ZMIENNA_Zachowanie1_DATA_MEMO"},
    {"TFSwiad200", "ZMIENNA_ObZajEdu_STR2_DATA_MEMO", "TFArkusz280str3", 0,
     "ZMIENNA_ObZajEduOgol1_DATA_MEMO"},
    {"TFSwiad200", "ZMIENNA_Szczegolne_STR2_DATA_MEMO", "TFArkusz280str5", 0,
     "ZMIENNA_SzczegolneOs_DATA_MEMO"},
    {"TFSwiad220w", "ZMIENNA_Szczegolne_STR3_DATA_MEMO", "TFArkusz280str7", 1,
     "ZMIENNA_Szczegolne2_DATA_MEMO"},
    {"TFSwiad201", "ZMIENNA_Szczegolne_STR3_DATA_MEMO", "TFArkusz281str2", 0,
     "ZMIENNA_Szczegolne1_DATA_MEMO"},
    {"TFSwiad203", "ZMIENNA_Szczegolne_STR3_DATA_MEMO", "TFArkusz281str4", 1,
     "ZMIENNA_Szczegolne2_DATA_MEMO"},
    {"TFSwiad204", "ZMIENNA_Szczegolne_STR3_DATA_MEMO", "TFArkusz281str7", 0,
     "ZMIENNA_Szczegolne1_DATA_MEMO"},
};

// How many printed lines this paragraph wraps into depends on the page's font and box width. That
// is why the case using it leaves the unprinted count to the preview.
const QString kParagraph = QStringLiteral(
    "Laureat pierwszego miejsca w ogólnopolskim konkursie pianistycznym oraz finalista "
    "przeglądu zespołów kameralnych i solistów w konkursie regionalnym");

struct Copy {
    const char* kind;
    QString text;
    // The value -1 skips the exact count check, and only the preview comparison below judges the
    // copy.
    int unprinted;  // lines the page will not print; -1: as many as the preview leaves out
};

// For a limit of 4, the test expects "exactly at the limit" to be four numbered lines with 0
// unprinted, and "one over" to be five lines with 1 unprinted. Lines are joined with "\r\n", the
// separator the copied text is later split on.
std::vector<Copy> CopiesFor(int limit)
{
    return {
        {"short", "Laureat konkursu", 0},
        {"exactly at the limit", NumberedLines(limit, "wyróżnienie"), 0},
        {"one over", NumberedLines(limit + 1, "wyróżnienie"), 1},
        {"a long paragraph and short lines", kParagraph + "\r\ndruga linia\r\ntrzecia linia", -1}};
}

// Splitting on any run of whitespace and dropping empty pieces makes comparisons ignore where
// lines break. For example, "a\r\nb" and "a b" both give [a, b].
QStringList Words(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// Each test starts with the application, the factory calibration installed into its own temporary
// folders, a student and a registry of forms.
class MemoCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        InstallFactoryCalibration(folders);
    }

    TempFolders folders;
    TestStudent student;
    FormRegistry registry;
};

TEST_F(MemoCopy, EveryWordArrivesAndWhatThePageCannotPrintIsMarked)
{
    for (const Target& t : kTargets) {
        DocumentForm& certificate = *registry.form(t.certificate);
        DocumentForm& page = *registry.form(t.page);
        const int memo = page.find(QString::fromLatin1(t.memo));
        ASSERT_GE(memo, 0) << t.memo;
        const LayoutComponent& box = page.component(memo);
        // The page memo's line limit decides both which copies are made and how many lines the
        // page is expected to print when a copy overflows.
        const int limit = box.lineLimit;
        // This is the page's own code as its load bar knows it, and it is passed to the
        // certificate so the copy targets this page.
        const int pageCode = page.definition().loadBar->pageCode;
        for (const Copy& copy : CopiesFor(limit)) {
            SCOPED_TRACE(std::string(t.page) + " " + t.memo + ", " + copy.kind);
            // Both forms are emptied before every copy so that words left from the previous copy
            // cannot be counted again.
            page.ClearFields();
            certificate.ClearFields();
            certificate.setText(certificate.find(QString::fromLatin1(t.source)), copy.text,
                                DocumentForm::Origin::Stored);
            // The returned counts say how many lines, and in how many memos, the page will not
            // print.
            const DocumentForm::Unprinted unprinted =
                certificate.CopyGradesToSheet(t.column + 1, pageCode, false);

            const QString copied = page.text(memo);
            EXPECT_EQ(Words(copied), Words(copy.text));
            // A wrapped line must not keep the blank at which it was broken.
            for (const QString& line : copied.split("\r\n"))
                EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
            if (copy.unprinted >= 0) {
                EXPECT_EQ(unprinted.lines, copy.unprinted);
            }
            // Only one memo is copied here, so the memo count is 1 exactly when any line is left
            // unprinted.
            EXPECT_EQ(unprinted.memos, unprinted.lines > 0 ? 1 : 0);

            // What the page prints in the memo's box: each line within the box, every word
            // exactly when nothing is unprinted, else the first lines of the limit.
            QStringList printed;
            int printedLines = 0;
            // A preview run counts as part of the memo when its centre lies inside the memo's
            // layout box. This keeps neighbouring fields that merely touch the box out of the
            // count.
            const QRect area(box.rect.x1, box.rect.y1, box.rect.width(), box.rect.height());
            for (const TextRun& run : PreviewRuns(page)) {
                if (!area.contains(run.box.center()))
                    continue;
                ++printedLines;
                printed << Words(run.text);
                // The trimmed width of each run must fit the box, with one unit of tolerance for
                // rounding.
                EXPECT_LE(QFontMetricsF(run.font).horizontalAdvance(run.text.trimmed()),
                          box.rect.width() + 1)
                    << run.text.toStdString();
            }
            const QStringList all = Words(copy.text);
            // With nothing unprinted, the words printed must equal the words copied. Otherwise the
            // page must print exactly limit lines, and those words must be a strict leading part
            // of the copy.
            if (unprinted.lines == 0) {
                EXPECT_EQ(printed, all);
            } else {
                EXPECT_EQ(printedLines, limit);
                EXPECT_LT(printed.size(), all.size());
                EXPECT_EQ(printed, all.mid(0, printed.size()));
            }

            // The window marks the memo as a certificate's memo is marked.
            auto* shown = qobject_cast<Memo*>(page.window().widget(memo));
            ASSERT_NE(shown, nullptr);
            // The over-limit mark and the tooltip must agree with the count the copy returned. A
            // memo within its limit must carry no tooltip at all.
            EXPECT_EQ(shown->overLimit(), unprinted.lines > 0);
            EXPECT_EQ(shown->toolTip(),
                      unprinted.lines > 0 ? Memo::overLimitHint(limit) : QString());
            // The window is released only after the widget checks that needed it.
            page.releaseWindow();
        }
    }
}

TEST_F(MemoCopy, TheLoadSaysHowManyLinesWillNotFit)
{
    // The certificate value indexes the page load bar's certificate list. The form class to fill
    // is taken from that list, not named directly.
    struct Case {
        const char* page;
        int certificate;  // index of the load bar's list
        const char* source;
        QString text;
        QString told;  // empty: nothing to tell
    };
    // The counts in these messages imply a limit of 3 lines on both routes. For 283str3, 3 lines
    // fit, 5 lines leave 2 and 8 lines leave 5. For 281str4, 4 lines leave 1. The expected wording
    // differs for the counts 1, 2 and 5.
    const Case cases[] = {
        {"TFArkusz283str3", 4, "ZMIENNA_Szczegolne_STR2_DATA_MEMO", NumberedLines(3), {}},
        {"TFArkusz283str3", 4, "ZMIENNA_Szczegolne_STR2_DATA_MEMO", NumberedLines(5),
         "Wczytany tekst nie mieści się w polu arkusza: na druku nie zmieszczą się 2 wiersze.\n\n"
         "Tekst wczytano w całości. Pole ma pomarańczową ramkę; skróć tekst, aby wydrukować go "
         "cały."},
        {"TFArkusz283str3", 4, "ZMIENNA_Szczegolne_STR2_DATA_MEMO", NumberedLines(8),
         "Wczytany tekst nie mieści się w polu arkusza: na druku nie zmieści się 5 wierszy.\n\n"
         "Tekst wczytano w całości. Pole ma pomarańczową ramkę; skróć tekst, aby wydrukować go "
         "cały."},
        {"TFArkusz281str4", 0, "ZMIENNA_Szczegolne_STR3_DATA_MEMO", NumberedLines(4),
         "Wczytany tekst nie mieści się w polu arkusza: na druku nie zmieści się 1 wiersz.\n\n"
         "Tekst wczytano w całości. Pole ma pomarańczową ramkę; skróć tekst, aby wydrukować go "
         "cały."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.text.toStdString());
        DocumentForm& page = *registry.form(c.page);
        DocumentForm& certificate =
            *registry.form(page.definition().loadBar->certificates[c.certificate].formClass);
        certificate.ClearFields();
        certificate.setText(certificate.find(QString::fromLatin1(c.source)), c.text,
                            DocumentForm::Origin::Stored);
        // A fresh recorder per case keeps each case's message list separate. An OK answer is
        // scripted only when a message is expected.
        ScriptedDialogs dialogs;
        if (!c.told.isEmpty())
            dialogs.answerMessage(Answer::Ok);
        // The case's certificate is loaded into column 0 of the page, without subject names.
        page.loadColumn(c.certificate, 0, false);
        const std::vector<DialogRequest> told = dialogs.requestsOf(DialogKind::Message);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        // A case that expects a message must get exactly one, with this caption, a warning icon
        // and an OK button.
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].text, c.told);
        EXPECT_EQ(told[0].caption, "Uwaga");
        EXPECT_EQ(told[0].icon, MsgIcon::Warning);
        EXPECT_EQ(told[0].buttons, MsgButtons::Ok);
    }
}

TEST_F(MemoCopy, SeveralMemosOverTheirLimitsAreToldTogether)
{
    DocumentForm& certificate = *registry.form("TFSwiad200");
    certificate.ClearFields();
    // Both memos feed the same page, TFArkusz280str2, so a single load brings both over their
    // limits at once.
    certificate.setText(certificate.find(u"ZMIENNA_Zachowanie_STR2_DATA_MEMO"), NumberedLines(8),
                        DocumentForm::Origin::Stored);
    certificate.setText(certificate.find(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO"), NumberedLines(6),
                        DocumentForm::Origin::Stored);
    ScriptedDialogs dialogs;
    dialogs.answerMessage(Answer::Ok);
    registry.form("TFArkusz280str2")->loadColumn(0, 0, false);
    const std::vector<DialogRequest> told = dialogs.requestsOf(DialogKind::Message);
    // The two overflows are summed into one message: 2 + 2 = 4 lines in 2 fields, acknowledged by
    // the single scripted OK.
    ASSERT_EQ(told.size(), 1U);
    // Behaviour: 8 lines, 6 printed; special achievements: 6 lines, 4 printed.
    EXPECT_EQ(told[0].text,
              "Wczytane teksty nie mieszczą się w 2 polach arkusza: na druku nie zmieszczą się 4 "
              "wiersze.\n\nTeksty wczytano w całości. Pola mają pomarańczowe ramki; skróć teksty, "
              "aby wydrukować je całe.");
}

}  // namespace
