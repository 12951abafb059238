#pragma once
// What no stored text holds: the control characters. Pasted or imported, they would be
// stored, shown and printed as nothing a person typed (a zero byte even cuts a text).
#include <string>
#include <string_view>

// C0 (below U+0020), DEL (U+007F) and C1 (U+0080 to U+009F).
inline constexpr bool IsControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// How a message names a control character: its code, "[U+0009]".
std::string ControlCharacterName(char32_t c);

// Leaves every control character out of the UTF-8 text; true when there was one.
bool LeaveOutControlCharacters(std::string& utf8);

// The UTF-8 text with each control character written as its name, for a message.
std::string NamingControlCharacters(std::string_view utf8);
