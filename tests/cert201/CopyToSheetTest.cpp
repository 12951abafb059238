// Copying an ART-II/201/3 or 201-w/3 certificate into a year column of the ART-II/280/3
// pages 6 and 7 and the ART-II/281/3 pages 2 to 6: each block writes exactly its fields.
#include "forms/FormWindow.h"
#include "platform/ComboBox.h"
#include "platform/ScriptedDialogs.h"
#include "tests/cert201/Cert201Forms.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/Typing.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Fields = std::map<std::string, std::string>;

// QString::arg fills the lowest-numbered placeholder, so n replaces %1 and a nonzero column
// replaces the next one. For example, Row("ZMIENNA_Rok%1_DATA_EDIT", 2) gives
// "ZMIENNA_Rok2_DATA_EDIT".
std::string Row(const char* format, int n, int column = 0)
{
    QString name = QString::fromUtf8(format).arg(n);
    if (column)
        name = name.arg(column);
    return name.toStdString();
}

// SetUp empties every form, then fills both the plain certificate and its twin, so each expected
// value names the certificate it must come from.
class Cert201Copy : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        registry.clearAll();
        for (const char* cls : {"TFSwiad201", "TFSwiad201w"})
            fill(*registry.form(cls), cls);
    }
    // Every field the copy may read holds a text that names its certificate and field.
    static void fill(DocumentForm& cert, const QString& tag)
    {
        // Each stored non-memo field gets "<tag> <its name>", for example "TFSwiad201
        // ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX"; memos are set separately below.
        for (int i = 0; i < cert.componentCount(); ++i)
            if (cert.component(i).isStored() && cert.component(i).kind != ComponentKind::Memo)
                cert.setText(i, tag + " " + cert.component(i).name);
        // The years overwrite their tagged texts so the joined year can be checked: "2002/2003" on
        // ART-II/280/3, "2002 / 2003" on ART-II/281/3.
        cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "2002");
        cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2003");
        // Five CRLF-separated lines, so ART-II/281/3 receives one memo field per line, MEMO01 to
        // MEMO05.
        cert.setText(u"ZMIENNA_Szczegolne_STR3_DATA_MEMO", "1\r\n2\r\n3\r\n4\r\n5");
    }
    // What a block for column `c` of an ART-II/280/3 page writes, by target name.
    Fields expected280(const QString& tag, int c, const char* classText, bool names) const
    {
        const DocumentForm& cert = *registry.form(tag);
        auto text = [&](const std::string& name) {
            return cert.text(QString::fromStdString(name)).toStdString();
        };
        // The year is joined with no blanks, and the class text comes from the case, because it
        // differs between page 6 column 1 and the other columns.
        Fields out = {{Row("ZMIENNA_RokSzkolny%1_DATA_EDIT", c), "2002/2003"},
                      {Row("ZMIENNA_Klasa%1_DATA_EDIT", c), classText},
                      {Row("ZMIENNA_ZachowanieOcn%1_DATA_COMBOBOX", c),
                       text("ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX")},
                      {Row("ZMIENNA_ReligiaOcn%1_DATA_COMBOBOX", c),
                       text("ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX")}};
        addRows(out, cert, c, names,
                {{"ObowiazkoweZajEdu", "ObEdu", 2, 14},
                 {"ObowiazkoweZajArt", "ObEduArt", 2, 13},
                 {"NadobowiazkoweZajPozalekcyjne", "NadobZajPozalek", 3, 4}});
        return out;
    }
    // This sheet gets no class field; the year is joined with " / ", and the remarks memo is split
    // over five numbered fields.
    Fields expected281(const QString& tag, int c, bool names) const
    {
        const DocumentForm& cert = *registry.form(tag);
        auto text = [&](const std::string& name) {
            return cert.text(QString::fromStdString(name)).toStdString();
        };
        Fields out = {{Row("ZMIENNA_Rok%1_DATA_EDIT", c), "2002 / 2003"},
                      {Row("ZMIENNA_ZachowanieOcn%1_DATA_COMBOBOX", c),
                       text("ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX")},
                      {Row("ZMIENNA_ReligiaOcn%1_DATA_COMBOBOX", c),
                       text("ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX")},
                      {Row("ZMIENNA_Szczegolne%1_DATA_MEMO01", c), "1"},
                      {Row("ZMIENNA_Szczegolne%1_DATA_MEMO02", c), "2"},
                      {Row("ZMIENNA_Szczegolne%1_DATA_MEMO03", c), "3"},
                      // beyond the 3 lines the page prints, kept (and marked) all the same
                      {Row("ZMIENNA_Szczegolne%1_DATA_MEMO04", c), "4"},
                      {Row("ZMIENNA_Szczegolne%1_DATA_MEMO05", c), "5"}};
        // The ART-II/281/3 rows number 15 + 12 + 2 grades.
        addRows(out, cert, c, names,
                {{"ObowiazkoweZajEdu", "ObEdu", 2, 15},
                 {"ObowiazkoweZajArt", "ObEduArt", 2, 12},
                 {"NadobowiazkoweZajPozalekcyjne", "NadobZajPozalek", 3, 2}});
        return out;
    }
    struct Group {
        const char* certificate;
        const char* sheet;
        int page, rows;
    };
    // For every group and each n from 1 to rows, the grade source
    // "ZMIENNA_<certificate>Ocn<n>_STR<page>_DATA_COMBOBOX" maps to
    // "ZMIENNA_<sheet>Ocn<n><c>_DATA_COMBOBOX". For example, ObowiazkoweZajEdu on page 2 with n=5
    // and c=1 maps to ZMIENNA_ObEduOcn51_DATA_COMBOBOX.
    static void addRows(Fields& out, const DocumentForm& cert, int c, bool names,
                        std::initializer_list<Group> groups)
    {
        for (const Group& g : groups)
            for (int n = 1; n <= g.rows; ++n) {
                const QString grade = QString("ZMIENNA_%1Ocn%2_STR%3_DATA_COMBOBOX")
                                          .arg(g.certificate)
                                          .arg(n)
                                          .arg(g.page);
                out[QString("ZMIENNA_%1Ocn%2%3_DATA_COMBOBOX")
                        .arg(g.sheet)
                        .arg(n)
                        .arg(c)
                        .toStdString()] = cert.text(grade).toStdString();
                const QString name = QString("ZMIENNA_%1Opis%2_STR%3_DATA_EDIT")
                                         .arg(g.certificate)
                                         .arg(n)
                                         .arg(g.page);
                // A name target carries no column, so both columns share one description field,
                // and it is expected only when names is set.
                if (names)
                    out[QString("ZMIENNA_%1Opis%2_DATA_EDIT").arg(g.sheet).arg(n).toStdString()] =
                        cert.text(name).toStdString();
            }
    }
    // The changes of all forms, which must all lie on the one page `key`.
    Fields changesOn(const Snapshot& before, const std::string& key) const
    {
        Fields out;
        for (const auto& [where, value] : Changes(before, TakeSnapshot(registry))) {
            EXPECT_EQ(where.first, key) << where.second;
            out[where.second] = value;
        }
        return out;
    }

    FormRegistry registry;
};

