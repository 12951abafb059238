/*
 * Builds the one-line notes an import gives the user about each student it skips or stores. Every
 * note starts with StudentInWords, which names the student by surname and first name, the export
 * line that starts him and his PESEL. Skipped students get RefusedPeselNote or RepeatedPeselNote.
 * For a stored student, AddStoredStudentNotes reads the fields the import recorded as cleaned, cut
 * or short of memo lines, and checks his personal rows for what the student dialog needs.
 * FieldInWords names a field in these notes and in the import's records.
 */
#include "store/ImportNoteText.h"

#include <string_view>

#include "store/Pesel.h"
#include "store/StorableText.h"
#include "store/StudentFields.h"
#include "store/ValueLength.h"

namespace {

constexpr const char* kSurname = "Nazwisko_DATA_EDIT";
constexpr const char* kFirstName = "Imie_DATA_EDIT";
constexpr const char* kSex = "Plec_DATA_COMBOBOX";
constexpr const char* kPesel = "NumerPesel_DATA_EDIT";
constexpr std::size_t kShownSexLength = 20;  // of a sex the dialog does not offer

// The value the student dialog shows: that of the field's last row.
std::string PersonalValue(const ImportedStudent& student, std::string_view name)
{
    std::string value;
    // The loop never stops early, so a later row of the same field wins. A field with no row gives
    // an empty string, which MissingFields counts as missing.
    for (const FieldRecord& r : student.personal)
        if (r.comp_name == name)
            value = r.value;
    return value;
}

// A value for a message, quoted: at most `length` characters of it, its control characters
// named.
std::string Quoted(std::string_view text, std::size_t length)
{
    // The ellipsis is added only when text was cut: with length 20, a 25-character value shows its
    // first 20 characters and then "…".
    const std::size_t end = BytesWithinLength(text, length);
    return "\"" + NamingControlCharacters(text.substr(0, end)) + (end < text.size() ? "…" : "") +
           "\"";
}

std::string StudentInWords(const ImportedStudent& student)
{
    // The name and its space are left out when the student has neither surname nor first name.
    const std::string name = ImportedName(student);
    return "uczeń " + (name.empty() ? "" : name + " ") + "z wiersza " +
           std::to_string(student.line) + " (" +
           (student.pesel.empty() ? "bez numeru PESEL" : "PESEL " + ShownPesel(student.pesel)) +
           ")";
}

std::string Listed(const std::vector<std::string>& items)
{
    // Items are joined by ", ": {"a", "b"} gives "a, b", and an empty list gives "".
    std::string list;
    for (const std::string& item : items)
        list += (list.empty() ? "" : ", ") + item;
    return list;
}

// "polu" or "polach" and the fields.
std::string InFields(const std::vector<std::string>& fields)
{
    // The singular is used only for exactly one field; AddStoredStudentNotes calls this only with
    // a non-empty list.
    return (fields.size() == 1 ? "polu " : "polach ") + Listed(fields);
}

std::string CleanedNote(const ImportedStudent& student)
{
    return StudentInWords(student) + ": pominięto znaki sterujące w " +
           InFields(student.fieldsCleaned);
}

std::string CutNote(const ImportedStudent& student)
{
    std::vector<std::string> cuts;
    // Each cut reads as the field and the length it was cut to, e.g. "… do 40 znaków".
    for (const auto& [field, length] : student.fieldsCut)
        cuts.push_back(field + " do " + std::to_string(length) + " znaków");
    // As in InFields, exactly one cut takes the singular form of the word.
    return StudentInWords(student) + ": skrócono pol" + (cuts.size() == 1 ? "e " : "a ") +
           Listed(cuts);
}

std::string DroppedMemoLinesNote(const ImportedStudent& student, const std::string& memo, int count)
{
    return StudentInWords(student) + ": pominięto wiersze notatki " + memo + " ponad " +
           std::to_string(kMaxMemoLines) + " (" + std::to_string(count) + ")";
}

// The fields the student dialog's "OK" asks for and the student lacks: a sex it does not
// offer reads there as "kobieta", so it is named with what the export holds. A PESEL too:
// the dialog takes an empty one, but the certificates print it and it tells students apart.
std::vector<std::string> MissingFields(const ImportedStudent& student)
{
    std::vector<std::string> missing;
    for (const char* field : {kSurname, kFirstName})
        if (PersonalValue(student, field).empty())
            missing.push_back(FieldInWords(std::string(), field));
    const std::string sex = PersonalValue(student, kSex);
    // An empty sex and any value other than the two offered both count as missing; only a
    // non-empty one is quoted, cut to kShownSexLength.
    if (sex != kFeminine && sex != kMasculine)
        missing.push_back(FieldInWords(std::string(), kSex) +
                          (sex.empty() ? "" : " (w pliku: " + Quoted(sex, kShownSexLength) + ")"));
    // This reads the number the import kept, not a personal row, so a student without a PESEL line
    // is caught too.
    if (student.pesel.empty())
        missing.push_back(FieldInWords(std::string(), kPesel));
    return missing;
}

}  // namespace

