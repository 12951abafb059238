// Clear, collect and fill of the six ART-II/201 forms through a real working copy, and the
// new-student preset.
#include "tests/cert201/Cert201Forms.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// Fields whose texts are derived by the form itself, for example the joined first and last name
// and the endings; FillDistinct gives them no value of its own.
const QStringList kDerived = {
    "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT",     "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT",
    "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", "ZMIENNA_NumerPESEL_STR1_DATA_EDIT",
    "ZMIENNA_UczeszczalA_STR1_DATA_EDIT",      "ZMIENNA_OtrzymalA_STR1_DATA_EDIT",
    "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT"};

class Cert201Fields : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    DocumentForm& form(const Cert201Form& f) { return *registry.form(f.cls); }

    TestStudent student;
    FormRegistry registry;
};

// Every stored field gets a text of its own: memos two lines, combos a grade with its
// trailing blank, edits longer than they could be typed.
void FillDistinct(DocumentForm& form)
{
    // Returning nullopt gives a derived field no value from here, so the text the form derived for
    // it stands.
    SetStoredFields(form, [](const LayoutComponent& c, int) -> std::optional<QString> {
        if (kDerived.contains(c.name))
            return std::nullopt;
        if (c.kind == ComponentKind::Memo)
            return "pierwsza linia\r\ndruga żółć";
        if (c.kind == ComponentKind::Combo)
            return "uczestniczył ";
        // mid(8) drops "ZMIENNA_" and chopped(15) drops a suffix such as "_STR1_DATA_EDIT". For
        // example, ZMIENNA_Klasa_STR1_DATA_EDIT becomes "Klasa ąę " followed by maxLength x's,
        // longer than the field allows.
        return c.name.mid(8).chopped(15) + " ąę " + QString(c.maxLength, QChar('x'));
    });
}

}  // namespace

TEST_F(Cert201Fields, CollectStoreFillCollectGivesIdenticalRecords)
{
    TempFolders folders;
    student.fields = {{"Imie_DATA_EDIT", "Łucja"},
                      {"Nazwisko_DATA_EDIT", "Żak"},
                      {"Plec_DATA_COMBOBOX", "kobieta"},
                      {"NrDziennika_DATA_EDIT", "7"},
                      {"NumerPesel_DATA_EDIT", "01234567890"}};
    registry.clearAll();
    for (const Cert201Form& f : kCert201Forms)
        FillDistinct(form(f));
    // fillAll({}) sets the fields derived from the student; it also empties the others, so
    // FillDistinct runs again after it.
    registry.fillAll({});  // the student's fields, which a load always sets
    for (const Cert201Form& f : kCert201Forms)
        FillDistinct(form(f));
    const std::vector<FieldRecord> first = collectAll(registry);
    // The records go through a real working copy and back; a fatal failure inside stops the test
    // before the comparison.
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(registry, first));
    EXPECT_EQ(collectAll(registry), first);

    for (const Cert201Form& f : kCert201Forms) {
        SCOPED_TRACE(f.cls);
        const std::vector<FieldRecord> own = Collect(form(f));
        // A form's own records number exactly its edits, combos and memos.
        ASSERT_EQ(int(own.size()), f.edits + f.combos + f.memos);
        QStringList names;
        for (const FieldRecord& r : own) {
            EXPECT_EQ(r.id, f.key);
            names << QString::fromStdString(r.comp_name);
        }
        // The records must name the stored fields in the same order StoredNames gives.
        EXPECT_EQ(names, StoredNames(form(f)));
        for (const MemoLimit& m : MemosOf(f.blank))
            EXPECT_EQ(form(f).text(QStringView(m.name)), "pierwsza linia\r\ndruga żółć");
        // The joined name is built from the student's Imie and Nazwisko fields: "Łucja" and "Żak"
        // become "Łucja Żak".
        EXPECT_EQ(form(f).text(u"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Łucja Żak");
    }
}

