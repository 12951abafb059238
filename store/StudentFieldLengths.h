#pragma once
// How many characters each field of the student dialog holds. The dialog stops typing there
// and an import cuts a longer value there, so that no file, tree or form gets from an import
// what the dialog could not hold. A character is counted as the dialog's edit counts it, in
// UTF-16 units. Every Windows-1250 character is one such unit and one stored byte, so for a
// stored value the length is also its length in bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "store/Pesel.h"

struct StudentFieldLength {
    std::string_view name;
    int maxLength;
};

// The dialog's edits; its combo boxes have no limit of their own.
inline constexpr StudentFieldLength kStudentFieldLengths[] = {
    {"Imie_DATA_EDIT", 48},
    {"UrodzonyDnia_DATA_EDIT", 46},
    {"NrDziennika_DATA_EDIT", 48},
    {"Nazwisko_DATA_EDIT", 48},
    {"NumerPesel_DATA_EDIT", kPeselMaxLength},
};

// The most characters the field of this name holds (the case of A to Z ignored, as the dialog
// finds its fields); 0 when the dialog sets none or has no such field.
int StudentFieldMaxLength(std::string_view name);

// The bytes of the UTF-8 text's longest beginning within `length` characters counted as
// above: a character beyond U+FFFF counts two, and no character is ever split.
std::size_t BytesWithinLength(std::string_view utf8, std::size_t length);

// Cuts the UTF-8 text to `length` characters counted as above; true when it was longer.
bool CutToLength(std::string& utf8, std::size_t length);
