// Copying a certificate into the ART-II/283/3 year pages, and the school-data copy.
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "forms/LayoutValidator.h"
#include "platform/ComboBox.h"
#include "platform/ScriptedDialogs.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/LayoutTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TempFolders.h"
#include "tests/support/Typing.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class CopyToSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Clearing runs before the source values are set, so the snapshots in the tests start from
        // cleared forms plus the values set below.
        registry.clearAll();
        DocumentForm& cert = *registry.form("TFSwiad205kl2");
        cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "2002");
        cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2003");
        cert.setText(u"ZMIENNA_Klasa_STR1_DATA_EDIT", "drugiej");
        cert.setText(u"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "12");
        // Rows run from 1 to 17. The page-three test expects exactly one grade per row on the
        // sheet, so changing this count changes that expected snapshot.
        for (int r = 1; r <= 17; ++r) {
            cert.setText(QString("ZMIENNA_ObowiazkowyEduOpis%1_STR2_DATA_EDIT").arg(r),
                         QString("przedmiot %1").arg(r));
            cert.setText(QString("ZMIENNA_ObowiazkowyEduOcn%1_STR2_DATA_COMBOBOX").arg(r), "dobry");
        }
        // The value ends in a blank. The page-three test expects it on the sheet unchanged, blank
        // included.
        cert.setText(u"ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX", "uczestniczył ");
        // The memo holds CRLF-separated lines. On a sheet they are expected as separate MEMO01 to
        // MEMO05 fields, one per line.
        cert.setText(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO", "1\r\n2\r\n3\r\n4\r\n5");
    }
    FormRegistry registry;
};

}  // namespace

// Diffing a snapshot taken before the copy against one taken after catches every field that
// changed anywhere in the registry. A stray write to another column or page therefore fails the
// equality, not only a missing expected value.
TEST_F(CopyToSheet, PageThreeColumnOneWritesDigitZeroOnly)
{
    const Snapshot before = TakeSnapshot(registry);
    // The names option is false, and no ObowiazkowyOpis field appears among the expected changes.
    registry.form("TFSwiad205kl2")->CopyGradesToSheet(1, 3, false);
    const Snapshot changed = Changes(before, TakeSnapshot(registry));

    const std::string key = "ARKUSZ OCEN STR 3 MUZYCZNA";
    // The two year fields arrive joined as "2002 / 2003". The certificate number 12 lands in
    // NrDziennika. The five memo lines become MEMO01 to MEMO05.
    Snapshot expected = {{{key, "ZMIENNA_Rok0_DATA_EDIT"}, "2002 / 2003"},
                         {{key, "ZMIENNA_Klasa0_DATA_EDIT"}, "drugiej"},
                         {{key, "ZMIENNA_NrDziennika0_DATA_EDIT"}, "12"},
                         {{key, "ZMIENNA_NadobowiazkoweZajOcn50_DATA_COMBOBOX"}, "uczestniczył "},
                         {{key, "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO01"}, "1"},
                         {{key, "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO02"}, "2"},
                         {{key, "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO03"}, "3"},
                         {{key, "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO04"}, "4"},
                         {{key, "ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO05"}, "5"}};
    // Row r's grade goes to ObowiazkoweOcn followed by r and the column digit 0. For example, row
    // 12 goes to ObowiazkoweOcn120.
    for (int r = 1; r <= 17; ++r)
        expected[{key, "ZMIENNA_ObowiazkoweOcn" + std::to_string(r) + "0_DATA_COMBOBOX"}] = "dobry";
    EXPECT_EQ(changed, expected);
}

TEST_F(CopyToSheet, PairsWithoutABlockChangeNothing)
{
    const Snapshot before = TakeSnapshot(registry);
    // These pairs include column 0, pages 1 and 5, and a far out-of-range page. {4, 3} appears
    // twice, so a repeated refused call is checked as well.
    const std::pair<int, int> pairs[] = {{3, 2}, {3, 4},    {0, 2}, {4, 3},
                                         {2, 5}, {1, 2812}, {4, 3}, {1, 1}};
    for (const auto& [column, page] : pairs) {
        // Names are requested here, so not even the names option may write anything for these
        // pairs.
        registry.form("TFSwiad205kl2")->CopyGradesToSheet(column, page, true);
        // Every call is compared with the snapshot taken before the loop, so a write left by any
        // earlier pair would also fail here. The pair is streamed into the failure message.
        EXPECT_EQ(Changes(before, TakeSnapshot(registry)), Snapshot()) << column << "," << page;
    }
}

