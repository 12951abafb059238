#pragma once
// The student dialog's stored fields in the order its rows stand (its tab order): the
// component name the files keep, the words of the label beside it, and how many characters
// it holds. The dialog builds its rows and typing limits from this table, and an import cuts
// a longer value there and names a personal field by the same words, so a person finds in
// the dialog the field a message names.
#include <string_view>

#include "store/Pesel.h"

struct StudentField {
    std::string_view name;
    std::string_view label;
    int maxLength;  // 0 for the combo boxes: they have no limit of their own
};

inline constexpr StudentField kStudentFields[] = {
    {"Nazwisko_DATA_EDIT", "nazwisko", 48},
    {"Imie_DATA_EDIT", "imię", 48},
    {"Plec_DATA_COMBOBOX", "płeć", 0},
    {"UrodzonyDnia_DATA_EDIT", "urodzony dnia", 46},
    {"UrodzonyRok_DATA_COMBOBOX", "urodzony w roku", 0},
    {"UrodzonyMiasto_DATA_COMBOBOX", "urodzony w (miasto)", 0},
    {"UrodzonyWoj_DATA_COMBOBOX", "urodzony (województwo)", 0},
    {"NrDziennika_DATA_EDIT", "nr ucznia na świadectwie", 48},
    {"NumerPesel_DATA_EDIT", "numer PESEL", kPeselMaxLength},
};

// The items of the sex list, the only values the dialog shows as they are: it shows any
// other value, an empty one too, as kFeminine.
inline constexpr std::string_view kFeminine = "kobieta";
inline constexpr std::string_view kMasculine = "mężczyzna";

// The dialog's field of this name (the case of A to Z ignored, as the dialog finds its
// fields); null when it has none.
const StudentField* FindStudentField(std::string_view name);

// The most characters the field of this name holds; 0 when the dialog sets none or has no
// such field.
int StudentFieldMaxLength(std::string_view name);
