#include <algorithm>
#include <string>
#include <vector>

#include "main/ImportCommands.h"
#include "store/Cp1250.h"
#include "tests/imports/ImportTestSupport.h"

namespace {

class ImportStudentCases : public ImportTest {};

std::string Times(const std::string& text, std::size_t count)
{
    std::string repeated;
    repeated.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// A field line's name and value (UTF-8 here, Windows-1250 in the file).
struct Field {
    std::string name, value;
};

constexpr const char* kSurname = "Nazwisko_DATA_EDIT";
constexpr const char* kFirstName = "Imie_DATA_EDIT";
constexpr const char* kSex = "Plec_DATA_COMBOBOX";
constexpr const char* kDay = "UrodzonyDnia_DATA_EDIT";
constexpr const char* kYear = "UrodzonyRok_DATA_COMBOBOX";
constexpr const char* kTown = "UrodzonyMiasto_DATA_COMBOBOX";
constexpr const char* kVoivodeship = "UrodzonyWoj_DATA_COMBOBOX";
constexpr const char* kNumber = "NrDziennika_DATA_EDIT";
constexpr const char* kClass = "ZMIENNA_Klasa_DATA_EDIT";
constexpr const char* kMemo = "ZMIENNA_Uwagi_DATA_MEMO";

// One student of the export and what the import keeps of him. His personal fields are
// followed by his PESEL; his document block is the certificate's "KLASA II MUZYCZNA", which
// only the music school's export imports. In the closing message's lines "@" stands for the
// export's line that starts him.
struct ImportCase {
    std::string pesel;
    std::vector<Field> given;
    std::vector<Field> kept;  // his personal rows before the PESEL's
    std::vector<std::string> notes;
    std::vector<Field> givenBlock = {{kClass, "II"}};
    std::vector<Field> keptBlock = {{kClass, "II"}};
    std::vector<std::string> musicNotes = {};  // about his block
    bool imported = true;
};

std::vector<Field> Named(const std::string& surname, const std::string& firstName)
{
    return {{kSurname, surname}, {kFirstName, firstName}, {kSex, "kobieta"}};
}

std::vector<ImportCase> Cases()
{
    const std::string b48 = "B" + Times("b", 47), c48 = "C" + Times("c", 47);
    const std::string d48 = "D" + Times("ą", 46) + "ę", l48 = Times("Ł", 48);
    const std::string e48 = "E" + Times("e", 47), f48 = "F" + Times("f", 47);
    const std::string i48 = "I" + Times("i", 47);
    const std::string fill = "; uzupełnij je w oknie \"Dane ucznia\"";
    const std::vector<Field> full = {
        {kSurname, "A" + Times("a", 47)}, {kFirstName, "Ewa"},       {kSex, "mężczyzna"},
        {kDay, Times("1", 46)},           {kYear, Times("2", 2047)}, {kTown, Times("ś", 2047)},
        {kVoivodeship, Times("w", 2047)}, {kNumber, Times("3", 48)}};
    return {
        // Every field at its limit: kept whole, nothing said.
        {"11111111111", full, full, {}},
        // One past the limit, and far past it.
        {"22222222222",
         {{kSurname, b48 + "b"}, {kFirstName, "Jan"}, {kSex, "mężczyzna"}},
         {{kSurname, b48}, {kFirstName, "Jan"}, {kSex, "mężczyzna"}},
         {"uczeń " + b48 +
          " Jan z wiersza @ (PESEL 22222222222): skrócono pole \"nazwisko\" do "
          "48 znaków"}},
        {"33333333333",
         Named(c48 + Times("c", 100000 - 48), "Jan"),
         Named(c48, "Jan"),
         {"uczeń " + c48 +
          " Jan z wiersza @ (PESEL 33333333333): skrócono pole \"nazwisko\" do "
          "48 znaków"}},
        // Polish letters at the cut: one character each, as the dialog counts them.
        {"44444444444",
         Named(d48 + "ż", Times("Ł", 49)),
         Named(d48, l48),
         {"uczeń " + d48 + " " + l48 +
          " z wiersza @ (PESEL 44444444444): skrócono pola \"nazwisko\" do 48 znaków, \"imię\" "
          "do 48 znaków"}},
        // Every field one past what it holds: the dialog's edits their limits, the others what
        // a stored value holds.
        {"55555555555",
         {{kSurname, e48 + "e"},
          {kFirstName, f48 + "f"},
          {kSex, "mężczyzna"},
          {kDay, Times("1", 47)},
          {kYear, Times("2", 2048)},
          {kTown, Times("ś", 2048)},
          {kVoivodeship, Times("w", 2048)},
          {kNumber, Times("3", 49)}},
         {{kSurname, e48},
          {kFirstName, f48},
          {kSex, "mężczyzna"},
          {kDay, Times("1", 46)},
          {kYear, Times("2", 2047)},
          {kTown, Times("ś", 2047)},
          {kVoivodeship, Times("w", 2047)},
          {kNumber, Times("3", 48)}},
         {"uczeń " + e48 + " " + f48 +
          " z wiersza @ (PESEL 55555555555): skrócono pola \"nazwisko\" do 48 znaków, \"imię\" "
          "do 48 znaków, \"urodzony dnia\" do 46 znaków, \"urodzony w roku\" do 2047 znaków, "
          "\"urodzony w (miasto)\" do 2047 znaków, \"urodzony (województwo)\" do 2047 znaków, "
          "\"nr ucznia na świadectwie\" do 48 znaków"}},
        // A town of 3,000 characters.
        {"56565656565",
         {{kSurname, "Miastowa"},
          {kFirstName, "Ewa"},
          {kSex, "kobieta"},
          {kTown, "Ż" + Times("ó", 2999)}},
         {{kSurname, "Miastowa"},
          {kFirstName, "Ewa"},
          {kSex, "kobieta"},
          {kTown, "Ż" + Times("ó", 2046)}},
         {"uczeń Miastowa Ewa z wiersza @ (PESEL 56565656565): skrócono pole \"urodzony w "
          "(miasto)\" do 2047 znaków"}},
        // A control character is left out first: what remains fits.
        {"66666666666",
         Named("G\x01" + Times("g", 47), "Jan"),
         Named("G" + Times("g", 47), "Jan"),
         {"uczeń G" + Times("g", 47) +
          " Jan z wiersza @ (PESEL 66666666666): pominięto znaki sterujące w polu \"nazwisko\""}},
        // The PESEL names the table: at its limit it is taken whole ...
        {Times("7", 20), Named("Hanna", "Ewa"), Named("Hanna", "Ewa"), {}},
        // ... and past it the dialog would refuse it, so the student is skipped, named as
        // the dialog would hold his name.
        {Times("8", 21),
         Named(i48 + Times("i", 100000), "Jan"),
         {},
         {"uczeń " + i48 + " Jan z wiersza @ (PESEL \"" + Times("8", 20) +
          "…\"): pominięty, numer PESEL nie jest prawidłowy lub zawiera niedozwolone znaki"},
         {{kClass, "II"}},
         {},
         {},
         false},
        // What the dialog's "OK" asks for and the student lacks: no name ...
        {"90000000001",
         {{kSex, "kobieta"}},
         {{kSex, "kobieta"}},
         {"uczeń z wiersza @ (PESEL 90000000001): brak danych w polach \"nazwisko\", \"imię\"" +
          fill}},
        // ... no sex ...
        {"90000000002",
         {{kSurname, "Bezpłciowy"}, {kFirstName, "Jan"}},
         {{kSurname, "Bezpłciowy"}, {kFirstName, "Jan"}},
         {"uczeń Bezpłciowy Jan z wiersza @ (PESEL 90000000002): brak danych w polu \"płeć\"" +
          fill}},
        // ... none of them, and no PESEL: the line alone names him ...
        {"",
         {{kSurname, ""}, {kFirstName, ""}, {kSex, ""}},
         {{kSurname, ""}, {kFirstName, ""}, {kSex, ""}},
         {"uczeń z wiersza @ (bez numeru PESEL): brak danych w polach \"nazwisko\", \"imię\", "
          "\"płeć\", \"numer PESEL\"" +
          fill}},
        // ... or a sex the dialog does not offer, which it would show as "kobieta".
        {"90000000003",
         {{kSurname, "Nowak"}, {kFirstName, "Jan"}, {kSex, "M"}},
         {{kSurname, "Nowak"}, {kFirstName, "Jan"}, {kSex, "M"}},
         {"uczeń Nowak Jan z wiersza @ (PESEL 90000000003): brak danych w polu \"płeć\" (w "
          "pliku: \"M\")" +
          fill}},
        {"90000000004",
         {{kSurname, "Nowak"}, {kFirstName, "Ewa"}, {kSex, "kobieta" + Times("x", 3000)}},
         {{kSurname, "Nowak"}, {kFirstName, "Ewa"}, {kSex, "kobieta" + Times("x", 2040)}},
         {"uczeń Nowak Ewa z wiersza @ (PESEL 90000000004): skrócono pole \"płeć\" do 2047 "
          "znaków",
          "uczeń Nowak Ewa z wiersza @ (PESEL 90000000004): brak danych w polu \"płeć\" (w "
          "pliku: \"kobieta" +
              Times("x", 13) + "…\")" + fill}},
        // A certificate's field and memo past what a stored value holds, the memo once its
        // lines are joined.
        {"90000000005",
         Named("Dokument", "Jan"),
         Named("Dokument", "Jan"),
         {},
         {{kClass, Times("k", 3000)}, {kMemo, Times("m", 1500)}, {kMemo, Times("n", 1500)}},
         {{kClass, Times("k", 2047)}, {kMemo, Times("m", 1500) + "\r\n" + Times("n", 545)}},
         {"uczeń Dokument Jan z wiersza @ (PESEL 90000000005): skrócono pola "
          "ZMIENNA_Klasa_DATA_EDIT (KLASA II MUZYCZNA) do 2047 znaków, ZMIENNA_Uwagi_DATA_MEMO "
          "(KLASA II MUZYCZNA) do 2047 znaków"}},
    };
}

ExportLines FieldLines(const std::vector<Field>& fields)
{
    ExportLines lines;
    for (const Field& f : fields)
        lines.push_back("<" + f.name + ">" + Utf8ToCp1250(f.value));
    return lines;
}

std::vector<FieldRecord> Rows(const std::string& key, const std::vector<Field>& fields)
{
    std::vector<FieldRecord> rows;
    for (const Field& f : fields)
        rows.push_back({key, f.name, f.value});
    return rows;
}

std::string Value(const std::vector<Field>& fields, const std::string& name)
{
    for (const Field& f : fields)
        if (f.name == name)
            return f.value;
    return {};
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::string WithLine(std::string note, std::size_t line)
{
    for (std::size_t at = note.find('@'); at != std::string::npos; at = note.find('@', at))
        note.replace(at, 1, std::to_string(line));
    return note;
}

}  // namespace

// An import stores no value longer than its field holds (the student dialog's edits their
// limits, every other field what a stored value holds), and its closing message names each
// one cut, and each student stored without what the student dialog asks for, by the dialog's
// words and by what finds him in the export. The tree shows the names as they were kept (its
// order is another test's).
TEST_F(ImportStudentCases, StoredValuesAndTheClosingMessage)
{
    const struct {
        const char* format;
        void (*command)(ImportHost&);
        ExportLines (*student)(const ExportLines&, const ExportLines&);
        const char* peselField;
        bool documents;
        const char* file;
    } formats[] = {
        {"music school", Importuj1Click, MusicSchoolStudentWith, "NumerPesel_DATA_EDIT", true,
         "dlugie.snv"},
        {"primary school", ImportButtonClick, PrimarySchoolStudentWith, "NrPesel_DATA_EDIT", false,
         "dlugie.m46"},
    };
    const std::vector<ImportCase> cases = Cases();
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        ExportLines lines;
        std::string message = "Dane zostały zaimportowane, z wyjątkiem:\n";
        std::vector<std::string> tree;
        for (const ImportCase& c : cases) {
            const std::size_t start = lines.size() + 1;
            ExportLines personal = FieldLines(c.given);
            personal.push_back("<" + std::string(f.peselField) + ">" + c.pesel);
            lines = Join({lines, f.student(personal, FieldLines(c.givenBlock))});
            for (const std::string& note : c.notes)
                message += "\n" + WithLine(note, start);
            for (const std::string& note : f.documents ? c.musicNotes : std::vector<std::string>{})
                message += "\n" + WithLine(note, start);
            if (c.imported)
                tree.push_back(Value(c.kept, kSurname) + " " + Value(c.kept, kFirstName));
        }
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(writeExport(f.file, lines)))
            .answerMessage(Answer::Ok);
        host.set.setModified(false);

        f.command(host);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(), message);
        EXPECT_EQ(Sorted(host.tree), Sorted(tree));
        EXPECT_EQ(workingCopyStudents().size(), tree.size());
        for (const ImportCase& c : cases) {
            if (!c.imported)
                continue;
            SCOPED_TRACE(c.pesel);
            std::vector<FieldRecord> expected = Rows("DANE UCZNIA", c.kept);
            expected.push_back({"DANE UCZNIA", "NumerPesel_DATA_EDIT", c.pesel});
            if (f.documents)
                for (const FieldRecord& row : Rows("KLASA II MUZYCZNA", c.keptBlock))
                    expected.push_back(row);
            EXPECT_EQ(workingCopyRows("PESEL" + c.pesel), expected);
        }
    }
}
