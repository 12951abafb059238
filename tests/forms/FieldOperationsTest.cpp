// Clear, collect and fill on the real forms, through a real working copy.
#include "forms/FormRegistry.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// These sixteen forms are the ones the round-trip test fills: both kinds of certificate for
// classes 1 to 6, plus four sheet pages.
const QStringList kLaidOut = {
    "TFSwiad205kl1",   "TFSwiad205wkl1",  "TFSwiad205kl2",   "TFSwiad205wkl2",
    "TFSwiad205kl3",   "TFSwiad205wkl3",  "TFSwiad205kl4",   "TFSwiad205wkl4",
    "TFSwiad205kl5",   "TFSwiad205wkl5",  "TFSwiad205kl6",   "TFSwiad205wkl6",
    "TFArkusz283str1", "TFArkusz283str2", "TFArkusz283str3", "TFArkusz283str4"};

class FieldOperations : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    std::vector<FieldRecord> collect(const char* cls) const { return Collect(*registry.form(cls)); }
    static std::string valueOf(const std::vector<FieldRecord>& records, const std::string& key,
                               const std::string& name)
    {
        for (const FieldRecord& r : records)
            if (r.id == key && r.comp_name == name)
                return r.value;
        return "<none>";
    }

    TestStudent student;
    FormRegistry registry;
};

// Every stored field of a form gets a text of its own; memos get several lines.
void FillDistinct(DocumentForm& form)
{
    // Memos get CRLF lines: certificates two lines with Polish letters, sheets an empty middle
    // line. Combos get the trailing-blank value. Other fields get 12 name characters from index 8
    // plus " ż", e.g. ZMIENNA_Klasa_STR1_DATA_EDIT gives "Klasa_STR1_D ż".
    SetStoredFields(form, [&](const LayoutComponent& c, int) -> QString {
        if (c.kind == ComponentKind::Memo)
            return form.isCertificate() ? "pierwsza linia\r\ndruga ąę" : "a\r\n\r\nc";
        return c.kind == ComponentKind::Combo ? "uczestniczył " : c.name.mid(8, 12) + " ż";
    });
}

}  // namespace

TEST_F(FieldOperations, CollectSaveFillCollectGivesIdenticalRecords)
{
    TempFolders folders;
    student.fields = {{"Imie_DATA_EDIT", "Łucja"},
                      {"Nazwisko_DATA_EDIT", "Żak"},
                      {"Plec_DATA_COMBOBOX", "kobieta"},
                      {"NumerPesel_DATA_EDIT", "01234567890"}};
    for (const QString& cls : kLaidOut)
        FillDistinct(*registry.form(cls));
    // Collecting and filling once settles the derived fields. Only then is the first collection a
    // stable state to compare against.
    registry.fillAll(collectAll(registry));  // the student's fields overwrite the derived ones once
    const std::vector<FieldRecord> first = collectAll(registry);
    // The comparison is between vectors, so the save and reload must keep both the values and the
    // record order.
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(registry, first));
    const std::vector<FieldRecord> again = collectAll(registry);

    EXPECT_EQ(again, first);
    // The certificate memo keeps its CRLF as one value. The name is derived from the student's
    // first and last names joined by one blank.
    EXPECT_EQ(valueOf(again, "KLASA II MUZYCZNA", "ZMIENNA_Szczegolne_STR2_DATA_MEMO"),
              "pierwsza linia\r\ndruga ąę");
    EXPECT_EQ(valueOf(again, "KLASA II MUZYCZNA", "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"),
              "Łucja Żak");
}