std::string FieldInWords(const std::string& block, const std::string& name)
{
    // A document field is named with its block, e.g. "Ocena (Arkusz)". A personal field, whose
    // block is empty, takes the dialog's label in quotes, or its raw name when the dialog has no
    // such field.
    if (!block.empty())
        return name + " (" + block + ")";
    const StudentField* field = FindStudentField(name);
    return field ? "\"" + std::string(field->label) + "\"" : name;
}

std::string ShownPesel(const std::string& pesel)
{
    // An accepted number is shown as it is; any other is quoted, cut to the PESEL length, and its
    // control characters are named.
    return IsAcceptedPesel(pesel) ? pesel : Quoted(pesel, kPeselMaxLength);
}

std::string RefusedPeselNote(const ImportedStudent& student)
{
    return StudentInWords(student) +
           ": pominięty, numer PESEL nie jest prawidłowy lub zawiera niedozwolone znaki";
}

std::string ImportedName(const ImportedStudent& student)
{
    std::string name;
    // Surname comes first, and the space is added only when both parts are present.
    for (const char* field : {kSurname, kFirstName}) {
        const std::string part = PersonalValue(student, field);
        if (!part.empty())
            name += (name.empty() ? "" : " ") + part;
    }
    return name;
}

std::string RepeatedPeselNote(const ImportedStudent& student, const std::string& earlierName,
                              long long firstLine)
{
    const std::string earlier = "uczeń " + (earlierName.empty() ? "" : earlierName + " ") +
                                "z wiersza " + std::to_string(firstLine);
    // A shared number gets the short wording. A second student without a PESEL also gets the steps
    // to tell him apart.
    if (!student.pesel.empty())
        return StudentInWords(student) + ": pominięty, ten sam numer PESEL ma " + earlier;
    return StudentInWords(student) + ": pominięty, bez numeru PESEL jest już " + earlier +
           ", a program rozróżnia uczniów po numerze PESEL; wpisz numer PESEL tej osoby w "
           "pliku eksportu i zaimportuj plik ponownie albo dodaj ją z numerem PESEL przyciskiem "
           "\"Dodaj nowego ucznia\"";
}

void AddStoredStudentNotes(std::vector<std::string>& lines, const ImportedStudent& student)
{
    // Notes come in a fixed order: cleaned fields, cut fields, one note per memo with dropped
    // lines, then the missing fields.
    if (!student.fieldsCleaned.empty())
        lines.push_back(CleanedNote(student));
    if (!student.fieldsCut.empty())
        lines.push_back(CutNote(student));
    for (const auto& [memo, count] : student.memoLinesDropped)
        lines.push_back(DroppedMemoLinesNote(student, memo, count));
    const std::vector<std::string> missing = MissingFields(student);
    if (!missing.empty())
        lines.push_back(StudentInWords(student) + ": brak danych w " + InFields(missing) +
                        "; uzupełnij je w oknie \"Dane ucznia\"");
}