TEST_F(Cert201Fields, OnlyRecordsOfTheFormsOwnKeyFillIt)
{
    const std::string plainKey = "ART-II/201/3 KLASA I MUZYCZNA",
                      twinKey = "ART-II/201-w/3 KLASA I MUZYCZNA";
    // The records cover a wrong key, a name differing only in case, a label, a name no form has,
    // and the ending field that the twin lacks.
    const std::vector<FieldRecord> records = {
        {plainKey, "ZMIENNA_Klasa_STR1_DATA_EDIT", "pierwsza"},
        {twinKey, "ZMIENNA_Klasa_STR1_DATA_EDIT", "z wyróżnieniem"},
        {plainKey, "ZMIENNA_KLASA_STR1_DATA_EDIT", "druga"},
        {"ART-II/201/3b", "ZMIENNA_Szczegolne_STR3_DATA_MEMO", "b"},
        {plainKey, "STALY_Slash_STR1_DATA_LABEL", "?"},
        {plainKey, "ZMIENNA_Nieistniejace_STR1_DATA_EDIT", "?"},
        {plainKey, "ZMIENNA_PromocjiE_STR1_DATA_EDIT", "ę"},
        {twinKey, "ZMIENNA_PromocjiE_STR1_DATA_EDIT", "ę"},
    };
    DocumentForm& plain = *registry.form("TFSwiad201");
    DocumentForm& twin = *registry.form("TFSwiad201w");
    DocumentForm& b = *registry.form("TFSwiad201b");
    plain.FillFields(records);
    twin.FillFields(records);
    b.FillFields(records);
    // The record "ZMIENNA_KLASA_STR1_DATA_EDIT" still fills Klasa, and being later it wins over
    // "pierwsza".
    EXPECT_EQ(plain.text(u"ZMIENNA_Klasa_STR1_DATA_EDIT"), "druga");
    EXPECT_EQ(plain.text(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), "ę");
    EXPECT_EQ(plain.text(u"ZMIENNA_Szczegolne_STR3_DATA_MEMO"), "");
    // The label keeps its "/" despite the record for it.
    EXPECT_EQ(plain.text(u"STALY_Slash_STR1_DATA_LABEL"), "/");
    EXPECT_EQ(twin.text(u"ZMIENNA_Klasa_STR1_DATA_EDIT"), "z wyróżnieniem");
    // The twin has no PromocjiE field, so its record for that field fills nothing.
    EXPECT_EQ(twin.find(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), -1);
    EXPECT_EQ(b.text(u"ZMIENNA_Klasa_STR1_DATA_EDIT"), "");
    EXPECT_EQ(b.text(u"ZMIENNA_Szczegolne_STR3_DATA_MEMO"), "b");
}

// Without records and with an empty student dialog only the joined fields (one blank) and
// the endings hold text.
TEST_F(Cert201Fields, EmptyListLeavesOnlyTheDerivedFields)
{
    for (const Cert201Form& f : kCert201Forms) {
        SCOPED_TRACE(f.cls);
        FillDistinct(form(f));
        // An empty record list with an empty student dialog empties every field the list would
        // fill.
        form(f).FillFields({});
        for (const FieldRecord& r : Collect(form(f))) {
            const QString name = QString::fromStdString(r.comp_name);
            // The joined fields get one blank (" "), from empty parts; UczeszczalA and OtrzymalA
            // get their ending "a"; every other field gets "".
            const std::string expected =
                name.contains("ImieNazwisko") || name.contains("DataUrodzenia") ? " "
                : name.contains("UczeszczalA") || name.contains("OtrzymalA")    ? "a"
                                                                                : "";
            EXPECT_EQ(r.value, expected) << r.comp_name;
        }
    }
}

TEST_F(Cert201Fields, NewStudentPresetPutsTheEndingOnPlainFormsOnly)
{
    registry.clearAll();
    // The preset is applied to every form in the registry, not only the six checked below.
    for (const auto& f : registry.forms())
        f->applyPreset("newStudent");
    for (const Cert201Form& f : kCert201Forms) {
        SCOPED_TRACE(f.cls);
        // Plain forms get "ę" in PromocjiE; the twins have no such field at all, so find returns
        // -1.
        if (f.plain)
            EXPECT_EQ(form(f).text(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), "ę");
        else
            EXPECT_EQ(form(f).find(u"ZMIENNA_PromocjiE_STR1_DATA_EDIT"), -1);
        EXPECT_EQ(form(f).text(u"ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT"), "");
    }
}