TEST_F(FieldOperations, RecordCountsAndOrderPerCertificate)
{
    const std::vector<FieldRecord> plain = collect("TFSwiad205kl2");
    const std::vector<FieldRecord> distinction = collect("TFSwiad205wkl2");
    // Adding or removing a stored field on either form changes these counts and the indices below.
    EXPECT_EQ(plain.size(), 72u);
    EXPECT_EQ(distinction.size(), 70u);
    EXPECT_EQ(plain.front().comp_name, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");
    EXPECT_EQ(plain.back().comp_name, "ZMIENNA_Szczegolne_STR2_DATA_MEMO");
    EXPECT_EQ(distinction[24].comp_name, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT");
    for (const FieldRecord& r : plain)
        EXPECT_EQ(r.id, "KLASA II MUZYCZNA");
}

TEST_F(FieldOperations, FillSelectsByKeyIgnoresLabelsAndLetsTheLaterWin)
{
    DocumentForm& form = *registry.form("TFSwiad205kl2");
    // Names match regardless of case (see MiejscowoscRok_str1), so the first two records hit the
    // same field and the later "druga" stays. A key of another form, or one with a trailing blank,
    // matches nothing.
    const std::vector<FieldRecord> records = {
        {"KLASA II MUZYCZNA", "zmienna_klasa_str1_data_edit", "pierwsza"},
        {"KLASA II MUZYCZNA", "ZMIENNA_Klasa_STR1_DATA_EDIT", "druga"},
        {"KLASA II WYR. MUZYCZNA", "ZMIENNA_UchwalaRok_STR1_DATA_EDIT", "1999"},
        {"KLASA II MUZYCZNA ", "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", "x"},
        {"KLASA II MUZYCZNA", "STALY_Slash_STR1_DATA_LABEL", "?"},
        {"KLASA II MUZYCZNA", "ZMIENNA_Szczegolne_STR2_DATA_MEMO01", "linia"},
        {"KLASA II MUZYCZNA", "ZMIENNA_MiejscowoscRok_str1_DATA_EDIT", "2004"},
    };
    form.FillFields(records);
    EXPECT_EQ(form.text(u"ZMIENNA_Klasa_STR1_DATA_EDIT"), "druga");
    EXPECT_EQ(form.text(u"ZMIENNA_UchwalaRok_STR1_DATA_EDIT"), "");
    EXPECT_EQ(form.text(u"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT"), "");
    // A label keeps its own caption whatever a record says.
    EXPECT_EQ(form.text(u"STALY_Slash_STR1_DATA_LABEL"), "/");
    // The certificate memo is stored whole, so a MEMO01 row names nothing on this form.
    EXPECT_EQ(form.text(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO"), "");
    EXPECT_EQ(form.text(u"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT"), "2004");
    DocumentForm& other = *registry.form("TFSwiad205wkl2");  // not filled: still its placeholder
    const int rok = other.find(u"ZMIENNA_UchwalaRok_STR1_DATA_EDIT");
    // The distinction form was never filled, so its field still shows the component's caption.
    EXPECT_EQ(other.text(rok), other.component(rok).caption);
}

// The ART-II/283/3 title page words its endings its own way ("przyjęty", "wpisany").
TEST_F(FieldOperations, TitlePageEndingsFollowTheSex)
{
    const std::pair<const char*, const char*> cases[] = {
        {"mężczyzna", "y"}, {"kobieta", "a"}, {"", "a"}, {"Mężczyzna", "a"}, {"mężczyzna ", "a"}};
    DocumentForm& title = *registry.form("TFArkusz283str1");
    for (const auto& [sex, ending] : cases) {
        SCOPED_TRACE(sex);
        student.fields["Plec_DATA_COMBOBOX"] = QString::fromUtf8(sex);
        // An empty record list still recomputes the endings from the student's current sex.
        title.FillFields({});
        EXPECT_EQ(title.text(u"ZMIENNA_PrzyjetyA_DATA_EDIT"), ending);
        EXPECT_EQ(title.text(u"ZMIENNA_WpisanyA_DATA_EDIT"), ending);
    }
}

TEST_F(FieldOperations, StudentFieldsAreJoinedWithOneBlankAndSetWhole)
{
    // An empty first name and a 50-character surname check that the parts are joined with one
    // blank (leaving a leading blank here) and set uncut.
    const QString longName(50, QChar('x'));
    student.fields = {{"Imie_DATA_EDIT", ""},
                      {"Nazwisko_DATA_EDIT", longName},
                      {"UrodzonyDnia_DATA_EDIT", "3 maja"},
                      {"UrodzonyRok_DATA_COMBOBOX", "1996 r."},
                      {"UrodzonyMiasto_DATA_COMBOBOX", "Kraków"},
                      {"UrodzonyWoj_DATA_COMBOBOX", "małopolskie"},
                      {"NrDziennika_DATA_EDIT", "17"},
                      {"NumerPesel_DATA_EDIT", "96050312345"}};
    DocumentForm& cert = *registry.form("TFSwiad205kl3");
    // The stored certificate number "5" is expected to give way to the student's NrDziennika value
    // "17".
    cert.FillFields({{"KLASA III MUZYCZNA", "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "5"}});
    EXPECT_EQ(cert.text(u"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), " " + longName);
    EXPECT_EQ(cert.text(u"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT"), "3 maja 1996 r.");
    // The certificate's birth place holds only the city. The voivodeship appears on the title page
    // instead.
    EXPECT_EQ(cert.text(u"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT"), "Kraków");
    EXPECT_EQ(cert.text(u"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT"), "17");
    EXPECT_EQ(cert.text(u"ZMIENNA_NumerPESEL_STR1_DATA_EDIT"), "96050312345");

    // The title page's read-only birth place and voivodeship are the student's, not stored ones.
    DocumentForm& title = *registry.form("TFArkusz283str1");
    title.FillFields(
        {{"ARKUSZ OCEN STR 1 MUZYCZNA", "ZMIENNA_MiejsceUrodzenia_DATA_EDIT", "Gdańsk"},
         {"ARKUSZ OCEN STR 1 MUZYCZNA", "ZMIENNA_Wojewodztwo_DATA_EDIT", "pomorskie"}});
    EXPECT_EQ(title.text(u"ZMIENNA_MiejsceUrodzenia_DATA_EDIT"), "Kraków");
    EXPECT_EQ(title.text(u"ZMIENNA_Wojewodztwo_DATA_EDIT"), "małopolskie");
    EXPECT_EQ(title.text(u"ZMIENNA_Pesel_DATA_EDIT"), "96050312345");
}

TEST_F(FieldOperations, EmptyListLeavesOnlyTheDerivedFields)
{
    DocumentForm& cert = *registry.form("TFSwiad205kl6");
    cert.FillFields({});
    for (const FieldRecord& r : collect("TFSwiad205kl6")) {
        const bool derived = r.comp_name == "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT" ||
                             r.comp_name == "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT" ||
                             r.comp_name == "ZMIENNA_UczeszczalA_STR1_DATA_EDIT" ||
                             r.comp_name == "ZMIENNA_OtrzymalA_STR1_DATA_EDIT";
        // Derived fields must hold text even with no records. Every other field must be empty.
        EXPECT_EQ(r.value.empty(), !derived) << r.comp_name;
    }
}

TEST_F(FieldOperations, SheetMemosStoreOneRowPerLine)
{
    DocumentForm& page = *registry.form("TFArkusz283str2");
    // Clearing first ensures that only the two memos set below hold text.
    page.ClearFields();
    // Each line becomes its own row. The empty middle line is kept as an empty MEMO02, while the
    // trailing CRLF after "z" adds no row.
    page.setText(u"ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO", "a\r\n\r\nc");
    page.setText(u"ZMIENNA_InfoOEgzam1_DATA_MEMO", "z\r\n");
    std::vector<FieldRecord> rows;
    for (const FieldRecord& r : collect("TFArkusz283str2"))
        if (r.comp_name.find("_DATA_MEMO") != std::string::npos)
            rows.push_back(r);
    const std::vector<FieldRecord> expected = {
        {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO01", "a"},
        {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO02", ""},
        {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO03", "c"},
        {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_InfoOEgzam1_DATA_MEMO01", "z"}};
    EXPECT_EQ(rows, expected);

    // Lines beyond the limit are kept on load; a bare memo name matches no memo.
    page.FillFields(
        {{"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO01", "1"},
         {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO02", "2"},
         {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO03", "3"},
         {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO04", "4"},
         {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO05", "5"},
         {"ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_InfoOEgzam2_DATA_MEM", "x"}});
    EXPECT_EQ(page.memoLines(u"ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO"),
              QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(page.text(u"ZMIENNA_InfoOEgzam2_DATA_MEMO"), "");
}

TEST_F(FieldOperations, SampleDataOfTheClassOneForms)
{
    DocumentForm& plain = *registry.form("TFSwiad205kl1");
    DocumentForm& distinction = *registry.form("TFSwiad205wkl1");
    // The value filled before the sample data is expected to survive it on the distinction form,
    // while the plain form gets "dwu letnim".
    distinction.FillFields(
        {{"KLASA I WYR. MUZYCZNA", "ZMIENNA_OLetnim_STR1_DATA_EDIT", "sześcio"}});
    plain.FillSampleData();
    distinction.FillSampleData();
    EXPECT_EQ(plain.text(u"ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT"),
              "obowiązkowe zaj. edu. 17");
    EXPECT_EQ(plain.text(u"ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX"), "celujacy");
    EXPECT_EQ(plain.text(u"ZMIENNA_OLetnim_STR1_DATA_EDIT"), "dwu letnim");
    EXPECT_EQ(plain.memoLines(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO"),
              QStringList({"szczegolne 1", "szczegolne 2", "szczegolne 3", "szczegolne 4",
                           "szczegolne 5"}));
    EXPECT_EQ(distinction.text(u"ZMIENNA_OLetnim_STR1_DATA_EDIT"), "sześcio");
    EXPECT_EQ(distinction.text(u"ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"), "drugiej");

    DocumentForm& page3 = *registry.form("TFArkusz283str3");
    page3.FillSampleData();
    EXPECT_EQ(page3.text(u"ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX"), "ob. 21 ocena 3");
    EXPECT_EQ(page3.text(u"ZMIENNA_NadobowiazkoweZajOcn100_DATA_COMBOBOX"), "nadob. ocena 1 10");
    EXPECT_EQ(page3.memoLines(u"ZMIENNA_DataUchwaly2_DATA_MEMO").size(), 5);
    DocumentForm& page2 = *registry.form("TFArkusz283str2");
    page2.FillSampleData();
    // Page 2 words this sample with no blank before the row number, unlike page 3's "nadob. ocena
    // 1 10".
    EXPECT_EQ(page2.text(u"ZMIENNA_NadobowiazkoweZajOcn101_DATA_COMBOBOX"), "nadob. ocena 110");
}

TEST_F(FieldOperations, NewStudentPresetOnPlainFormsOnly)
{
    registry.clearAll();
    // The preset is applied to every swept form after clearing. The distinction form has no such
    // field, so find returns -1 there.
    for (const auto& f : registry.forms())
        f->applyPreset("newStudent");
    EXPECT_EQ(registry.form("TFSwiad205kl4")->text(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), "ę");
    EXPECT_EQ(registry.form("TFSwiad205wkl4")->find(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), -1);
}

// The ART-II/280/3a title page is made like the ART-II/280/3 one but stays outside every
// sweep: whatever it shows is never collected, cleared or filled with a student's data.
TEST_F(FieldOperations, StandaloneTitlePageStaysOutsideTheSweeps)
{
    DocumentForm* page = registry.form("TFArkusz280astr1");
    ASSERT_NE(page, nullptr);
    const DocumentForm& base = *registry.form("TFArkusz280str1");
    // The page is found by its class name, has the same component count as the ART-II/280/3 title
    // page, and is absent from forms().
    EXPECT_EQ(page->instanceName(), "FArkusz280astr1");
    EXPECT_EQ(page->componentCount(), base.componentCount());
    for (const auto& f : registry.forms())
        EXPECT_NE(f.get(), page);

    const QString field = "ZMIENNA_NazwaSzkoly1_DATA_EDIT";
    ASSERT_GE(page->find(field), 0);
    page->setText(field, "szkoła");
    std::vector<FieldRecord> records;
    registry.collectAll(records);
    for (const FieldRecord& r : records)
        EXPECT_NE(r.id, "");
    registry.clearAll();
    // The record uses the ART-II/280/3 title page's key, yet the standalone page keeps "szkoła"
    // through both the clear and the fill.
    registry.fillAll({{"ART-II/280/3 ARKUSZ OCEN STR 1 MUZYCZNA", field.toStdString(), "inna"}});
    EXPECT_EQ(page->text(field), "szkoła");
}
