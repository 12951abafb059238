// Copying a leaving certificate into its grade-sheet year page: each block writes exactly its
// target fields, in any form of the registry nothing else changes, pairs without a block copy
// nothing, and the page memo takes every line, also beyond the three its page prints.
#include "platform/ScriptedDialogs.h"
#include "tests/cert220/LeavingForms.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Five remark lines, more than the three lines the page memo prints, so a copy must carry lines
// four and five as well.
const QStringList kRemarks = {"uwaga 1", "uwaga 2", "uwaga 3", "uwaga 4", "uwaga 5"};

// The writes a copy should make, as stored records of the page: `one` maps a single certificate
// field, `names` a list of subject names into the shared name column, `grades` a list of grades
// into the column, `memo` the remarks as the page memo's rows, every one.
struct Expectation {
    // The certificate the expected values are read from, at the time the expectation is built.
    const DocumentForm& cert;
    const DocumentForm& page;
    // The page column (1 or 2) that receives the copy.
    int column;
    // Keyed like a Snapshot: the page's key and the field name.
    Snapshot writes;

    void set(const QString& field, const QString& value)
    {
        writes[{page.key().toStdString(), field.toStdString()}] = value.toStdString();
    }
    // Reads the certificate text when called, so it has to run after the certificate holds its
    // final values.
    void one(const QString& from, const QString& to) { set(to, cert.text(from)); }
    // Subject names have no column index: both columns share one name column, and row r maps to
    // row r.
    void names(const char* from, const char* to, int count)
    {
        for (int r = 1; r <= count; ++r)
            one(QString(from).arg(r), QString(to).arg(r));
    }
    // arg(r) fills %1 and then arg(column) fills %2. For example, row 11 and column 1 of
    // ZMIENNA_ObEduOcn%1%2_DATA_COMBOBOX give ZMIENNA_ObEduOcn111_DATA_COMBOBOX.
    void grades(const char* from, const char* to, int count)
    {
        for (int r = 1; r <= count; ++r)
            one(QString(from).arg(r), QString(to).arg(r).arg(column));
    }
    // One record per certificate line, named after the column's memo with "0" and the row number
    // appended, for example ZMIENNA_Szczegolne1_DATA_MEMO01 to 05 for the five remarks. An empty
    // certificate memo still yields one empty row, because empty pieces are kept.
    void memo(const QString& from, const QString& to)
    {
        const QStringList lines = cert.text(from).split("\r\n");
        for (int i = 0; i < lines.size(); ++i)
            set(to.arg(column) + QString("0%1").arg(i + 1), lines[i]);
    }
};

class LeavingCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        registry.clearAll();
        // Each certificate gets distinct texts, fixed school years and the five remarks, so every
        // copied value can be traced to its source.
        for (const LeavingForm& lf : LeavingForms()) {
            DocumentForm& cert = *registry.form(lf.cls);
            FillDistinct(cert, lf.cls);
            cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "2014");
            cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2015");
            cert.setText(QString(lf.memo), kRemarks.join("\r\n"));
        }
    }

    // Keeps only the writes that change something: a key that was missing, or a key whose value
    // differs. A write of the value already stored is dropped, and the checks expect Changes to
    // leave it out too.
    static Snapshot ExpectedChanges(const Snapshot& before, const Snapshot& writes)
    {
        Snapshot out;
        for (const auto& [key, value] : writes)
            if (!before.count(key) || before.at(key) != value)
                out[key] = value;
        return out;
    }

    FormRegistry registry;
};