TEST_F(CopyToSheet, PageTwoCopiesNamesOnRequestAndEmptiesCells)
{
    DocumentForm& page2 = *registry.form("TFArkusz283str2");
    // Row 18 lies beyond the 17 copied rows, so its value must survive. Row 3 of column 2 starts
    // with a stale value.
    page2.setText(u"ZMIENNA_ObowiazkoweOcn182_DATA_COMBOBOX", "stays");
    page2.setText(u"ZMIENNA_ObowiazkoweOcn32_DATA_COMBOBOX", "old");
    // An empty source grade must empty the target cell rather than leave "old" in place.
    registry.form("TFSwiad205kl2")->setText(u"ZMIENNA_ObowiazkowyEduOcn3_STR2_DATA_COMBOBOX", "");
    // Column 2 with names off writes fields ending in 2: Ocn32 is row 3 of column 2. Descriptions
    // stay empty, and column 1's Ocn11 is left alone.
    registry.form("TFSwiad205kl2")->CopyGradesToSheet(2, 2, false);
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkowyOpis1_DATA_EDIT"), "");
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkoweOcn32_DATA_COMBOBOX"), "");
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkoweOcn182_DATA_COMBOBOX"), "stays");
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkoweOcn11_DATA_COMBOBOX"), "");
    // A second copy, now with names on, brings the descriptions and fills column 1 (suffix 1),
    // e.g. row 1's "dobry" in ObowiazkoweOcn11.
    registry.form("TFSwiad205kl2")->CopyGradesToSheet(1, 2, true);
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkowyOpis17_DATA_EDIT"), "przedmiot 17");
    EXPECT_EQ(page2.text(u"ZMIENNA_ObowiazkoweOcn11_DATA_COMBOBOX"), "dobry");
}

TEST_F(CopyToSheet, LoadBarsCallTheChosenCertificate)
{
    DocumentForm& page4 = *registry.form("TFArkusz283str4");
    // Only a different certificate gets this Klasa value, so "piątej" on page 4 can only come from
    // the chosen certificate.
    registry.form("TFSwiad205wkl5")->setText(u"ZMIENNA_Klasa_STR1_DATA_EDIT", "piątej");
    FormWindow& w = page4.window();
    // prepareShow runs before the list indices are set. A second call is expected to put the
    // certificate list back at index 0 while the names box stays checked.
    w.prepareShow();
    w.certificateList()->setCurrentIndex(1);
    // Column index 1 is expected to write fields ending in 2 (Klasa2) and leave those ending in 1
    // empty.
    w.columnList()->setCurrentIndex(1);
    w.namesCheckBox()->setChecked(true);
    w.findChild<QPushButton*>("WczytajDaneZSwiadectwaButton")->click();
    EXPECT_EQ(page4.text(u"ZMIENNA_Klasa2_DATA_EDIT"), "piątej");
    EXPECT_EQ(page4.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "");
    w.prepareShow();  // the lists start again at their first items
    EXPECT_EQ(w.certificateList()->currentIndex(), 0);
    EXPECT_TRUE(w.namesCheckBox()->isChecked());

    // Page 3 has no names box and passes false.
    registry.form("TFArkusz283str3")->loadColumn(6, 2, true);
    EXPECT_EQ(registry.form("TFArkusz283str3")->text(u"ZMIENNA_ObowiazkowyOpis1_DATA_EDIT"), "");
    EXPECT_EQ(registry.form("TFArkusz283str3")->text(u"ZMIENNA_Rok2_DATA_EDIT"), " / ");
}