const std::string k280(int page)
{
    return "ART-II/280/3 ARKUSZ OCEN STR " + std::to_string(page) + " MUZYCZNA";
}
const std::string k281(int page)
{
    return "ART-II/281/3 ARKUSZ OCEN STR " + std::to_string(page) + " MUZYCZNA";
}

}  // namespace

TEST_F(Cert201Copy, GradeSheet280PagesSixAndSeven)
{
    struct Case {
        int page, column;
        const char* classText;
    };
    // Only page 6 column 1 expects the class text "Klasa IV wyr."; all other columns expect "Klasa
    // IV".
    const Case cases[] = {
        {6, 1, "Klasa IV wyr."}, {6, 2, "Klasa IV"}, {7, 1, "Klasa IV"}, {7, 2, "Klasa IV"}};
    for (const char* cls : {"TFSwiad201", "TFSwiad201w"})
        for (const Case& c : cases)
            for (bool names : {false, true}) {
                SCOPED_TRACE(std::string(cls) + " page " + std::to_string(c.page) + " column " +
                             std::to_string(c.column) + (names ? " with names" : ""));
                // The target page is cleared before each copy, so a value left by the previous
                // case cannot hide a field this copy fails to write.
                registry.form(QString("TFArkusz280str%1").arg(c.page))->ClearFields();
                const Snapshot before = TakeSnapshot(registry);
                // Pages 6 and 7 passed as they are select ART-II/280/3; ART-II/281/3 pages are
                // addressed as 2810 + page.
                registry.form(cls)->CopyGradesToSheet(c.column, c.page, names);
                const Fields expected = expected280(cls, c.column, c.classText, names);
                // This checks the expectation itself: 35 fields without names and 66 with names.
                EXPECT_EQ(expected.size(), names ? 66u : 35u);
                EXPECT_EQ(changesOn(before, k280(c.page)), expected);
            }
}

