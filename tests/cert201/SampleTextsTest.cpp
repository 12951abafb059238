// Sample texts of the six forms for the calibration preview.
#include "tests/cert201/Cert201Forms.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a registry whose forms were all cleared, so texts filled by an earlier
// test cannot leak into the snapshots compared here.
class Cert201Samples : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called before the registry's forms are used, because every test here reads and writes
        // those forms.
        EnsureApplication();
        // Clearing every form matters because TakeSnapshot covers the whole registry, so a
        // leftover value in any form would show up in the comparisons.
        registry.clearAll();
    }
    // Hands out the forms by class name; the registry as a whole is what TakeSnapshot records.
    FormRegistry registry;
};

}  // namespace

// Every variable field gets a text within its typing limit, every memo exactly its limit
// of one-line samples; labels keep their captions; filling twice changes nothing.
TEST_F(Cert201Samples, EveryFieldGetsATextAndMemosTheirLimit)
{
    // kCert201Forms pairs each class name with its blank, and the blank tells MemosOf which memos
    // that form has.
    for (const Cert201Form& f : kCert201Forms) {
        // Prefixes every failure inside this iteration with the form's class.
        SCOPED_TRACE(f.cls);
        DocumentForm& form = *registry.form(f.cls);
        // Each memo first gets two lines of a student's text. After filling, the memo must hold
        // exactly lineLimit lines, so appended samples would give lineLimit + 2 lines and fail.
        for (const MemoLimit& m : MemosOf(f.blank))  // a student's text is replaced, not extended
            form.setText(QStringView(m.name), "uczeń 1\r\nuczeń 2");
        form.FillSampleData();
        // The state after one fill, compared with the state after a second fill further down.
        const Snapshot once = TakeSnapshot(registry);
        for (int i = 0; i < form.componentCount(); ++i) {
            const LayoutComponent& c = form.component(i);
            // Labels are not data: their text must still equal the caption from the layout.
            if (c.kind == ComponentKind::Label) {
                EXPECT_EQ(form.text(i), c.caption);
            } else if (c.kind == ComponentKind::Memo) {
                // Two counts must both equal lineLimit: memoLines counts displayed lines, and the
                // split counts hard lines, with empty pieces such as a trailing break dropped.
                // Together they show that each sample is one hard line that does not wrap.
                EXPECT_EQ(form.memoLines(i).size(), c.lineLimit) << c.name.toStdString();
                EXPECT_EQ(form.text(i).split("\r\n", Qt::SkipEmptyParts).size(), c.lineLimit);
            } else {
                // Edits and combos must end up with a non-empty text no longer than maxLength, the
                // limit the component sets on typing.
                EXPECT_FALSE(form.text(i).isEmpty()) << c.name.toStdString();
                EXPECT_LE(form.text(i).size(), c.maxLength) << c.name.toStdString();
                if (c.kind == ComponentKind::Combo) {
                    // A combo's sample must be its own text and not one of the choices in the
                    // combo's list.
                    EXPECT_FALSE(c.items.contains(form.text(i)));
                }
            }
        }
        // A second fill may not change any record of any form, including forms other than this
        // one.
        form.FillSampleData();
        EXPECT_EQ(TakeSnapshot(registry), once);
    }
}

// Within each pair, the twin must show the same sample text as the plain form for every field the
// twin stores.
TEST_F(Cert201Samples, TwinsShareEveryText)
{
    // Steps by two and pairs entry i with entry i + 1, so kCert201Forms must list each plain form
    // directly before its twin, in three pairs.
    for (int i = 0; i < 6; i += 2) {
        DocumentForm& plain = *registry.form(kCert201Forms[i].cls);
        DocumentForm& twin = *registry.form(kCert201Forms[i + 1].cls);
        SCOPED_TRACE(plain.className().toStdString());
        plain.FillSampleData();
        twin.FillSampleData();
        // The loop runs over the twin's stored names and reads the same names in the plain form;
        // fields that only the plain form has are not compared.
        for (const QString& name : StoredNames(twin))
            EXPECT_EQ(twin.text(name), plain.text(name)) << name.toStdString();
    }
}