// ART-II/221 to page 4: 1 year + 1 journal number + 15 + 5 grades + 5 memo rows gives 27 writes,
// plus 15 + 5 names gives 47.
Snapshot Writes221(const DocumentForm& cert, const DocumentForm& page, int column, bool names)
{
    Expectation e{cert, page, column, {}};
    if (names) {
        e.names("ZMIENNA_ObowiazkowyEduOpis%1_STR2_DATA_EDIT",
                "ZMIENNA_ObowiazkowyOpis%1_DATA_EDIT", 15);
        e.names("ZMIENNA_NadobowiazkoweOpis%1_STR2_DATA_EDIT",
                "ZMIENNA_NadobowiazkoweZajOpis%1_DATA_EDIT", 5);
    }
    // The two years are joined with " / " for this family.
    e.set(QString("ZMIENNA_Rok%1_DATA_EDIT").arg(column),
          cert.text(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT") + " / " +
              cert.text(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"));
    e.one("ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT",
          QString("ZMIENNA_NrDziennika%1_DATA_EDIT").arg(column));
    e.grades("ZMIENNA_ObowiazkowyEduOcn%1_STR2_DATA_COMBOBOX",
             "ZMIENNA_ObowiazkoweOcn%1%2_DATA_COMBOBOX", 15);
    e.grades("ZMIENNA_NadopowiazkoweOcn%1_STR2_DATA_COMBOBOX",
             "ZMIENNA_NadobowiazkoweZajOcn%1%2_DATA_COMBOBOX", 5);
    e.memo("ZMIENNA_Szczegolne_STR2_DATA_MEMO", "ZMIENNA_SzczegolneOsiagniecia%1_DATA_MEMO");
    return e.writes;
}

// ART-II/220 to page 7: year, class, conduct, religion, 14 + 11 + 4 grades and 5 memo rows give 38
// writes, plus 29 names gives 67.
Snapshot Writes220(const DocumentForm& cert, const DocumentForm& page, int column, bool names)
{
    Expectation e{cert, page, column, {}};
    if (names) {
        e.names("ZMIENNA_ObowiazkoweZajEduOpis%1_STR2_DATA_EDIT", "ZMIENNA_ObEduOpis%1_DATA_EDIT",
                14);
        e.names("ZMIENNA_ObowiazkoweZajArtOpis%1_STR2_DATA_EDIT",
                "ZMIENNA_ObEduArtOpis%1_DATA_EDIT", 11);
        e.names("ZMIENNA_NadobowiazkoweZajPozalekcyjneOpis%1_STR3_DATA_EDIT",
                "ZMIENNA_NadobZajPozalekOpis%1_DATA_EDIT", 4);
    }
    // This family joins the years with "/" and no blanks.
    e.set(QString("ZMIENNA_RokSzkolny%1_DATA_EDIT").arg(column),
          cert.text(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT") + "/" +
              cert.text(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"));
    // The class cell is the fixed text "Klasa VI", whatever the certificate holds.
    e.set(QString("ZMIENNA_Klasa%1_DATA_EDIT").arg(column), "Klasa VI");
    e.one("ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX",
          QString("ZMIENNA_ZachowanieOcn%1_DATA_COMBOBOX").arg(column));
    e.one("ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX",
          QString("ZMIENNA_ReligiaOcn%1_DATA_COMBOBOX").arg(column));
    e.grades("ZMIENNA_ObowiazkoweZajEduOcn%1_STR2_DATA_COMBOBOX",
             "ZMIENNA_ObEduOcn%1%2_DATA_COMBOBOX", 14);
    e.grades("ZMIENNA_ObowiazkoweZajArtOcn%1_STR2_DATA_COMBOBOX",
             "ZMIENNA_ObEduArtOcn%1%2_DATA_COMBOBOX", 11);
    e.grades("ZMIENNA_NadobowiazkoweZajPozalekcyjneOcn%1_STR3_DATA_COMBOBOX",
             "ZMIENNA_NadobZajPozalekOcn%1%2_DATA_COMBOBOX", 4);
    e.memo("ZMIENNA_Szczegolne_STR3_DATA_MEMO", "ZMIENNA_Szczegolne%1_DATA_MEMO");
    return e.writes;
}

// Binds a certificate family to its sheet page, to the code CopyGradesToSheet takes for that page,
// and to the model of its writes.
struct Target {
    const char* page;
    int code;
    Snapshot (*writes)(const DocumentForm&, const DocumentForm&, int, bool);
};

// Is220 picks the page-7 target; every other leaving form goes to page 4.
Target TargetOf(const LeavingForm& lf)
{
    return Is220(lf) ? Target{"TFArkusz280str7", 7, Writes220}
                     : Target{"TFArkusz283str4", 4, Writes221};
}

}  // namespace

// Every leaving form is copied four times: to columns 1 and 2, each without and with subject
// names.
TEST_F(LeavingCopy, EachBlockWritesExactlyItsFields)
{
    for (const LeavingForm& lf : LeavingForms()) {
        const Target target = TargetOf(lf);
        DocumentForm& cert = *registry.form(lf.cls);
        DocumentForm& page = *registry.form(target.page);
        for (const int column : {1, 2}) {
            for (const bool names : {false, true}) {
                SCOPED_TRACE(std::string(lf.cls) + " column " + std::to_string(column) +
                             (names ? " names" : ""));
                // The page is refilled with "old" texts before each copy, so values from the
                // previous copy cannot equal the new ones and hide a write.
                FillDistinct(page, "old");
                const Snapshot before = TakeSnapshot(registry);
                cert.CopyGradesToSheet(column, target.code, names);
                const Snapshot writes = target.writes(cert, page, column, names);
                // The changes are measured over the whole registry, so a write to the certificate
                // itself or to any other form fails the equality.
                EXPECT_EQ(Changes(before, TakeSnapshot(registry)), ExpectedChanges(before, writes));
                // The sizes traced in Writes220 and Writes221.
                EXPECT_EQ(writes.size(), Is220(lf) ? (names ? 67u : 38u) : (names ? 47u : 27u));
            }
        }
    }
}

// Out-of-range columns with a valid code, valid columns with codes that name no block, and then
// the other family's page code.
TEST_F(LeavingCopy, PairsWithoutABlockChangeNothing)
{
    const std::pair<int, int> pairs[] = {{0, 4}, {3, 4}, {-1, 4},   {1, 2},    {1, 3}, {2, 6},
                                         {0, 7}, {3, 7}, {1, 2814}, {1, 2817}, {1, 5}, {2, 0}};
    // Taken once, so a stray write by any earlier call stays visible to all later checks.
    const Snapshot before = TakeSnapshot(registry);
    for (const LeavingForm& lf : LeavingForms()) {
        const int own = TargetOf(lf).code;
        for (const auto& [column, code] : pairs) {
            registry.form(lf.cls)->CopyGradesToSheet(column, code, true);
            EXPECT_EQ(Changes(before, TakeSnapshot(registry)), Snapshot())
                << lf.cls << " " << column << "," << code;
        }
        // The other family's code (7 for a page-4 certificate, 4 for a page-7 one), with a valid
        // column and names on.
        registry.form(lf.cls)->CopyGradesToSheet(1, own == 4 ? 7 : 4,
                                                 true);  // the other family's page
        EXPECT_EQ(Changes(before, TakeSnapshot(registry)), Snapshot()) << lf.cls;
    }
}

TEST_F(LeavingCopy, SchoolYearsAreJoinedEmptyOnesIncluded)
{
    struct Case {
        const char* first;
        const char* second;
        const char* joined220;
        const char* joined221;
    };
    // Empty years are still joined: the separator is written even when one year or both years are
    // empty.
    const Case cases[] = {{"2014", "2015", "2014/2015", "2014 / 2015"},
                          {"2014", "", "2014/", "2014 / "},
                          {"", "", "/", " / "}};
    for (const LeavingForm& lf : LeavingForms()) {
        const Target target = TargetOf(lf);
        DocumentForm& cert = *registry.form(lf.cls);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(lf.cls) + " '" + c.first + "' '" + c.second + "'");
            cert.setText(u"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", c.first);
            cert.setText(u"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", c.second);
            // Copies to column 2 without names, so only the year cell is checked among the writes.
            cert.CopyGradesToSheet(2, target.code, false);
            EXPECT_EQ(registry.form(target.page)
                          ->text(Is220(lf) ? u"ZMIENNA_RokSzkolny2_DATA_EDIT"
                                           : u"ZMIENNA_Rok2_DATA_EDIT"),
                      Is220(lf) ? c.joined220 : c.joined221);
        }
    }
}

// A certificate never filled in for the student empties the column's grades and remarks; it
// still writes the years' separator, and what the certificate takes from the student.
TEST_F(LeavingCopy, NeverFilledCertificateEmptiesTheColumn)
{
    TestStudent student;
    // The only student value here is the journal number. Which certificate takes it is shown by
    // the branches below.
    student.fields = {{"NrDziennika_DATA_EDIT", "17"}};
    for (const LeavingForm& lf : LeavingForms()) {
        SCOPED_TRACE(lf.cls);
        const Target target = TargetOf(lf);
        DocumentForm& cert = *registry.form(lf.cls);
        DocumentForm& page = *registry.form(target.page);
        // Filling from no records leaves the certificate as never filled, apart from what it takes
        // from the student.
        cert.FillFields({});
        FillDistinct(page, "old");
        cert.CopyGradesToSheet(1, target.code, false);
        if (Is220(lf)) {
            EXPECT_EQ(page.text(u"ZMIENNA_RokSzkolny1_DATA_EDIT"), "/");
            EXPECT_EQ(page.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "Klasa VI");
            EXPECT_EQ(page.text(u"ZMIENNA_ZachowanieOcn1_DATA_COMBOBOX"), "");
            // Row 11, column 1 of the art grades, named as traced in Expectation::grades.
            EXPECT_EQ(page.text(u"ZMIENNA_ObEduArtOcn111_DATA_COMBOBOX"), "");
            EXPECT_EQ(page.text(u"ZMIENNA_Szczegolne1_DATA_MEMO"), "");
            // The page-7 copy has no journal-number write, so the text FillDistinct gave it stays.
            EXPECT_TRUE(page.text(u"ZMIENNA_NrDziennika1_DATA_EDIT").startsWith("old"));  // kept
        } else {
            EXPECT_EQ(page.text(u"ZMIENNA_Rok1_DATA_EDIT"), " / ");
            // The page-4 copy maps the certificate number onto the journal cell, and that number
            // came from the student.
            EXPECT_EQ(page.text(u"ZMIENNA_NrDziennika1_DATA_EDIT"), "17");
            EXPECT_EQ(page.text(u"ZMIENNA_ObowiazkoweOcn151_DATA_COMBOBOX"), "");
            EXPECT_EQ(page.text(u"ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"), "");
            // The page-4 copy has no class write, so the old text stays.
            EXPECT_TRUE(page.text(u"ZMIENNA_Klasa1_DATA_EDIT").startsWith("old"));  // kept
        }
    }
}

// The certificate memo wraps, the page memo does not: a wrapped paragraph arrives in the lines
// the page's column prints (three words a line in Times New Roman 8 pt over 211 units, without
// the blank each broke at), five hard lines as they are.
TEST_F(LeavingCopy, RemarksArriveByHardLines)
{
    // Twelve words separated by single blanks; trimmed removes the blank after the last word.
    const QString paragraph = QString("wyróżnienie ").repeated(12).trimmed();
    for (const LeavingForm& lf : LeavingForms()) {
        const Target target = TargetOf(lf);
        SCOPED_TRACE(lf.cls);
        DocumentForm& cert = *registry.form(lf.cls);
        DocumentForm& page = *registry.form(target.page);
        const QString sheetMemo = Is220(lf) ? "ZMIENNA_Szczegolne1_DATA_MEMO"
                                            : "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO";
        // First copy: the five hard lines arrive unchanged as five page lines.
        cert.CopyGradesToSheet(1, target.code, false);
        EXPECT_EQ(page.memoLines(sheetMemo), kRemarks);
        cert.setText(QString(lf.memo), paragraph);
        // Stops this iteration if the certificate memo does not wrap the paragraph, since the
        // check below needs a wrapped paragraph.
        ASSERT_GT(cert.memoLines(QString(lf.memo)).size(), 1);
        cert.CopyGradesToSheet(1, target.code, false);
        const QString threeWords = QString("wyróżnienie ").repeated(3).trimmed();
        // Twelve words at three words per printed line give four page lines, each without the
        // blank it broke at.
        EXPECT_EQ(page.memoLines(sheetMemo), QStringList(4, threeWords));
    }
}

// The ART-II/283/3 page-4 load bar offers both ART-II/221 forms after the two class-V ones.
TEST_F(LeavingCopy, PageFourLoadBarCallsTheChosenLeavingCertificate)
{
    // The assertions below show how loadColumn's arguments are used. The first argument picks the
    // certificate by its place in the load bar (2 for TFSwiad221, 3 for TFSwiad221w). The second
    // is the zero-based column. The third says whether subject names are copied.
    DocumentForm& page = *registry.form("TFArkusz283str4");
    // Each load brings the 5 remarks to a memo that prints 3, and says so.
    ScriptedDialogs dialogs;
    // Two queued OK answers, one for the message each load shows.
    dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    registry.form("TFSwiad221")->setText(u"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "plain");
    registry.form("TFSwiad221w")->setText(u"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "distinction");
    page.loadColumn(2, 1, true);
    EXPECT_EQ(page.text(u"ZMIENNA_NrDziennika2_DATA_EDIT"), "plain");
    EXPECT_EQ(page.text(u"ZMIENNA_ObowiazkowyOpis15_DATA_EDIT"),
              registry.form("TFSwiad221")->text(u"ZMIENNA_ObowiazkowyEduOpis15_STR2_DATA_EDIT"));
    // A hand-typed name that the next load, run without names, must leave alone.
    page.setText(u"ZMIENNA_ObowiazkowyOpis15_DATA_EDIT", "typed");
    page.loadColumn(3, 0, false);
    EXPECT_EQ(page.text(u"ZMIENNA_NrDziennika1_DATA_EDIT"), "distinction");
    EXPECT_EQ(page.text(u"ZMIENNA_ObowiazkowyOpis15_DATA_EDIT"), "typed");
    // Exactly one message per load.
    EXPECT_EQ(dialogs.requestsOf(DialogKind::Message).size(), 2U);
}
