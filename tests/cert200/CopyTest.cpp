// Copying ART-II/200/3 into ART-II/280/3 pages 2 to 5, and ART-II/203/3, 203-w/3 and
// 204/3 into ART-II/281/3 pages 4 and 7: each copy writes exactly its targets.
#include "forms/FormRegistry.h"
#include "platform/ScriptedDialogs.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The certificate forms, the sources of every copy. SetUp gives each of their stored fields a text
// made from its own name, and every stored field of any other form the text "przed".
const QStringList kCertificates = {"TFSwiad200", "TFSwiad200a", "TFSwiad203",  "TFSwiad203w",
                                   "TFSwiad204", "TFSwiad204a", "TFSwiad205a", "TFSwiad205aw"};

// Each test starts from a registry whose stored fields hold recognisable texts, so the test can
// tell which field a copy wrote and from which source field.
class Cert200Copy : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Every field of every form holds a text no copy writes; each certificate field its own.
        for (const auto& f : registry.forms()) {
            const bool source = kCertificates.contains(f->className());
            SetStoredFields(*f, [&](const LayoutComponent& c, int) {
                // mid(8, ...) skips "ZMIENNA_" (8 characters) and stops at "_STR". So
                // "ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX" holds "z ZachowanieOcn", the text
                // later expected on the sheet.
                return source ? "z " + c.name.mid(8, c.name.indexOf("_STR") - 8) : QString("przed");
            });
        }
        // A copy into ART-II/281/3 joins both school-year fields into one year field, "2014 /
        // 2015". That is the empty source in Expected281.
        for (const char* cls : {"TFSwiad200", "TFSwiad203", "TFSwiad203w", "TFSwiad204"}) {
            DocumentForm& cert = *registry.form(cls);
            cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "2014");
            cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2015");
        }
        // Values the name-derived texts would not test: a grade that is no item of the sheet's
        // list, and memos of 10 and 5 lines, which TextsArriveWhole expects to arrive whole.
        DocumentForm& c200 = *registry.form("TFSwiad200");
        c200.setText(u"ZMIENNA_ReligiaEtyka_STR2_DATA_COMBOBOX", "zwolniony");
        c200.setText(u"ZMIENNA_ObZajEdu_STR2_DATA_MEMO", NumberedLines(10, "ogólne"));
        c200.setText(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO", NumberedLines(5, "osiągnięcie"));
        // Five lines of special achievements on page 3 of each ART-II/281/3 source, more than the
        // year pages' memos print.
        for (const char* cls : {"TFSwiad203", "TFSwiad203w", "TFSwiad204"})
            registry.form(cls)->setText(u"ZMIENNA_Szczegolne_STR3_DATA_MEMO",
                                        NumberedLines(5, "osiągnięcie"));
    }

    // The text of every stored field of every form, by form class and field name.
    std::map<std::string, QString> state() const
    {
        // Keys join the form class and the field name, "TFSwiad200 ZMIENNA_...", so fields of the
        // same name on different forms stay apart.
        std::map<std::string, QString> out;
        for (const auto& f : registry.forms())
            for (int i = 0; i < f->componentCount(); ++i)
                if (f->component(i).isStored())
                    out[(f->className() + " " + f->component(i).name).toStdString()] = f->text(i);
        return out;
    }
    // `before` must come from state() of this registry: at() throws for a field name it does not
    // hold.
    std::set<std::string> changedSince(const std::map<std::string, QString>& before) const
    {
        std::set<std::string> out;
        for (const auto& [name, text] : state())
            if (before.at(name) != text)
                out.insert(name);
        return out;
    }

    // One registry per test, built before SetUp. Every copy in a test acts on these same form
    // objects, so earlier copies stay in them.
    FormRegistry registry;
};

// One copy: the source certificate class and the page passed to CopyGradesToSheet. Pages below 10
// are ART-II/280/3 pages; 2814 and 2817 go with TFArkusz281str4 and str7. Then the sheet column
// and the sheet class expected to change.
struct CopyCase {
    const char* certificate;
    int page;
    int column;
    const char* sheet;
};

