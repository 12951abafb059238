// The ART-II/280/3 and ART-II/281/3 grade-sheet pages on the real forms: collect, store
// and fill through a real working copy, memo limits, sample texts, the load bars.
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/Edit.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// These are the twelve year pages, pages 2 to 7 of both sheets. The two title pages are listed
// apart, below.
const QStringList kYearPages = {"TFArkusz280str2", "TFArkusz280str3", "TFArkusz280str4",
                                "TFArkusz280str5", "TFArkusz280str6", "TFArkusz280str7",
                                "TFArkusz281str2", "TFArkusz281str3", "TFArkusz281str4",
                                "TFArkusz281str5", "TFArkusz281str6", "TFArkusz281str7"};
const QStringList kTitlePages = {"TFArkusz280str1", "TFArkusz281str1"};

class SheetPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Every form is emptied before each test, so no field starts with a value.
        registry.clearAll();
    }
    DocumentForm& form(const QString& cls) const { return *registry.form(cls); }
    // Records are appended page by page in the order given. This lets two collections over the
    // same list be compared element by element.
    std::vector<FieldRecord> collect(const QStringList& classes) const
    {
        std::vector<FieldRecord> out;
        for (const QString& cls : classes)
            form(cls).CollectFields(out);
        return out;
    }

    TestStudent student;
    FormRegistry registry;
};

// Every stored field gets a text of its own; memos three lines with an empty middle one.
void FillDistinct(DocumentForm& form)
{
    SetStoredFields(form, [&](const LayoutComponent& c, int i) -> QString {
        // Certificate memos get two lines and page memos get three with an empty middle line, so
        // empty lines must survive storage.
        if (c.kind == ComponentKind::Memo)
            return form.isCertificate() ? "pierwsza ż\r\ndruga" : "a ą\r\n\r\nc";
        // For "ZMIENNA_Klasa1_DATA_EDIT" at index 3, mid(8, 16) gives "Klasa1_DATA_EDIT", so the
        // value is "Klasa1_DATA_EDIT ż3". This puts a non-ASCII letter into every value.
        return c.name.mid(8, 16) + " ż" + QString::number(i);
    });
}

int countIf(const DocumentForm& form, ComponentKind kind)
{
    int n = 0;
    // Each match adds true, which counts as 1.
    for (int i = 0; i < form.componentCount(); ++i)
        n += form.component(i).kind == kind;
    return n;
}

}  // namespace

TEST_F(SheetPages, CollectStoreFillCollectGivesIdenticalRecords)
{
    TempFolders folders;
    // The title page builds its name field from these values, and the end of the test checks the
    // result, "Łucja Żak".
    student.fields = {{"Imie_DATA_EDIT", "Łucja"},
                      {"Nazwisko_DATA_EDIT", "Żak"},
                      {"Plec_DATA_COMBOBOX", "kobieta"},
                      {"UrodzonyMiasto_DATA_COMBOBOX", "Łódź"},
                      {"UrodzonyWoj_DATA_COMBOBOX", "łódzkie"},
                      {"NumerPesel_DATA_EDIT", "01234567890"}};
    const QStringList pages = kTitlePages + kYearPages;
    for (const QString& cls : pages)
        FillDistinct(form(cls));
    // After this fill, the records collected next hold the values derived from the student, not
    // only those set by FillDistinct.
    registry.fillAll(collect(pages));  // the student's fields overwrite the derived ones once
    const std::vector<FieldRecord> first = collect(pages);
    // The test stops here if storing or reloading raised a fatal failure inside the helper.
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(registry, first));

    // Collecting after the reload must give records identical to those collected before storing.
    EXPECT_EQ(collect(pages), first);
    EXPECT_EQ(form("TFArkusz281str5").memoLines(u"ZMIENNA_Projekt2_DATA_MEMO"),
              QStringList({"a ą", "", "c"}));
    EXPECT_EQ(form("TFArkusz280str1").text(u"ZMIENNA_ImieNazwisko_DATA_EDIT"), "Łucja Żak");
}