// Spot checks of sample texts, taken from both the plain forms and the twins of each family.
TEST_F(Cert201Samples, TextsOfTheTwoFamilies)
{
    // One expected text: the form class, the field name as UTF-16 and the sample.
    struct Case {
        const char* cls;
        const char16_t* field;
        const char* text;
    };
    const Case cases[] = {
        {"TFSwiad201", u"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "imię i nazwisko"},
        {"TFSwiad201", u"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", "1 stycznia"},
        {"TFSwiad201", u"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", "123456789"},
        {"TFSwiad201", u"ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT", "nazwa szkoły"},
        {"TFSwiad201", u"ZMIENNA_ImieSzkoly_STR1_DATA_EDIT", "imię szkoły"},
        {"TFSwiad201", u"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", "katowice"},
        {"TFSwiad201", u"ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", "nie"},
        {"TFSwiad201", u"ZMIENNA_PromocjiE_STR1_DATA_EDIT", "e"},
        {"TFSwiad201", u"ZMIENNA_ProgramKlasy2_STR1_DATA_EDIT", "program 2"},
        {"TFSwiad201", u"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "12"},
        {"TFSwiad201w", u"ZMIENNA_WydzialSpecjalnosc_STR1_DATA_EDIT", "wydział / specjalność"},
        {"TFSwiad201w", u"ZMIENNA_ZachowanieOcn_STR2_DATA_COMBOBOX", "zachowanie ocn"},
        {"TFSwiad201w", u"ZMIENNA_ObowiazkoweZajArtOpis7_STR2_DATA_EDIT", "ob. zaj. art 7"},
        {"TFSwiad201w", u"ZMIENNA_ObowiazkoweZajArtOcn7_STR2_DATA_COMBOBOX", "ob. zaj. art 7"},
        {"TFSwiad201w", u"ZMIENNA_ObowiazkoweZajEduOcn15_STR2_DATA_COMBOBOX", "ob. zaj. edu 15"},
        {"TFSwiad201w", u"ZMIENNA_NadobowiazkoweZajPozalekcyjneOpis5_STR3_DATA_EDIT",
         "nadobowiazkowe 5"},
        {"TFSwiad201w", u"ZMIENNA_NadobowiazkoweZajPozalekcyjneOcn1_STR3_DATA_COMBOBOX",
         "nadob. ocn 1"},
        {"TFSwiad201b", u"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "imię nazwisko"},
        {"TFSwiad201b", u"ZMIENNA_Klasa_STR1_DATA_EDIT", "pierwszej"},
        {"TFSwiad201b", u"ZMIENNA_Specjalizacja_STR1_DATA_EDIT", "pierwszej"},
        {"TFSwiad201b", u"ZMIENNA_Specjalnosc_STR1_DATA_EDIT", "specjalnosc"},
        {"TFSwiad201b", u"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", "katowicach"},
        {"TFSwiad201b", u"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", "katowicach"},
        {"TFSwiad201b", u"ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT", "szkola imienia 1"},
        {"TFSwiad201b", u"ZMIENNA_ProgramKlas2_STR1_DATA_EDIT", "klasa 2"},
        {"TFSwiad201bw", u"ZMIENNA_ObowiazkoweZajEduOpis7_STR2_DATA_EDIT", "ob. zaj. edu opis 7"},
        {"TFSwiad201bw", u"ZMIENNA_ObowiazkoweZajEduOcn35_STR2_DATA_COMBOBOX",
         "ob. zaj. edu ocn 35"},
        {"TFSwiad201bw", u"ZMIENNA_InneZajEdukacyjneOcn1_STR3_DATA_COMBOBOX",
         "inne zaj. edu. ocn 1"},
        {"TFSwiad201c", u"ZMIENNA_ReligiaEtykaOcn_STR2_DATA_COMBOBOX", "religia ocn"},
        {"TFSwiad201c", u"ZMIENNA_PrzedmiotOpis4_STR3_DATA_EDIT", "przedmiot 4"},
        {"TFSwiad201c", u"ZMIENNA_PrzedmiotUzOpis2_STR3_DATA_EDIT", "uzupelniajacy 2"},
        {"TFSwiad201c", u"ZMIENNA_PrzedmiotUzOcn3_STR3_DATA_COMBOBOX", "uzupelniajacy ocn 3"},
        {"TFSwiad201cw", u"ZMIENNA_InneZajeciaEduOpis8_STR3_DATA_EDIT", "inne zaj. edu. op. 8"},
        {"TFSwiad201cw", u"ZMIENNA_InneZajeciaEduOcn1_STR3_DATA_COMBOBOX", "inne zaj. edu. ocn. 1"},
        {"TFSwiad201cw", u"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", "2011"},
    };
    // All six forms are filled before any check, so every case can read any form of the registry.
    for (const Cert201Form& f : kCert201Forms)
        registry.form(f.cls)->FillSampleData();
    // The char16_t field name is wrapped in a QStringView for the lookup and converted with
    // fromUtf16 for the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(registry.form(c.cls)->text(QStringView(c.field)), c.text)
            << c.cls << " " << QString::fromUtf16(c.field).toStdString();

    // Pairs of form class and a list of its memos, each memo with the exact lines it should
    // display. NumberedLineList(n, base) builds n lines, so n must match that memo's line limit.
    const std::pair<const char*, QList<std::pair<const char16_t*, QStringList>>> memos[] = {
        {"TFSwiad201", {{u"ZMIENNA_Szczegolne_STR3_DATA_MEMO", NumberedLineList(5, "szczegolne")}}},
        {"TFSwiad201bw",
         {{u"ZMIENNA_IndywidualnyProgLubTokNauki_STR3_DATA_MEMO",
           NumberedLineList(6, "indywidualny prog. nauki")},
          {u"ZMIENNA_Szczegolne_STR3_DATA_MEMO", NumberedLineList(8, "szczegolne")}}},
        {"TFSwiad201c",
         {{u"ZMIENNA_Indywidualny_STR3_DATA_MEMO", NumberedLineList(8, "indywidualny")},
          {u"ZMIENNA_Szczegolne_STR4_DATA_MEMO", NumberedLineList(8, "szczegolne")}}},
    };
    // Compares whole line lists, so the checks catch a missing line, an extra line or a line out
    // of order.
    for (const auto& [cls, list] : memos)
        for (const auto& [memo, lines] : list)
            EXPECT_EQ(registry.form(cls)->memoLines(QStringView(memo)), lines);
}