// What a copy into a year page of ART-II/281/3 writes: (target name, source name); an
// empty source is the joined school year, a target "<name>|names" only with names.
std::vector<std::pair<QString, QString>> Expected281(int column)
{
    // The column number ends each per-column target name: column 2 gives "ZMIENNA_Rok2_DATA_EDIT".
    const QString c = QString::number(column);
    std::vector<std::pair<QString, QString>> out = {
        {"ZMIENNA_Rok" + c + "_DATA_EDIT", ""},
        {"ZMIENNA_ZachowanieOcn" + c + "_DATA_COMBOBOX",
         "ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX"},
        {"ZMIENNA_ReligiaOcn" + c + "_DATA_COMBOBOX", "ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX"},
        {"ZMIENNA_Szczegolne" + c + "_DATA_MEMO", "ZMIENNA_Szczegolne_STR3_DATA_MEMO"}};
    // The repeated rows, per group: the source prefix, the target prefix, the row count and the
    // source page the rows stand on.
    const struct {
        const char *source, *target;
        int rows, page;
    } groups[] = {{"ObowiazkoweZajEdu", "ObEdu", 15, 2},
                  {"ObowiazkoweZajArt", "ObEduArt", 12, 2},
                  {"NadobowiazkoweZajPozalekcyjne", "NadobZajPozalek", 2, 3}};
    for (const auto& g : groups)
        for (int n = 1; n <= g.rows; ++n) {
            // For example, art row 3 into column 2 pairs "ZMIENNA_ObEduArtOcn32_DATA_COMBOBOX"
            // with "ZMIENNA_ObowiazkoweZajArtOcn3_STR2_DATA_COMBOBOX".
            const QString row = QString::number(n), page = QString::number(g.page);
            const QString source = QString("ZMIENNA_") + g.source,
                          target = QString("ZMIENNA_") + g.target;
            // A description has no column number: both columns share it, so it is written only
            // when names are copied.
            out.push_back({target + "Opis" + row + "_DATA_EDIT|names",
                           source + "Opis" + row + "_STR" + page + "_DATA_EDIT"});
            out.push_back({target + "Ocn" + row + c + "_DATA_COMBOBOX",
                           source + "Ocn" + row + "_STR" + page + "_DATA_COMBOBOX"});
        }
    return out;
}

// The targets of a copy from ART-II/200/3. They take no column, so any column passed writes the
// same fields.
std::vector<std::pair<QString, QString>> Expected280()
{
    std::vector<std::pair<QString, QString>> out = {
        {"ZMIENNA_Zachowanie1_DATA_MEMO", "ZMIENNA_Zachowanie_STR2_DATA_MEMO"},
        {"ZMIENNA_Religia1_DATA_COMBOBOX", "ZMIENNA_ReligiaEtyka_STR2_DATA_COMBOBOX"},
        {"ZMIENNA_ObZajEduOgol1_DATA_MEMO", "ZMIENNA_ObZajEdu_STR2_DATA_MEMO"},
        {"ZMIENNA_SzczegolneOs_DATA_MEMO", "ZMIENNA_Szczegolne_STR2_DATA_MEMO"}};
    for (int n = 1; n <= 5; ++n) {
        out.push_back({QString("ZMIENNA_ObEduArtOpis%1_DATA_EDIT|names").arg(n),
                       QString("ZMIENNA_ObowiazkoweZajArtOpis%1_STR2_DATA_EDIT").arg(n)});
        out.push_back({QString("ZMIENNA_ObEduArtOcn%1_DATA_COMBOBOX").arg(n),
                       QString("ZMIENNA_ObowiazkoweZajArtOcn%1_STR2_DATA_COMBOBOX").arg(n)});
    }
    return out;
}

}  // namespace

