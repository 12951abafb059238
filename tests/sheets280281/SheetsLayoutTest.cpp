// The ART-II/280/3 and ART-II/281/3 grade-sheet pages as data: counts and exact names,
// keys and captions, item lists, memo limits and wrap modes, read-only fields, load bars.
#include "forms/Layout.h"
#include "tests/forms/LayoutTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One expected page of either layout, compared field by field against what
// LayoutCatalog::builtIn() holds for the class named in cls.
struct PageRow {
    const char* cls;
    const char* key;
    const char* caption;
    // Several rows repeat the same set. ART-II/280/3 pages 2 to 5 name arkusz_280_str2_5, and
    // ART-II/281/3 pages 2 to 7 all name arkusz_281_str2_6.
    const char* calibrationSet;
    // The four-part tally that CountComponents must return. Rows that share a calibration set have
    // the same tally, e.g. {16, 11, 5, 48} for each of ART-II/280/3 pages 2 to 5. Page 7 differs
    // from page 6 only in the last number, 74 against 70.
    ComponentCounts n;
};

const PageRow kPages[] = {
    {"TFArkusz280str1",
     "ART-II/280/3 ARKUSZ OCEN STR 1 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen - strona tytułowa",
     "arkusz_280_str1",
     {33, 0, 0, 45}},
    {"TFArkusz280str2",
     "ART-II/280/3 ARKUSZ OCEN STR 2 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 2",
     "arkusz_280_str2_5",
     {16, 11, 5, 48}},
    {"TFArkusz280str3",
     "ART-II/280/3 ARKUSZ OCEN STR 3 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 3",
     "arkusz_280_str2_5",
     {16, 11, 5, 48}},
    {"TFArkusz280str4",
     "ART-II/280/3 ARKUSZ OCEN STR 4 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 4",
     "arkusz_280_str2_5",
     {16, 11, 5, 48}},
    {"TFArkusz280str5",
     "ART-II/280/3 ARKUSZ OCEN STR 5 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 5",
     "arkusz_280_str2_5",
     {16, 11, 5, 48}},
    {"TFArkusz280str6",
     "ART-II/280/3 ARKUSZ OCEN STR 6 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 6",
     "arkusz_280_str6",
     {42, 66, 6, 70}},
    {"TFArkusz280str7",
     "ART-II/280/3 ARKUSZ OCEN STR 7 MUZYCZNA",
     "ART-II/280/3 Arkusz ocen str. 7",
     "arkusz_280_str7",
     {42, 66, 6, 74}},
    {"TFArkusz281str1",
     "ART-II/281/3 ARKUSZ OCEN STR 1 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen - strona tytułowa",
     "arkusz_281_str1",
     {36, 0, 0, 43}},
    {"TFArkusz281str2",
     "ART-II/281/3 ARKUSZ OCEN STR 2 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 2",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
    {"TFArkusz281str3",
     "ART-II/281/3 ARKUSZ OCEN STR 3 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 3",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
    {"TFArkusz281str4",
     "ART-II/281/3 ARKUSZ OCEN STR 4 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 4",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
    {"TFArkusz281str5",
     "ART-II/281/3 ARKUSZ OCEN STR 5 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 5",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
    {"TFArkusz281str6",
     "ART-II/281/3 ARKUSZ OCEN STR 6 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 6",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
    {"TFArkusz281str7",
     "ART-II/281/3 ARKUSZ OCEN STR 7 MUZYCZNA",
     "ART-II/281/3 Arkusz ocen str. 7",
     "arkusz_281_str2_6",
     {40, 62, 8, 79}},
};

}  // namespace

// Walks every row of kPages and checks each page's metadata, its component tally and its exact
// component names.
TEST(SheetsLayout, CountsNamesKeysAndCaptionsPerPage)
{
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    for (const PageRow& row : kPages) {
        // Labels each failure with the class, so a failure inside the loop shows which page broke.
        SCOPED_TRACE(row.cls);
        const FormSpec* f = cat.form(row.cls);
        // The ASSERT ends the whole test on an unknown class, because f is dereferenced on the
        // following lines.
        ASSERT_NE(f, nullptr);
        // The expected key and caption go through fromUtf8, so Polish letters such as the ł in
        // "tytułowa" compare as the same characters.
        EXPECT_EQ(f->key, QString::fromUtf8(row.key));
        EXPECT_EQ(f->caption, QString::fromUtf8(row.caption));
        EXPECT_EQ(f->calibrationSet, row.calibrationSet);
        // Each of these forms holds exactly one page.
        EXPECT_EQ(f->pages.size(), 1);
        const QList<LayoutComponent> comps = cat.components(*f);
        EXPECT_EQ(CountComponents(comps), row.n);
        // The names must equal the list that CheckedInNames keeps for the class, not only match it
        // in number.
        EXPECT_EQ(ComponentNames(comps), CheckedInNames(row.cls));
    }
}

// One calibration set serves the pages of one layout, so they share every component.
TEST(SheetsLayout, PagesOfOneSetShareTheirComponents)
{
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    // ART-II/280/3 pages 2 to 5 share one page design, "sheet280_str2". cat.form is dereferenced
    // unchecked here, so these classes must resolve, as the first test requires.
    for (const char* cls :
         {"TFArkusz280str2", "TFArkusz280str3", "TFArkusz280str4", "TFArkusz280str5"})
        EXPECT_EQ(cat.form(cls)->pages[0].design, "sheet280_str2") << cls;
    // All six later pages of ART-II/281/3 share "sheet281_str2".
    for (const char* cls : {"TFArkusz281str2", "TFArkusz281str3", "TFArkusz281str4",
                            "TFArkusz281str5", "TFArkusz281str6", "TFArkusz281str7"})
        EXPECT_EQ(cat.form(cls)->pages[0].design, "sheet281_str2") << cls;
    // Page 7 of ART-II/280/3 is page 6 with the row of the external examination.
    QStringList six, seven;
    for (const LayoutComponent& c : cat.components(*cat.form("TFArkusz280str6")))
        six << c.name;
    for (const LayoutComponent& c : cat.components(*cat.form("TFArkusz280str7")))
        seven << c.name;
    // removeOne drops only the first occurrence of each of the four extra labels. Each must
    // therefore appear at least once on page 7 for the lists to match. This matches the kPages
    // tallies: 74 minus 70 leaves 4.
    for (const char* extra : {"STALY_Lp40_DATA_LABEL", "STALY_WynEgzam1_DATA_LABEL",
                              "STALY_WynEgzam2_DATA_LABEL", "STALY_WynEgzam3_DATA_LABEL"})
        seven.removeOne(extra);
    // A whole-list compare, so after the removals page 7 must keep page 6's names in the same
    // order. Only the extra labels may sit anywhere.
    EXPECT_EQ(seven, six);
}

TEST(SheetsLayout, MemoLimitsAndWrapModes)
{
    // One memo's expected line limit and wrap flag. The rows mix pages of both layouts, so one
    // loop covers both.
    struct Row {
        const char* cls;
        const char* memo;
        int lines;
        bool wrap;
    };
    // On ART-II/280/3 page 2, only the behaviour, general-subjects and special-achievements memos
    // wrap; the exam-info and resolution-date memos do not.
    const Row table[] = {
        {"TFArkusz280str2", "ZMIENNA_Zachowanie1_DATA_MEMO", 6, true},
        {"TFArkusz280str2", "ZMIENNA_ObZajEduOgol1_DATA_MEMO", 11, true},
        {"TFArkusz280str2", "ZMIENNA_SzczegolneOs_DATA_MEMO", 4, true},
        {"TFArkusz280str2", "ZMIENNA_InfoOEgzaminach_DATA_MEMO", 4, false},
        {"TFArkusz280str2", "ZMIENNA_DataUchwaly_DATA_MEMO", 4, false},
        {"TFArkusz280str6", "ZMIENNA_Szczegolne1_DATA_MEMO", 3, false},
        {"TFArkusz280str7", "ZMIENNA_Szczegolne2_DATA_MEMO", 3, false},
        {"TFArkusz280str6", "ZMIENNA_InfoOEgzaminach2_DATA_MEMO", 7, false},
        {"TFArkusz280str7", "ZMIENNA_DataUchwaly1_DATA_MEMO", 6, false},
        {"TFArkusz281str2", "ZMIENNA_Projekt1_DATA_MEMO", 3, false},
        {"TFArkusz281str7", "ZMIENNA_Projekt2_DATA_MEMO", 3, false},
        {"TFArkusz281str3", "ZMIENNA_Szczegolne2_DATA_MEMO", 3, false},
        {"TFArkusz281str4", "ZMIENNA_InfoOEgzaminach1_DATA_MEMO", 7, false},
        {"TFArkusz281str5", "ZMIENNA_DataUchwaly2_DATA_MEMO", 6, false},
    };
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.cls) + " " + row.memo);
        const QList<LayoutComponent> comps = cat.components(*cat.form(row.cls));
        // FindComponent returns null for an absent name, and the ASSERT then ends the test before
        // m is dereferenced.
        const LayoutComponent* m = FindComponent(comps, row.memo);
        ASSERT_NE(m, nullptr);
        // The component must be a memo; a same-named edit with matching fields would still fail
        // here.
        EXPECT_EQ(m->kind, ComponentKind::Memo);
        EXPECT_EQ(m->lineLimit, row.lines);
        EXPECT_EQ(m->wrap, row.wrap);
    }
}

TEST(SheetsLayout, ComboItemsAndTypingLimits)
{
    const QStringList behaviour = {"wzorowe",  "bardzo dobre",   "dobre",
                                   "poprawne", "nieodpowiednie", "naganne"};
    const QStringList grades = {"celujący",    "bardzo dobry",  "dobry",
                                "dostateczny", "dopuszczający", "niedostateczny"};
    // Ten items in order: the six grades, then four attendance phrases in feminine and masculine
    // forms.
    const QStringList religion = grades + QStringList{"nie uczęszczała", "nie uczestniczyła",
                                                      "nie uczęszczał", "nie uczestniczył"};
    struct Row {
        const char* cls;
        const char* combo;
        // Held by reference to the lists above, which outlive table within this test.
        const QStringList& items;
    };
    const Row table[] = {
        {"TFArkusz280str2", "ZMIENNA_Religia1_DATA_COMBOBOX", grades},
        {"TFArkusz280str5", "ZMIENNA_ObEduArtOcn10_DATA_COMBOBOX", grades},
        {"TFArkusz280str6", "ZMIENNA_ZachowanieOcn1_DATA_COMBOBOX", behaviour},
        {"TFArkusz280str7", "ZMIENNA_ReligiaOcn2_DATA_COMBOBOX", religion},
        {"TFArkusz280str6", "ZMIENNA_ObEduOcn142_DATA_COMBOBOX", grades},
        {"TFArkusz280str7", "ZMIENNA_NadobZajPozalekOcn41_DATA_COMBOBOX", grades},
        {"TFArkusz281str2", "ZMIENNA_ZachowanieOcn2_DATA_COMBOBOX", behaviour},
        {"TFArkusz281str6", "ZMIENNA_ReligiaOcn1_DATA_COMBOBOX", religion},
        {"TFArkusz281str7", "ZMIENNA_ObEduArtOcn122_DATA_COMBOBOX", grades},
    };
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.cls) + " " + row.combo);
        const QList<LayoutComponent> components = cat.components(*cat.form(row.cls));
        const LayoutComponent* c = FindComponent(components, row.combo);
        ASSERT_NE(c, nullptr);
        // The items must match in content and order, so reordering the grade scale fails this
        // check.
        EXPECT_EQ(c->items, row.items);
        // Every listed combo must also be editable, not a fixed pick list.
        EXPECT_TRUE(c->editable);
    }
    // Every year-page edit and combo takes 40 typed characters but the page number.
    for (const char* cls : {"TFArkusz280str2", "TFArkusz280str7", "TFArkusz281str4"}) {
        for (const LayoutComponent& c : cat.components(*cat.form(cls))) {
            // Only edits and combos carry the typing limit; labels, memos and the rest are
            // skipped.
            if (c.kind != ComponentKind::Edit && c.kind != ComponentKind::Combo)
                continue;
            // Every edit and combo must expect 40 except ZMIENNA_Strona_DATA_EDIT, which must
            // expect 0. The check runs over the whole page, so a new field without the 40 limit
            // fails it.
            EXPECT_EQ(c.maxLength, c.name == "ZMIENNA_Strona_DATA_EDIT" ? 0 : 40)
                << cls << " " << c.name.toStdString();
        }
    }
}