TEST_F(SheetPages, RecordsPerPageEmptyAndFull)
{
    struct Row {
        const char* cls;
        size_t empty, full;  // full: every memo line used
    };
    // Each full count minus its empty count equals the sum of that page's memo limits. So an empty
    // memo adds no record, and each used memo line adds one. For 280str2 that is 27 + 29 = 56.
    const Row table[] = {{"TFArkusz280str2", 27, 27 + 6 + 11 + 4 + 4 + 4},
                         {"TFArkusz280str6", 108, 108 + 2 * (3 + 7 + 6)},
                         {"TFArkusz280str7", 108, 108 + 2 * (3 + 7 + 6)},
                         {"TFArkusz281str2", 102, 140},
                         {"TFArkusz281str7", 102, 140}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.cls);
        DocumentForm& page = form(row.cls);
        page.ClearFields();
        const std::vector<FieldRecord> empty = collect({row.cls});
        EXPECT_EQ(empty.size(), row.empty);
        for (const FieldRecord& r : empty) {
            // Every record carries the page key as its id, even when its value is empty.
            EXPECT_EQ(r.id, page.key().toStdString());
            EXPECT_EQ(r.value, "");
        }
        // Each memo is filled to exactly its own line limit.
        for (int i = 0; i < page.componentCount(); ++i)
            if (page.component(i).kind == ComponentKind::Memo)
                page.setText(i, NumberedLines(page.component(i).lineLimit));
        EXPECT_EQ(collect({row.cls}).size(), row.full);
    }
    // A memo's lines are stored under its name and a two-digit line number.
    DocumentForm& page = form("TFArkusz280str2");
    page.ClearFields();
    // Eleven lines are set, so the last line's record is named with the suffix "11". A first line
    // would get "01", matching the format used in the next test.
    page.setText(u"ZMIENNA_ObZajEduOgol1_DATA_MEMO", NumberedLines(11));
    const std::vector<FieldRecord> rows = collect({"TFArkusz280str2"});
    bool eleventh = false;
    for (const FieldRecord& r : rows)
        eleventh |= r.comp_name == "ZMIENNA_ObZajEduOgol1_DATA_MEMO11" && r.value == "linia 11";
    EXPECT_TRUE(eleventh);
}

TEST_F(SheetPages, MemosKeepTheirLimitFromCodeAndAtEnterAndLoadWhole)
{
    struct Row {
        const char* cls;
        const char* memo;
        int limit;
    };
    // Several memo names come from other pages than the ones that carry them in this table. Each
    // row pairs a page class with one of its memos and that memo's limit.
    const Row table[] = {
        {"TFArkusz280str2", "ZMIENNA_Zachowanie1_DATA_MEMO", 6},
        {"TFArkusz280str3", "ZMIENNA_ObZajEduOgol1_DATA_MEMO", 11},
        {"TFArkusz280str4", "ZMIENNA_SzczegolneOs_DATA_MEMO", 4},
        {"TFArkusz280str5", "ZMIENNA_InfoOEgzaminach_DATA_MEMO", 4},
        {"TFArkusz280str5", "ZMIENNA_DataUchwaly_DATA_MEMO", 4},
        {"TFArkusz280str6", "ZMIENNA_Szczegolne2_DATA_MEMO", 3},
        {"TFArkusz280str7", "ZMIENNA_InfoOEgzaminach1_DATA_MEMO", 7},
        {"TFArkusz280str6", "ZMIENNA_DataUchwaly2_DATA_MEMO", 6},
        {"TFArkusz281str2", "ZMIENNA_Projekt1_DATA_MEMO", 3},
        {"TFArkusz281str3", "ZMIENNA_Szczegolne1_DATA_MEMO", 3},
        {"TFArkusz281str4", "ZMIENNA_InfoOEgzaminach2_DATA_MEMO", 7},
        {"TFArkusz281str7", "ZMIENNA_DataUchwaly1_DATA_MEMO", 6},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.cls) + " " + row.memo);
        DocumentForm& page = form(row.cls);
        const int m = page.find(QString::fromUtf8(row.memo));
        ASSERT_GE(m, 0);
        // Text set from code is cut to the limit. For example, Zachowanie1 on 280str2 has a limit
        // of 6, so 9 lines set from code leave "linia 1" to "linia 6".
        page.setText(m, NumberedLines(row.limit + 3));
        EXPECT_EQ(page.memoLines(m), NumberedLines(row.limit).split("\r\n"));
        // A memo at its limit refuses Enter, and one line below the limit accepts it again.
        EXPECT_FALSE(page.memoAcceptsEnter(m));
        page.setText(m, NumberedLines(row.limit - 1));
        EXPECT_TRUE(page.memoAcceptsEnter(m));

        std::vector<FieldRecord> stored;
        for (int line = 1; line <= row.limit + 2; ++line)
            stored.push_back(
                {page.key().toStdString(),
                 QString("%1%2").arg(row.memo).arg(line, 2, 10, QChar('0')).toStdString(),
                 QString("linia %1").arg(line).toStdString()});
        // Unlike setText above, filling from stored records keeps every line, including those past
        // the limit.
        page.FillFields(stored);  // kept whole: no stored line is dropped
        EXPECT_EQ(page.memoLines(m), NumberedLines(row.limit + 2).split("\r\n"));
    }
}