// Achievements reach a sheet's memo in the lines its printed column holds (Times New Roman
// 8 pt: 11 page units; the columns are 211 units wide): none runs out of the table, and the
// lines read on as the certificate's text, all of it; more than the page prints is told.
TEST_F(CopyToSheet, AchievementsArriveInLinesThePrintedColumnHolds)
{
    struct Case {
        const char* certificate;
        bool typed;  // typed in the certificate's window, else stored
        const char* sheet;
        const char* button;
        const char* target;
        // Tells the loop whether exactly one message dialog is expected.
        bool told;  // more lines than the page prints
    };
    // Eight repeats cut to 787 characters give a text longer than the page prints, so this case
    // expects the message. The cut may fall mid-word.
    const QString stored = QString("Laureatka I miejsca w Ogólnopolskim Konkursie Pianistycznym, "
                                   "solistka koncertu szkolnej orkiestry, ")
                               .repeated(8)
                               .left(787);
    const QString typed =
        "Wyróżnienie w konkursie skrzypcowym w Krakowie oraz udział w warsztatach w Łodzi";
    const Case cases[] = {
        {"TFSwiad204", false, "TFArkusz281str7", "LoadDataToSeetButton",
         "ZMIENNA_Szczegolne1_DATA_MEMO", true},
        {"TFSwiad205kl2", true, "TFArkusz283str2", "WczytajDaneZSwiadectwaButton",
         "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO", false},
    };
    // The metrics mirror the printed column, using 11 pixel units with kerning and hinting off.
    // Measured widths therefore don't depend on screen hinting.
    QFont printed("Times New Roman");
    printed.setPixelSize(11);
    printed.setKerning(false);
    printed.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(printed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate);
        DocumentForm& cert = *registry.form(c.certificate);
        const QString memoName =
            c.typed ? "ZMIENNA_Szczegolne_STR2_DATA_MEMO" : "ZMIENNA_Szczegolne_STR3_DATA_MEMO";
        const QString text = c.typed ? typed : stored;
        if (c.typed) {
            // The memo is emptied first, so the typed keystrokes form its whole content.
            cert.setText(memoName, "");
            QWidget* memo = cert.window().widget(memoName);
            memo->setFocus();
            TypeText(memo, text);
            cert.releaseWindow();
        } else {
            // The stored case goes through FillFields with the form's own key, the same path as
            // loading saved records.
            cert.FillFields(
                {{cert.key().toStdString(), memoName.toStdString(), text.toStdString()}});
        }
        // ASSERT stops this case before the copy checks if the source did not take the text.
        ASSERT_EQ(cert.text(memoName), text);

        DocumentForm& sheet = *registry.form(c.sheet);
        FormWindow& w = sheet.window();
        w.prepareShow();
        w.certificateList()->setCurrentIndex(0);
        w.columnList()->setCurrentIndex(0);
        // Ok is scripted only when a message is expected, but the request count is checked either
        // way, so an unexpected message also fails.
        ScriptedDialogs dialogs;
        if (c.told)
            dialogs.answerMessage(Answer::Ok);
        w.findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(dialogs.requestsOf(DialogKind::Message).size(), c.told ? 1U : 0U);
        const QStringList lines = sheet.memoLines(QString::fromUtf8(c.target));
        // Both texts are wider than one column line, so at least two lines must arrive.
        EXPECT_GE(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 211.0) << line.toStdString();
        // Joining the lines with single blanks must give back the trimmed source. Wrapping may
        // only break at blanks and must drop nothing, even when the page cannot print it all.
        EXPECT_EQ(lines.join(' '), text.trimmed()) << lines.join("|").toStdString();
        sheet.releaseWindow();
    }
}

namespace {

// The TempFolders and TemplateSchool members are declared before registry, so they are built
// before it. form is bound to TFSwiad205wkl3 during construction.
class SchoolDataCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Klasa is among the copied pairs but absent from the template, so it is expected to end
        // up empty. UchwalaRok is not a copied pair and must keep "2001".
        form.setText(u"ZMIENNA_Klasa_STR1_DATA_EDIT", "typed");
        form.setText(u"ZMIENNA_UchwalaRok_STR1_DATA_EDIT", "2001");
    }

    TempFolders folders;
    TemplateSchool school;
    FormRegistry registry;
    DocumentForm& form = *registry.form("TFSwiad205wkl3");
};

}  // namespace