TEST(SheetsLayout, TitlePagesLockTheStudentFields)
{
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    // The seven student fields that must be locked on both title pages.
    const QStringList student = {
        "ZMIENNA_ImieNazwisko_DATA_EDIT",  "ZMIENNA_PrzyjetyA_DATA_EDIT",
        "ZMIENNA_DataUrodzenia_DATA_EDIT", "ZMIENNA_MiejsceUrodzenia_DATA_EDIT",
        "ZMIENNA_Pesel_DATA_EDIT",         "ZMIENNA_Wojewodztwo_DATA_EDIT",
        "ZMIENNA_WpisanyA_DATA_EDIT"};
    for (const char* cls : {"TFArkusz280str1", "TFArkusz281str1"}) {
        for (const LayoutComponent& c : cat.components(*cat.form(cls))) {
            if (c.kind != ComponentKind::Edit)
                continue;
            SCOPED_TRACE(std::string(cls) + " " + c.name.toStdString());
            // Both directions are checked. A student field that can be typed in fails, and so does
            // any other edit that is read-only or disabled. Either flag counts as locked.
            EXPECT_EQ(c.readOnly || c.disabled, student.contains(c.name));
            // Title-page edits carry no 40-character limit; every one must expect 0, unlike the
            // year pages.
            EXPECT_EQ(c.maxLength, 0);
        }
    }
}