TEST_F(Cert200Copy, EachBlockWritesExactlyItsTargets)
{
    const CopyCase cases[] = {
        {"TFSwiad200", 2, 1, "TFArkusz280str2"},
        {"TFSwiad200", 3, 1, "TFArkusz280str3"},
        {"TFSwiad200", 4, 1, "TFArkusz280str4"},
        {"TFSwiad200", 5, 1, "TFArkusz280str5"},
        // ART-II/200/3 copies the same whatever column the sheet passes
        {"TFSwiad200", 2, 0, "TFArkusz280str2"},
        {"TFSwiad200", 5, 2, "TFArkusz280str5"},
        {"TFSwiad203", 2814, 1, "TFArkusz281str4"},
        {"TFSwiad203", 2814, 2, "TFArkusz281str4"},
        {"TFSwiad203w", 2814, 1, "TFArkusz281str4"},
        {"TFSwiad203w", 2814, 2, "TFArkusz281str4"},
        {"TFSwiad204", 2817, 1, "TFArkusz281str7"},
        {"TFSwiad204", 2817, 2, "TFArkusz281str7"},
    };
    // The fields as SetUp left them. They are restored after each case so no case sees another's
    // writes; `before` is taken per case.
    const auto initial = state();
    for (const CopyCase& k : cases)
        for (const bool names : {false, true}) {
            SCOPED_TRACE(QString("%1 -> %2 kol. %3%4")
                             .arg(k.certificate)
                             .arg(k.page)
                             .arg(k.column)
                             .arg(names ? " with names" : "")
                             .toStdString());
            const auto before = state();
            DocumentForm& cert = *registry.form(k.certificate);
            DocumentForm& sheet = *registry.form(k.sheet);
            cert.CopyGradesToSheet(k.column, k.page, names);

            std::set<std::string> expected;
            // A page below 10 is an ART-II/280/3 page, whose targets take no column.
            const auto steps = k.page < 10 ? Expected280() : Expected281(k.column);
            for (const auto& [target, source] : steps) {
                const bool namesOnly = target.endsWith("|names");
                const QString name = target.section('|', 0, 0);
                // Without names, a description keeps the text it had before the copy.
                if (namesOnly && !names) {
                    EXPECT_EQ(sheet.text(name),
                              before.at((sheet.className() + " " + name).toStdString()))
                        << name.toStdString();
                    continue;
                }
                // The empty source stands for the school year, joined from SetUp's "2014" and
                // "2015".
                const QString wanted = source.isEmpty() ? "2014 / 2015" : cert.text(source);
                const int i = sheet.find(name);
                ASSERT_GE(i, 0) << name.toStdString();
                // A memo keeps every line, also beyond those its page prints.
                const bool memo = sheet.component(i).kind == ComponentKind::Memo;
                // memoLines joined with "\r\n" rebuilds the text as NumberedLines wrote it, so
                // every source line must be there.
                EXPECT_EQ(memo ? sheet.memoLines(i).join("\r\n") : sheet.text(i), wanted)
                    << name.toStdString();
                expected.insert((sheet.className() + " " + name).toStdString());
            }
            // Any stored field changed outside the checked targets, on any form, fails the case.
            std::set<std::string> beyond;
            for (const std::string& name : changedSince(before))
                if (!expected.count(name))
                    beyond.insert(name);
            EXPECT_EQ(beyond, std::set<std::string>());
            for (const auto& f : registry.forms())  // restore for the next case
                for (int i = 0; i < f->componentCount(); ++i)
                    if (f->component(i).isStored())
                        f->setText(
                            i, initial.at(
                                   (f->className() + " " + f->component(i).name).toStdString()));
        }
}

// The texts arrive as the certificate holds them: a grade that is no item of the sheet's
// list, an empty school year, a memo longer than the page prints (kept whole, marked).
TEST_F(Cert200Copy, TextsArriveWhole)
{
    DocumentForm& c200 = *registry.form("TFSwiad200");
    DocumentForm& page3 = *registry.form("TFArkusz280str3");
    c200.CopyGradesToSheet(1, 3, false);
    EXPECT_EQ(page3.text(u"ZMIENNA_Religia1_DATA_COMBOBOX"), "zwolniony");
    EXPECT_EQ(page3.memoLines(u"ZMIENNA_ObZajEduOgol1_DATA_MEMO"),
              NumberedLines(10, "ogólne").split("\r\n"));
    EXPECT_EQ(page3.memoLines(u"ZMIENNA_SzczegolneOs_DATA_MEMO"),
              NumberedLines(5, "osiągnięcie").split("\r\n"));
    c200.ClearFields();  // an empty certificate empties what it copies, memos included
    // With names this time, so the art description in row 1 is emptied too.
    c200.CopyGradesToSheet(1, 3, true);
    for (const char16_t* name :
         {u"ZMIENNA_Zachowanie1_DATA_MEMO", u"ZMIENNA_ObZajEduOgol1_DATA_MEMO",
          u"ZMIENNA_SzczegolneOs_DATA_MEMO", u"ZMIENNA_Religia1_DATA_COMBOBOX",
          u"ZMIENNA_ObEduArtOpis1_DATA_EDIT", u"ZMIENNA_ObEduArtOcn5_DATA_COMBOBOX"})
        EXPECT_EQ(page3.text(name), "") << QString::fromUtf16(name).toStdString();
    // A field outside the block keeps SetUp's text even when the source is empty.
    EXPECT_EQ(page3.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "przed");

    DocumentForm& c204 = *registry.form("TFSwiad204");
    DocumentForm& page7 = *registry.form("TFArkusz281str7");
    // An empty second year still leaves the separator: the year field becomes "2014 / ".
    c204.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "");
    // The art grade in row 3, emptied on the certificate, arrives empty in column 2's "Ocn32".
    c204.setText(u"ZMIENNA_ObowiazkoweZajArtOcn3_STR2_DATA_COMBOBOX", "");
    c204.CopyGradesToSheet(2, 2817, true);
    EXPECT_EQ(page7.text(u"ZMIENNA_Rok2_DATA_EDIT"), "2014 / ");
    EXPECT_EQ(page7.text(u"ZMIENNA_ObEduArtOcn32_DATA_COMBOBOX"), "");
    EXPECT_EQ(page7.memoLines(u"ZMIENNA_Szczegolne2_DATA_MEMO"),
              NumberedLines(5, "osiągnięcie").split("\r\n"));

    // Names into column 2 after column 1 from the other twin: the names of the later copy.
    DocumentForm& page4 = *registry.form("TFArkusz281str4");
    registry.form("TFSwiad203w")
        ->setText(u"ZMIENNA_ObowiazkoweZajEduOpis1_STR2_DATA_EDIT", "polski w");
    registry.form("TFSwiad203w")->CopyGradesToSheet(1, 2814, true);
    EXPECT_EQ(page4.text(u"ZMIENNA_ObEduOpis1_DATA_EDIT"), "polski w");
    registry.form("TFSwiad203")->CopyGradesToSheet(2, 2814, true);
    // The copy into column 2 replaced "polski w" with TFSwiad203's own name-derived text.
    EXPECT_EQ(page4.text(u"ZMIENNA_ObEduOpis1_DATA_EDIT"), "z ObowiazkoweZajEduOpis1");
}