TEST_F(Cert201Copy, GradeSheet281PagesTwoThreeFiveAndSix)
{
    for (const char* cls : {"TFSwiad201", "TFSwiad201w"})
        for (int page : {2, 3, 5, 6})
            for (int column : {1, 2})
                for (bool names : {false, true}) {
                    SCOPED_TRACE(std::string(cls) + " page " + std::to_string(page) + " column " +
                                 std::to_string(column) + (names ? " with names" : ""));
                    registry.form(QString("TFArkusz281str%1").arg(page))->ClearFields();
                    const Snapshot before = TakeSnapshot(registry);
                    // 2812, 2813, 2815 and 2816 select ART-II/281/3 pages 2, 3, 5 and 6; page 4 is
                    // left out, as PairsWithoutABlockChangeNothing covers it.
                    registry.form(cls)->CopyGradesToSheet(column, 2810 + page, names);
                    EXPECT_EQ(changesOn(before, k281(page)), expected281(cls, column, names));
                }
}

TEST_F(Cert201Copy, PairsWithoutABlockChangeNothing)
{
    // Page 4 of ART-II/281/3 is the class III page, the ART-II/203 certificates': an
    // ART-II/201 certificate has nothing for it.
    const std::pair<int, int> pairs[] = {{0, 6},    {3, 6},    {1, 2},    {2, 5},    {1, 2814},
                                         {2, 2814}, {1, 2817}, {2, 2811}, {1, 2818}, {1, 3}};
    const Snapshot before = TakeSnapshot(registry);
    for (const auto& [column, page] : pairs) {
        registry.form("TFSwiad201")->CopyGradesToSheet(column, page, true);
        registry.form("TFSwiad201w")->CopyGradesToSheet(column, page, true);
        // Comparing with an empty Snapshot asserts that no field of any form changed, after every
        // pair in turn.
        EXPECT_EQ(Changes(before, TakeSnapshot(registry)), Snapshot()) << column << "," << page;
    }
    // The other certificates of the family copy nothing anywhere.
    for (const char* cls : {"TFSwiad201b", "TFSwiad201bw", "TFSwiad201c", "TFSwiad201cw"})
        registry.form(cls)->CopyGradesToSheet(1, 6, true);
    EXPECT_EQ(Changes(before, TakeSnapshot(registry)), Snapshot());
}

// The column is overwritten, not merged: empty sources empty their targets; texts arrive
// whole, trailing blanks and over-long names included, a memo's in the lines its printed
// column holds; the other column stays.
TEST_F(Cert201Copy, ValuesMoveUnchanged)
{
    DocumentForm& cert = *registry.form("TFSwiad201");
    DocumentForm& page = *registry.form("TFArkusz281str3");
    page.setText(u"ZMIENNA_ObEduOcn51_DATA_COMBOBOX", "stare");
    page.setText(u"ZMIENNA_ObEduOcn52_DATA_COMBOBOX", "druga kolumna");
    page.setText(u"ZMIENNA_Klasa1_DATA_EDIT", "klasa I");
    page.setText(u"ZMIENNA_ObEduArtOpis1_DATA_EDIT", "nazwa sprzed");
    cert.setText(u"ZMIENNA_ObowiazkoweZajEduOcn5_STR2_DATA_COMBOBOX", "");
    cert.setText(u"ZMIENNA_ObowiazkoweZajEduOcn6_STR2_DATA_COMBOBOX", "uczestniczył ");
    cert.setText(u"ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX", "zwolniona");
    const QString longName(42, QChar('n'));
    cert.setText(u"ZMIENNA_ObowiazkoweZajEduOpis1_STR2_DATA_EDIT", longName);
    cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "");
    cert.setText(u"ZMIENNA_Szczegolne_STR3_DATA_MEMO",
                 "jedna uwaga, która na świadectwie zawija się w kilka linii ekranu");

    // 2813 is ART-II/281/3 page 3, column 1, without names.
    cert.CopyGradesToSheet(1, 2813, false);
    // The empty source grade overwrites "stare" instead of keeping it.
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduOcn51_DATA_COMBOBOX"), "");
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduOcn61_DATA_COMBOBOX"), "uczestniczył ");
    EXPECT_EQ(page.text(u"ZMIENNA_ReligiaOcn1_DATA_COMBOBOX"), "zwolniona");
    // With the second year empty, the joined year keeps its separator: "2002 / ".
    EXPECT_EQ(page.text(u"ZMIENNA_Rok1_DATA_EDIT"), "2002 / ");
    // The sheet's column prints 211 units of Times New Roman 8 pt: the note goes on in a
    // second line there.
    EXPECT_EQ(
        page.memoLines(u"ZMIENNA_Szczegolne1_DATA_MEMO"),
        QStringList({"jedna uwaga, która na świadectwie zawija się w", "kilka linii ekranu"}));
    // Column 2 and the shared name field were not part of this copy, so they keep their texts.
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduOcn52_DATA_COMBOBOX"), "druga kolumna");
    // Klasa1 keeps "klasa I" because expected281 has no class field.
    EXPECT_EQ(page.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "klasa I");
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduArtOpis1_DATA_EDIT"), "nazwa sprzed");

    cert.CopyGradesToSheet(2, 2813, true);
    // The 42-character name arrives whole, with no cut to a field length.
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduOpis1_DATA_EDIT"), longName);
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduArtOpis1_DATA_EDIT"),
              "TFSwiad201 ZMIENNA_ObowiazkoweZajArtOpis1_STR2_DATA_EDIT");

    cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "");
    cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2003");
    // Page 6 is ART-II/280/3, whose year has no blanks: an empty first year leaves "/2003".
    cert.CopyGradesToSheet(2, 6, false);
    EXPECT_EQ(registry.form("TFArkusz280str6")->text(u"ZMIENNA_RokSzkolny2_DATA_EDIT"), "/2003");
}