TEST(SheetsLayout, LoadBarsOfferTheirCertificates)
{
    // Expected load bar of one year page: its page code, the certificate captions, their form
    // classes in parallel order, and its column count.
    struct Row {
        const char* cls;
        int code;
        QStringList captions;
        QStringList forms;
        int columns;
    };
    // The ART-II/201/3 pair and its form pair, reused by most rows. captions[i] must belong with
    // forms[i].
    const QStringList c201 = {"ART-II/201/3", "ART-II/201-w/3"},
                      f201 = {"TFSwiad201", "TFSwiad201w"};
    // ART-II/280/3 pages 2 to 5 offer only ART-II/200/3 and have no columns. Page 7 offers four
    // certificates: the 201 pair, then the 220 pair.
    const Row table[] = {
        {"TFArkusz280str2", 2, {"ART-II/200/3"}, {"TFSwiad200"}, 0},
        {"TFArkusz280str3", 3, {"ART-II/200/3"}, {"TFSwiad200"}, 0},
        {"TFArkusz280str4", 4, {"ART-II/200/3"}, {"TFSwiad200"}, 0},
        {"TFArkusz280str5", 5, {"ART-II/200/3"}, {"TFSwiad200"}, 0},
        {"TFArkusz280str6", 6, c201, f201, 2},
        {"TFArkusz280str7", 7, c201 + QStringList{"ART-II/220/3", "ART-II/220-w/3"},
         f201 + QStringList{"TFSwiad220", "TFSwiad220w"}, 2},
        {"TFArkusz281str2", 2812, c201, f201, 2},
        {"TFArkusz281str3", 2813, c201, f201, 2},
        {"TFArkusz281str4",
         2814,
         {"ART-II/203/3", "ART-II/203-w/3"},
         {"TFSwiad203", "TFSwiad203w"},
         2},
        {"TFArkusz281str5", 2815, c201, f201, 2},
        {"TFArkusz281str6", 2816, c201, f201, 2},
        {"TFArkusz281str7", 2817, {"ART-II/204/3"}, {"TFSwiad204"}, 2},
    };
    const LayoutCatalog& cat = LayoutCatalog::builtIn();
    for (const Row& row : table) {
        SCOPED_TRACE(row.cls);
        const FormSpec* f = cat.form(row.cls);
        // loadBar is optional; the ASSERT stops the test before the -> dereferences on a page
        // without one.
        ASSERT_TRUE(f->loadBar.has_value());
        EXPECT_EQ(f->loadBar->pageCode, row.code);
        QStringList captions, forms;
        // Flattens the certificate entries into two ordered lists so that order is checked as well
        // as content.
        for (const LoadBarEntry& e : f->loadBar->certificates) {
            captions << e.caption;
            forms << e.formClass;
        }
        EXPECT_EQ(captions, row.captions);
        EXPECT_EQ(forms, row.forms);
        EXPECT_EQ(f->loadBar->columns.size(), row.columns);
        EXPECT_EQ(f->loadBar->certificateListName, "CertTypeComboBox");
        // The column list's name is checked only where the bar has columns, which here means every
        // ART-II/281/3 page and ART-II/280/3 pages 6 and 7.
        if (row.columns) {
            EXPECT_EQ(f->loadBar->columnListName, "ColumnComboBox");
        }
        EXPECT_TRUE(f->loadBar->namesCheckBox);
        QStringList roles;
        for (const FormButton& b : f->buttons)
            roles << b.role;
        // Every year page must have exactly these four button roles in this order.
        EXPECT_EQ(roles, QStringList({"ok", "cancel", "load", "clear"}));
    }
}