// Certificate, column and page combinations that no copy block handles. Each must leave every
// stored field of every form unchanged, even with names.
TEST_F(Cert200Copy, PairsWithoutABlockChangeNothing)
{
    const struct {
        const char* certificate;
        int column, page;
    } pairs[] = {{"TFSwiad200", 1, 6},     {"TFSwiad200", 1, 7},    {"TFSwiad200", 1, 2812},
                 {"TFSwiad200", 1, 1},     {"TFSwiad203", 0, 2814}, {"TFSwiad203", 3, 2814},
                 {"TFSwiad203", 1, 2817},  {"TFSwiad203w", 1, 4},   {"TFSwiad204", 0, 2817},
                 {"TFSwiad204", 1, 2814},  {"TFSwiad204", 1, 7},    {"TFSwiad200a", 1, 2},
                 {"TFSwiad204a", 1, 2817}, {"TFSwiad205a", 1, 2},   {"TFSwiad205aw", 1, 3}};
    // One snapshot serves all pairs, so a write by any pair also fails every pair after it.
    const auto before = state();
    for (const auto& p : pairs) {
        // Names are copied so that even a description write would show.
        registry.form(p.certificate)->CopyGradesToSheet(p.column, p.page, true);
        EXPECT_EQ(changedSince(before), std::set<std::string>())
            << p.certificate << " " << p.column << "," << p.page;
    }
}

// The year pages' load bars reach these certificates.
TEST_F(Cert200Copy, LoadBarsCallTheChosenCertificate)
{
    // Each load brings 5 lines of special achievements to a memo that prints 3 or 4, and
    // says so.
    ScriptedDialogs dialogs;
    // One OK per load: each load reports a memo beyond its printed lines, and the three messages
    // are counted at the end.
    dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    const auto load = [&](const char* sheet, const char* certificate, int column, bool names) {
        DocumentForm& page = *registry.form(sheet);
        // Each load-bar entry names a certificate form class; its index in that list is what
        // loadColumn takes.
        const QList<LoadBarEntry>& items = page.definition().loadBar->certificates;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].formClass == certificate)
                return page.loadColumn(int(i), column, names);
        // When the sheet does not offer the certificate, the test records a failure and loads
        // nothing.
        ADD_FAILURE() << sheet << " offers no " << certificate;
    };
    load("TFArkusz281str4", "TFSwiad203w", 1, false);  // "kol. 2"
    // loadColumn's column 1 writes the "...Ocn2" fields, which CopyGradesToSheet writes for column
    // 2. Without names, the description keeps "przed".
    EXPECT_EQ(registry.form("TFArkusz281str4")->text(u"ZMIENNA_ZachowanieOcn2_DATA_COMBOBOX"),
              "z ZachowanieOcn");
    EXPECT_EQ(registry.form("TFArkusz281str4")->text(u"ZMIENNA_ObEduOpis1_DATA_EDIT"), "przed");
    // Column 0 with names: row 15, the last description of its group, arrives.
    load("TFArkusz281str7", "TFSwiad204", 0, true);
    EXPECT_EQ(registry.form("TFArkusz281str7")->text(u"ZMIENNA_ObEduOpis15_DATA_EDIT"),
              "z ObowiazkoweZajEduOpis15");
    load("TFArkusz280str5", "TFSwiad200", 0, true);
    EXPECT_EQ(registry.form("TFArkusz280str5")->text(u"ZMIENNA_ObEduArtOpis5_DATA_EDIT"),
              "z ObowiazkoweZajArtOpis5");
    EXPECT_EQ(dialogs.requestsOf(DialogKind::Message).size(), 3U);
}