// The behaviour memo of ART-II/280/3 pages 2 to 5 wraps: a text set from code keeps six
// displayed lines; the examination memo does not wrap, so one long line stays one line.
TEST_F(SheetPages, WrappingAndNonWrappingMemosOfTheOneColumnPages)
{
    DocumentForm& page = form("TFArkusz280str3");
    // The trailing blank of the last repetition is trimmed, so the non-wrapping memo's single line
    // must equal this string exactly.
    const QString paragraph = QString("zachowanie bardzo dobre i staranne ").repeated(30).trimmed();
    page.setText(u"ZMIENNA_Zachowanie1_DATA_MEMO", paragraph);
    const QStringList shown = page.memoLines(u"ZMIENNA_Zachowanie1_DATA_MEMO");
    EXPECT_EQ(shown.size(), 6);
    EXPECT_TRUE(shown.first().startsWith("zachowanie bardzo dobre")) << shown.first().toStdString();
    page.setText(u"ZMIENNA_InfoOEgzaminach_DATA_MEMO", paragraph);
    EXPECT_EQ(page.memoLines(u"ZMIENNA_InfoOEgzaminach_DATA_MEMO"), QStringList({paragraph}));
}

TEST_F(SheetPages, RecordsOfAnotherPageChangeNothing)
{
    // Pages 2 and 3 share every component name; only the key tells their records apart.
    DocumentForm& two = form("TFArkusz280str2");
    // Only the second record carries this page's key. Its name has a lower-case "r", yet the value
    // is still read back under the component's spelling.
    two.FillFields(
        {{"ART-II/280/3 ARKUSZ OCEN STR 3 MUZYCZNA", "ZMIENNA_Klasa1_DATA_EDIT", "trzecia"},
         {"ART-II/280/3 ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_religia1_DATA_COMBOBOX",
          "własna ocena"},
         {"ART-II/281/3 ARKUSZ OCEN STR 2 MUZYCZNA", "ZMIENNA_Strona_DATA_EDIT", "9"}});
    EXPECT_EQ(two.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "");
    EXPECT_EQ(two.text(u"ZMIENNA_Religia1_DATA_COMBOBOX"), "własna ocena");
    EXPECT_EQ(two.text(u"ZMIENNA_Strona_DATA_EDIT"), "");
}

