#include <string>
#include <vector>

#include "main/ImportCommands.h"
#include "store/Cp1250.h"
#include "tests/imports/ImportTestSupport.h"

namespace {

class ImportFieldLengths : public ImportTest {};

std::string Times(const std::string& text, std::size_t count)
{
    std::string repeated;
    repeated.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// One student of the export, as the export gives him (UTF-8 here, Windows-1250 in the file),
// and what the import should keep of him.
struct LengthCase {
    std::string surname, firstName, day, number, pesel;
    std::string keptSurname, keptFirstName, keptDay, keptNumber;
    std::string note;  // the closing message's line about him, "" for none
    bool imported = true;
};

ExportLines StudentLines(ExportLines (*student)(const std::string&, const std::string&,
                                                const std::string&),
                         const LengthCase& c)
{
    ExportLines lines =
        student(Utf8ToCp1250(c.surname), Utf8ToCp1250(c.firstName), Utf8ToCp1250(c.pesel));
    // After the first name: the birth date and the number on the certificate.
    lines.insert(lines.begin() + 4, {"<UrodzonyDnia_DATA_EDIT>" + Utf8ToCp1250(c.day),
                                     "<NrDziennika_DATA_EDIT>" + Utf8ToCp1250(c.number)});
    return lines;
}

std::vector<LengthCase> Cases()
{
    const std::string cut48 = ": skrócono pole Nazwisko_DATA_EDIT do 48 znaków";
    const std::string b48 = "B" + Times("b", 47), c48 = "C" + Times("c", 47);
    const std::string d48 = "D" + Times("ą", 46) + "ę", l48 = Times("Ł", 48);
    const std::string e48 = "E" + Times("e", 47), f48 = "F" + Times("f", 47);
    const std::string i48 = "I" + Times("i", 47);
    return {
        // At every limit: kept whole, nothing said.
        {"A" + Times("a", 47), "Ewa", Times("1", 46), Times("2", 48), "11111111111",
         "A" + Times("a", 47), "Ewa", Times("1", 46), Times("2", 48), ""},
        // One past the limit, and far past it.
        {b48 + "b", "Jan", "", "", "22222222222", b48, "Jan", "", "",
         "uczeń " + b48 + " Jan" + cut48},
        {c48 + Times("c", 100000 - 48), "Jan", "", "", "33333333333", c48, "Jan", "", "",
         "uczeń " + c48 + " Jan" + cut48},
        // Polish letters at the cut: one character each, as the dialog counts them.
        {d48 + "ż", Times("Ł", 49), "", "", "44444444444", d48, l48, "", "",
         "uczeń " + d48 + " " + l48 +
             ": skrócono pola Nazwisko_DATA_EDIT do 48 znaków, Imie_DATA_EDIT do 48 znaków"},
        // Every limited field one past its limit.
        {e48 + "e", f48 + "f", Times("1", 47), Times("2", 49), "55555555555", e48, f48,
         Times("1", 46), Times("2", 48),
         "uczeń " + e48 + " " + f48 +
             ": skrócono pola Nazwisko_DATA_EDIT do 48 znaków, Imie_DATA_EDIT do 48 znaków, "
             "UrodzonyDnia_DATA_EDIT do 46 znaków, NrDziennika_DATA_EDIT do 48 znaków"},
        // A control character is left out first: what remains fits.
        {"G\x01" + Times("g", 47), "Jan", "", "", "66666666666", "G" + Times("g", 47), "Jan", "",
         "",
         "uczeń G" + Times("g", 47) + " Jan: pominięto znaki sterujące w polu Nazwisko_DATA_EDIT"},
        // The PESEL names the table: at its limit it is taken whole ...
        {"Hanna", "Ewa", "", "", Times("7", 20), "Hanna", "Ewa", "", "", ""},
        // ... and past it the dialog would refuse it, so the student is skipped, named as
        // the dialog would hold his name.
        {i48 + Times("i", 100000), "Jan", "", "", Times("8", 21), "", "", "", "",
         "uczeń pominięty, numer PESEL nie jest prawidłowy lub zawiera niedozwolone znaki: \"" +
             Times("8", 20) + "…\" (" + i48 + " Jan)",
         false},
    };
}

}  // namespace

// An import keeps to what the student dialog's fields hold: a longer value is cut to the
// field's length, never inside a character, and the closing message names the student and
// the field; the tree shows the name as it was cut.
TEST_F(ImportFieldLengths, PersonalValuesAreCutToTheStudentDialogsLengthsAndNamed)
{
    const struct {
        const char* format;
        void (*command)(ImportHost&);
        ExportLines (*student)(const std::string&, const std::string&, const std::string&);
        const char* file;
    } formats[] = {
        {"music school", Importuj1Click, MusicSchoolStudent, "dlugie.snv"},
        {"primary school", ImportButtonClick, PrimarySchoolStudent, "dlugie.m46"},
    };
    const std::vector<LengthCase> cases = Cases();
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        ExportLines lines;
        std::string message = "Dane zostały zaimportowane, z wyjątkiem:\n";
        std::vector<std::string> tree;
        for (const LengthCase& c : cases) {
            lines = Join({lines, StudentLines(f.student, c)});
            if (!c.note.empty())
                message += "\n" + c.note;
            if (c.imported)
                tree.push_back(c.keptSurname + " " + c.keptFirstName);
        }
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(writeExport(f.file, lines)))
            .answerMessage(Answer::Ok);
        host.set.setModified(false);

        f.command(host);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(), message);
        EXPECT_EQ(host.tree, tree);
        EXPECT_EQ(workingCopyStudents().size(), tree.size());
        for (const LengthCase& c : cases) {
            if (!c.imported)
                continue;
            SCOPED_TRACE(c.pesel);
            const std::vector<FieldRecord> rows = workingCopyRows("PESEL" + c.pesel);
            ASSERT_GE(rows.size(), 5u);
            EXPECT_EQ(std::vector<FieldRecord>(rows.begin(), rows.begin() + 5),
                      (std::vector<FieldRecord>{
                          {"DANE UCZNIA", "Nazwisko_DATA_EDIT", c.keptSurname},
                          {"DANE UCZNIA", "Imie_DATA_EDIT", c.keptFirstName},
                          {"DANE UCZNIA", "UrodzonyDnia_DATA_EDIT", c.keptDay},
                          {"DANE UCZNIA", "NrDziennika_DATA_EDIT", c.keptNumber},
                          {"DANE UCZNIA", "NumerPesel_DATA_EDIT", c.pesel},
                      }));
        }
    }
}