// A person's text reaches the sheet as typed, braces included: only the copy's fixed texts
// name the block's values.
TEST_F(Cert201Copy, TypedTextIsCopiedAsTyped)
{
    struct Case {
        const char* field;   // typed on the certificate
        const char* target;  // where column 1 of ART-II/280/3 page 6 shows it
    };
    const Case cases[] = {
        {"ZMIENNA_ObowiazkoweZajEduOpis1_STR2_DATA_EDIT", "ZMIENNA_ObEduOpis1_DATA_EDIT"},
        {"ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX", "ZMIENNA_ZachowanieOcn1_DATA_COMBOBOX"}};
    DocumentForm& cert = *registry.form("TFSwiad201");
    FormWindow& certWindow = cert.window();
    for (const Case& c : cases) {
        // The text is typed into the certificate window's widget rather than set directly, so it
        // goes through the same input path a person uses.
        QWidget* field = certWindow.widget(QString::fromUtf8(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        cert.setText(QString::fromUtf8(c.field), "");
        TypeText(field, "{class} {name}");
        EXPECT_EQ(cert.text(QString::fromUtf8(c.field)), "{class} {name}") << c.field;
    }
    cert.releaseWindow();

    DocumentForm& page = *registry.form("TFArkusz280str6");
    FormWindow& w = page.window();
    w.prepareShow();
    // Index 0 of the certificate list is TFSwiad201, and index 0 of the column list is column 1,
    // matching the targets listed in cases.
    w.certificateList()->setCurrentIndex(0);
    w.columnList()->setCurrentIndex(0);
    w.namesCheckBox()->setChecked(true);
    // Clicking the load button runs the same copy as CopyGradesToSheet: Klasa1 shows the fixed
    // page 6 column 1 text, while typed braces pass through unchanged.
    w.findChild<QPushButton*>("LoadDataToSeetButton")->click();
    for (const Case& c : cases)
        EXPECT_EQ(page.text(QString::fromUtf8(c.target)), "{class} {name}") << c.target;
    EXPECT_EQ(page.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "Klasa IV wyr.");
    page.releaseWindow();
}

// The year pages' load bars call the chosen certificate with the chosen column and the
// names box.
TEST_F(Cert201Copy, LoadBarsOfTheYearPagesCallTheChosenCertificate)
{
    struct Case {
        const char* page;
        int certificate;
        const char* tag;
    };
    // Certificate index 1 is the twin TFSwiad201w and 0 the plain TFSwiad201; the expected texts
    // carry that tag.
    const Case cases[] = {{"TFArkusz280str6", 1, "TFSwiad201w"},
                          {"TFArkusz280str7", 0, "TFSwiad201"},
                          {"TFArkusz281str2", 1, "TFSwiad201w"},
                          {"TFArkusz281str6", 0, "TFSwiad201"}};
    // ScriptedDialogs supplies the answers to the message boxes the load raises, so the click does
    // not block waiting for a person.
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        DocumentForm& page = *registry.form(c.page);
        // An ART-II/281/3 page prints 3 of the remarks' 5 lines, and the load says so.
        if (page.key().startsWith("ART-II/281/3"))
            dialogs.answerMessage(Answer::Ok);
        FormWindow& w = page.window();
        w.prepareShow();
        w.certificateList()->setCurrentIndex(c.certificate);
        // Column index 1 is column 2, so column 1 must stay empty, as SetUp's clearAll left it.
        w.columnList()->setCurrentIndex(1);
        w.namesCheckBox()->setChecked(true);
        w.findChild<QPushButton*>("LoadDataToSeetButton")->click();
        EXPECT_EQ(page.text(u"ZMIENNA_ZachowanieOcn2_DATA_COMBOBOX"),
                  QString(c.tag) + " ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX");
        EXPECT_EQ(page.text(u"ZMIENNA_ObEduOpis1_DATA_EDIT"),
                  QString(c.tag) + " ZMIENNA_ObowiazkoweZajEduOpis1_STR2_DATA_EDIT");
        EXPECT_EQ(page.text(u"ZMIENNA_ZachowanieOcn1_DATA_COMBOBOX"), "");
        page.releaseWindow();
    }
}