TEST_F(SheetPages, ClearEmptiesEveryFieldOfThePageOnly)
{
    for (const QString& cls : kYearPages)
        FillDistinct(form(cls));
    // A snapshot of every form's fields, compared after the clear, shows exactly which fields the
    // clear changed.
    const Snapshot before = TakeSnapshot(registry);
    form("TFArkusz280str6").ClearFields();
    const Snapshot changed = Changes(before, TakeSnapshot(registry));
    size_t emptied = 0;
    for (const auto& [key, value] : changed) {
        EXPECT_EQ(key.first, "ART-II/280/3 ARKUSZ OCEN STR 6 MUZYCZNA") << key.second;
        // Only fields without "_DATA_MEMO" in their name are counted. The total matches the 108
        // empty records the page yields.
        emptied += key.second.find("_DATA_MEMO") == std::string::npos;
    }
    EXPECT_EQ(emptied, 108u);
    // After clearing, the page still yields one empty record per non-memo field and none for its
    // memos.
    EXPECT_EQ(collect({"TFArkusz280str6"}).size(), 108u);
}

TEST_F(SheetPages, SampleTextsFillEveryFieldOfTheirPages)
{
    struct Probe {
        const char* field;
        const char* text;
    };
    struct Row {
        const char* cls;
        std::vector<Probe> probes;
    };
    // These probes check single sample values. The loop below also requires every stored non-memo
    // field to be non-empty.
    const Row table[] = {
        {"TFArkusz280str2",
         {{"ZMIENNA_RokSzkolny1_DATA_EDIT", "Rok"},
          {"ZMIENNA_Religia1_DATA_COMBOBOX", "religia ocn"},
          {"ZMIENNA_ObEduArtOpis10_DATA_EDIT", "ob. zaj. edu. art. opis 10"},
          {"ZMIENNA_ObEduArtOcn7_DATA_COMBOBOX", "ob. zaj. edu. art. ocn 7"},
          {"ZMIENNA_GodzOpuszczoneNieusp_DATA_EDIT", "10"},
          {"ZMIENNA_Strona_DATA_EDIT", "2"}}},
        {"TFArkusz280str6",
         {{"ZMIENNA_Klasa2_DATA_EDIT", "Klasa 2"},
          {"ZMIENNA_ObEduOcn141_DATA_COMBOBOX", "edu ocn 141"},
          {"ZMIENNA_ObEduArtOpis13_DATA_EDIT", "edu art opis 13"},
          {"ZMIENNA_NadobZajPozalekOcn42_DATA_COMBOBOX", "pozalekcyjne ocn 42"},
          {"ZMIENNA_GodzOpuszczoneNieusp2_DATA_EDIT", "20"},
          {"ZMIENNA_Strona_DATA_EDIT", "6b"}}},
        {"TFArkusz280str7",
         {{"ZMIENNA_ZachowanieOcn1_DATA_COMBOBOX", "zachowanie ocn 1"},
          {"ZMIENNA_Strona_DATA_EDIT", "7b"}}},
        {"TFArkusz281str2",
         {{"ZMIENNA_Rok1_DATA_EDIT", "Rok 1"},
          {"ZMIENNA_ObEduOcn152_DATA_COMBOBOX", "edu ocn 152"},
          {"ZMIENNA_ObEduArtOcn121_DATA_COMBOBOX", "edu art ocn 121"},
          {"ZMIENNA_NadobZajPozalekOpis2_DATA_EDIT", "pozalekcyjne 2"},
          {"ZMIENNA_GodzOgolem2_DATA_EDIT", "10"},
          {"ZMIENNA_GodzNieusp1_DATA_EDIT", "15"}}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.cls);
        DocumentForm& page = form(row.cls);
        page.FillSampleData();
        for (const Probe& p : row.probes)
            EXPECT_EQ(page.text(QString::fromUtf8(p.field)), QString::fromUtf8(p.text)) << p.field;
        for (int i = 0; i < page.componentCount(); ++i) {
            const LayoutComponent& c = page.component(i);
            if (c.isStored() && c.kind != ComponentKind::Memo) {
                EXPECT_FALSE(page.text(i).isEmpty()) << c.name.toStdString();
            }
        }
        int memos = 0;  // every memo gets all its sample lines
        // Every memo step of the page's sample set must appear line for line. The count of memo
        // steps must equal the page's count of memo components.
        for (const SampleStep& step :
             registry.catalog().samples.value(page.definition().samples).steps) {
            if (!step.isMemo)
                continue;
            EXPECT_EQ(page.memoLines(step.field), step.lines) << step.field.toStdString();
            ++memos;
        }
        EXPECT_EQ(memos, countIf(page, ComponentKind::Memo));
    }
    EXPECT_EQ(form("TFArkusz280str2").memoLines(u"ZMIENNA_ObZajEduOgol1_DATA_MEMO").last(),
              "ob. zaj. edu. ogóln. linia 10");
    EXPECT_EQ(form("TFArkusz280str7").memoLines(u"ZMIENNA_DataUchwaly2_DATA_MEMO").last(),
              "data uchwaly 2 linia 5");
    EXPECT_EQ(form("TFArkusz281str2").memoLines(u"ZMIENNA_Projekt2_DATA_MEMO").first(),
              "projekt 2 linia 1");

    // Pages without sample texts keep the student's values.
    DocumentForm& three = form("TFArkusz281str3");
    // A value typed on a page without sample texts survives FillSampleData unchanged.
    three.setText(u"ZMIENNA_Klasa1_DATA_EDIT", "III a");
    three.FillSampleData();
    EXPECT_EQ(three.text(u"ZMIENNA_Klasa1_DATA_EDIT"), "III a");
}

