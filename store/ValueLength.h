#pragma once
// How long a stored value is. A character is counted as the program's edits count it, in
// UTF-16 units. Every Windows-1250 character is one such unit and one stored byte, so for a
// stored value the length is also its length in bytes.
#include <cstddef>
#include <string>
#include <string_view>

// The most a stored value holds: the edits stop typing there, the forms and the student
// dialog take no more of a value they load, and an import cuts a longer one there.
inline constexpr int kMaxValueBytes = 2047;

// The bytes of the UTF-8 text's longest beginning within `length` characters counted as
// above: a character beyond U+FFFF counts two, and no character is ever split.
std::size_t BytesWithinLength(std::string_view utf8, std::size_t length);

// Cuts the UTF-8 text to `length` characters counted as above; true when it was longer.
bool CutToLength(std::string& utf8, std::size_t length);