TEST_F(SchoolDataCopy, CopiesTheThirtyOnePairsWholeAndEmptiesMissingOnes)
{
    // Template names differ from form names. For example, Szkola1 fills NazwaSzkoly1,
    // PromocjaDoKlasy fills PromDoKlasy, and Nadobowiazkowe5 fills NadobowiazkoweOpis5.
    WriteSchoolTemplate({{"DANE SZKOLY", "ZMIENNA_Szkola1_DATA_EDIT", "Państwowa Szkoła Muzyczna"},
                         {"DANE SZKOLY", "ZMIENNA_PromocjaDoKlasy_DATA_EDIT", "czwartej"},
                         {"DANE SZKOLY", "ZMIENNA_SzkolaWE_DATA_EDIT", "e w"},
                         {"DANE SZKOLY", "ZMIENNA_Nadobowiazkowe5_DATA_EDIT", "chór"}});
    form.loadSchoolData();
    EXPECT_EQ(form.text(u"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT"), "Państwowa Szkoła Muzyczna");
    EXPECT_EQ(form.text(u"ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"), "czwartej");
    // "e w" must arrive whole, including its inner blank.
    EXPECT_EQ(form.text(u"ZMIENNA_SzkolaWE_STR1_DATA_EDIT"), "e w");
    EXPECT_EQ(form.text(u"ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT"), "chór");
    EXPECT_EQ(form.text(u"ZMIENNA_Klasa_STR1_DATA_EDIT"), "");
    EXPECT_EQ(form.text(u"ZMIENNA_UchwalaRok_STR1_DATA_EDIT"), "2001");

    DocumentForm& title = *registry.form("TFArkusz283str1");
    // The template is rewritten with only DecyzjaNr. Unlike Klasa on the certificate, the title
    // page's DoKlasy is expected to keep its value.
    WriteSchoolTemplate({{"DANE SZKOLY", "ZMIENNA_DecyzjaNr_DATA_EDIT", "12/2004"}});
    title.setText(u"ZMIENNA_DoKlasy_DATA_EDIT", "pierwszej");
    title.loadSchoolData();
    EXPECT_EQ(title.text(u"ZMIENNA_DecyzjaNr_DATA_EDIT"), "12/2004");
    EXPECT_EQ(title.text(u"ZMIENNA_DoKlasy_DATA_EDIT"), "pierwszej");
}

// A copy step may write a fixed text that each block words its own way.
TEST(CopyMaps, FixedTextsComeFromTheBlock)
{
    EnsureApplication();
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(CopyBuiltInLayouts(dir.path()));
    QFile file(dir.filePath("forms.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject maps = root["copyMaps"].toObject();
    QJsonArray steps = maps["cert205_to_283"].toArray();
    // Each step targeting Klasa{c} becomes a fixed-text step whose text carries the {class}
    // placeholder, to be filled from the block's values.
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (steps[i].toObject()["to"].toString() == "ZMIENNA_Klasa{c}_DATA_EDIT")
            steps[i] = QJsonObject{{"text", "Klasa {class}"}, {"to", "ZMIENNA_Klasa{c}_DATA_EDIT"}};
    maps["cert205_to_283"] = steps;
    root["copyMaps"] = maps;
    // Class II gets blocks of its own; classes III to V keep the shared ones.
    QJsonArray forms = root["forms"].toArray();
    for (qsizetype i = 0; i < forms.size(); ++i) {
        QJsonObject f = forms[i].toObject();
        // Only the class II form is pointed at its own block list. Every other form keeps its copy
        // entry.
        if (f["class"].toString() == "TFSwiad205kl2")
            f["copy"] = "cert205_2";
        forms[i] = f;
    }
    root["forms"] = forms;
    QJsonObject blocks = root["copyBlocks"].toObject();
    // The class II list copies cert205_2to5's entries and gives entry i the class value "II.i".
    // The shared list is left without any "class" value.
    QJsonArray own = blocks["cert205_2to5"].toArray();
    for (qsizetype i = 0; i < own.size(); ++i) {
        QJsonObject b = own[i].toObject();
        b["values"] = QJsonObject{{"class", QString("II.%1").arg(i)}};
        own[i] = b;
    }
    blocks["cert205_2"] = own;
    root["copyBlocks"] = blocks;
    // Truncate is used so that none of the old file's bytes remain after the shorter or longer
    // rewrite.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    file.close();

    const LayoutCatalog catalog = LayoutCatalog::fromDirectory(dir.path());
    const QStringList problems = ValidateLayouts(catalog);
    // Class III to V blocks give no value: the validator names them.
    EXPECT_TRUE(problems.join('\n').contains("needs the value \"class\""))
        << problems.join('\n').toStdString();
    FormRegistry registry(catalog);
    registry.form("TFSwiad205kl2")->CopyGradesToSheet(2, 3, false);
    // "Klasa II.3" shows that entry 3 of the class II list serves page 3 column 2, and that this
    // column writes suffix 1.
    EXPECT_EQ(registry.form("TFArkusz283str3")->text(u"ZMIENNA_Klasa1_DATA_EDIT"), "Klasa II.3");
}