// Whatever a certificate copies through a load bar lands in the chosen column of the page
// that asked (and in the shared subject names when they are asked for), nowhere else.
TEST_F(SheetPages, LoadsWriteOnlyTheChosenColumnOfTheirPage)
{
    // The loops cover every year page, each certificate on its load bar, each column, and subject
    // names both off and on.
    for (const QString& cls : kYearPages) {
        const FormSpec& definition = form(cls).definition();
        for (int certificate = 0; certificate < definition.loadBar->certificates.size();
             ++certificate) {
            DocumentForm& cert = form(definition.loadBar->certificates[certificate].formClass);
            for (int column = 0; column < definition.loadBar->columns.size(); ++column) {
                for (const bool names : {false, true}) {
                    SCOPED_TRACE(QString("%1 %2 column %3 names %4")
                                     .arg(cls, cert.className())
                                     .arg(column)
                                     .arg(names)
                                     .toStdString());
                    // All forms are emptied each round, so every change observed comes from this
                    // one load.
                    registry.clearAll();
                    FillDistinct(cert);
                    const Snapshot before = TakeSnapshot(registry);
                    form(cls).loadColumn(certificate, column, names);
                    const Snapshot changed = Changes(before, TakeSnapshot(registry));
                    // No offered choice is without effect once its certificate is laid out.
                    if (!cert.definition().pages.isEmpty()) {
                        // Only certificates whose definition has pages are required to change
                        // something.
                        EXPECT_FALSE(changed.empty());
                    }
                    for (const auto& [key, value] : changed) {
                        EXPECT_EQ(key.first, form(cls).key().toStdString()) << key.second;
                        const QString name = QString::fromStdString(key.second);
                        // The stem is the name before "_DATA_". On a bar with several columns the
                        // stem ends with the column's digit. For example, column 1 writes fields
                        // such as "ZMIENNA_ObEduOcn152_DATA_COMBOBOX", whose stem ends in '2'.
                        const QString stem = name.left(name.indexOf("_DATA_"));
                        if (stem.contains("Opis")) {
                            EXPECT_TRUE(names) << key.second;
                        } else if (definition.loadBar->columns.size() > 1) {
                            EXPECT_EQ(stem.back(), QChar('1' + column)) << key.second;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(SheetPages, TitlePagesTakeTheStudentDataOverStoredTexts)
{
    struct Case {
        const char* sex;
        const char* ending;
    };
    // Only the exact value "mężczyzna" gives the ending "y". Empty text and the capitalised
    // spelling both give "a".
    const Case cases[] = {{"mężczyzna", "y"}, {"kobieta", "a"}, {"", "a"}, {"Mężczyzna", "a"}};
    student.fields = {{"Imie_DATA_EDIT", ""},
                      {"Nazwisko_DATA_EDIT", ""},
                      {"UrodzonyDnia_DATA_EDIT", "1 stycznia"},
                      {"UrodzonyRok_DATA_COMBOBOX", "2005 r."},
                      {"UrodzonyMiasto_DATA_COMBOBOX", "Kraków"},
                      {"UrodzonyWoj_DATA_COMBOBOX", ""},
                      {"NumerPesel_DATA_EDIT", "05210112345"}};
    for (const QString& cls : kTitlePages) {
        DocumentForm& title = form(cls);
        const std::string key = title.key().toStdString();
        for (const Case& c : cases) {
            SCOPED_TRACE(cls.toStdString() + " " + c.sex);
            student.fields["Plec_DATA_COMBOBOX"] = QString::fromUtf8(c.sex);
            // The stored PESEL is overridden by the student's, while the book number is kept as
            // stored.
            title.FillFields({{key, "ZMIENNA_Pesel_DATA_EDIT", "99999999999"},
                              {key, "ZMIENNA_MiejsceUrodzenia_DATA_EDIT", "Gdańsk"},
                              {key, "ZMIENNA_Wojewodztwo_DATA_EDIT", "pomorskie"},
                              {key, "ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT", "17"}});
            EXPECT_EQ(title.text(u"ZMIENNA_PrzyjetyA_DATA_EDIT"), c.ending);
            EXPECT_EQ(title.text(u"ZMIENNA_WpisanyA_DATA_EDIT"), c.ending);
            // Empty first and last names still join with a single space.
            EXPECT_EQ(title.text(u"ZMIENNA_ImieNazwisko_DATA_EDIT"), " ");
            // The day and the year are joined with a space.
            EXPECT_EQ(title.text(u"ZMIENNA_DataUrodzenia_DATA_EDIT"), "1 stycznia 2005 r.");
            EXPECT_EQ(title.text(u"ZMIENNA_Pesel_DATA_EDIT"), "05210112345");
            EXPECT_EQ(title.text(u"ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT"), "17");
        }
        // Without stored records the typed fields stay empty and the student fields are filled.
        title.FillFields({});
        int filled = 0;
        for (const FieldRecord& r : collect({cls}))
            filled += !r.value.empty();
        // The student's voivodeship is empty here, so that field stays empty and is not counted.
        EXPECT_EQ(filled, 6) << cls.toStdString();  // name, ending twice, birth date, place, PESEL
    }
}

TEST_F(SheetPages, TitlePagesFollowTheStudentsBirthPlaceAtEveryLoad)
{
    // The fields are read-only: a stored place or voivodeship never stands in for the
    // student dialog's.
    struct Case {
        const char* page;
        const char* storedPlace;
        const char* storedVoivodeship;
        const char* place;
        const char* voivodeship;
    };
    // Each title page is loaded once with a stored place and voivodeship and once without. Either
    // way the window must show the student's values.
    const Case cases[] = {
        {"TFArkusz280str1", "Gdańsk", "pomorskie", "Kraków", "małopolskie"},
        {"TFArkusz280str1", "", "", "Kraków", "małopolskie"},
        {"TFArkusz283str1", "Gdańsk", "pomorskie", "Kraków", "małopolskie"},
        {"TFArkusz283str1", "", "", "Kraków", "małopolskie"},
        {"TFArkusz281str1", "Gdańsk", "pomorskie", "Kraków", "małopolskie"},
        {"TFArkusz281str1", "", "", "Kraków", "małopolskie"},
    };
    student.fields = {{"UrodzonyMiasto_DATA_COMBOBOX", "Kraków"},
                      {"UrodzonyWoj_DATA_COMBOBOX", "małopolskie"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " stored \"" + c.storedPlace + "\"");
        DocumentForm& title = form(c.page);
        const std::string key = title.key().toStdString();
        std::vector<FieldRecord> stored;
        // The value is tested through its first character, so an empty string adds no record.
        if (*c.storedPlace)
            stored.push_back({key, "ZMIENNA_MiejsceUrodzenia_DATA_EDIT", c.storedPlace});
        if (*c.storedVoivodeship)
            stored.push_back({key, "ZMIENNA_Wojewodztwo_DATA_EDIT", c.storedVoivodeship});
        title.FillFields(stored);
        FormWindow& window = title.window();
        // The test reads the window's Edit widgets, so it checks what the window shows, not only
        // the form's text.
        EXPECT_EQ(qobject_cast<Edit*>(window.widget(u"ZMIENNA_MiejsceUrodzenia_DATA_EDIT"))->text(),
                  QString::fromUtf8(c.place));
        EXPECT_EQ(qobject_cast<Edit*>(window.widget(u"ZMIENNA_Wojewodztwo_DATA_EDIT"))->text(),
                  QString::fromUtf8(c.voivodeship));
        title.releaseWindow();
    }
}

TEST_F(SheetPages, TitlePageTemplateButtonCopiesTheSheetSchoolFields)
{
    TempFolders folders;
    TemplateSchool school;
    // The template holds four school fields under its own key. Only some of them exist on each
    // title page.
    ASSERT_NO_FATAL_FAILURE(WriteSchoolTemplate(
        {{"DANE SZKOLY", "ZMIENNA_NazwaSzkoly1_DATA_EDIT", "Szkoła Muzyczna"},
         {"DANE SZKOLY", "ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT", "Fundację"},
         {"DANE SZKOLY", "ZMIENNA_DecyzjaNr_DATA_EDIT", "12/2004"},
         {"DANE SZKOLY", "ZMIENNA_NazwaSzkoly_DATA_EDIT", "PSM"}}));
    for (const QString& cls : kTitlePages) {
        DocumentForm& title = form(cls);
        title.setText(u"ZMIENNA_NazwaSzkoly2_DATA_EDIT", "typed");
        title.setText(u"ZMIENNA_DoKlasy_DATA_EDIT", "pierwszej");
        title.loadSchoolData();
        EXPECT_EQ(title.text(u"ZMIENNA_NazwaSzkoly1_DATA_EDIT"), "Szkoła Muzyczna");
        // The field was typed, but the template has no value for it, so loading the template
        // empties it.
        EXPECT_EQ(title.text(u"ZMIENNA_NazwaSzkoly2_DATA_EDIT"), "");  // the template holds none
        // This field is not a school field, so loading the school data leaves it as typed.
        EXPECT_EQ(title.text(u"ZMIENNA_DoKlasy_DATA_EDIT"), "pierwszej");
    }
    // On 280str1 the template's field value lands in a field whose name ends in "1". On 281str1 it
    // lands in a field with the template's own name.
    EXPECT_EQ(form("TFArkusz280str1").text(u"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez1_DATA_EDIT"),
              "Fundację");
    EXPECT_EQ(form("TFArkusz281str1").text(u"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT"),
              "Fundację");
    EXPECT_EQ(form("TFArkusz281str1").text(u"ZMIENNA_DecyzjaNr_DATA_EDIT"), "12/2004");
}

TEST_F(SheetPages, TitlePageSampleTextsFillEveryEdit)
{
    for (const QString& cls : kTitlePages) {
        DocumentForm& title = form(cls);
        title.FillSampleData();
        // After FillSampleData, every record the title page yields must have a value.
        for (const FieldRecord& r : collect({cls}))
            EXPECT_FALSE(r.value.empty()) << cls.toStdString() << " " << r.comp_name;
    }
    EXPECT_EQ(form("TFArkusz280str1").text(u"ZMIENNA_DataPrzyczynaOpuszczeniaSzkoly2_DATA_EDIT"),
              "data / przyczyna opuszczenia szkoły 2");
    EXPECT_EQ(form("TFArkusz280str1").text(u"ZMIENNA_Wojewodztwo_DATA_EDIT"), "śląskie");
    EXPECT_EQ(form("TFArkusz281str1").text(u"ZMIENNA_NazwaSzkoly3_DATA_EDIT"), "nazwa 3");
}
