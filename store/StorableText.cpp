#include "store/StorableText.h"

#include <cstdio>

namespace {

// The control character at `i` and its length in bytes (0 when there is none there). C0
// and DEL are one byte; C1 (U+0080 to U+009F) is written C2 80 to C2 9F.
std::size_t ControlAt(std::string_view utf8, std::size_t i, char32_t& c)
{
    const auto byte = static_cast<unsigned char>(utf8[i]);
    c = byte;
    if (byte < 0x80)
        return IsControlCharacter(c) ? 1 : 0;
    if (byte != 0xC2 || i + 1 == utf8.size())
        return 0;
    c = static_cast<unsigned char>(utf8[i + 1]);
    return c >= 0x80 && IsControlCharacter(c) ? 2 : 0;
}

// Copies the text to `out`, each control character passed to `control` instead.
template <class Control>
void CopyAround(std::string_view utf8, std::string& out, Control control)
{
    char32_t c = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::size_t length = ControlAt(utf8, i, c)) {
            control(c);
            i += length;
        } else {
            out += utf8[i++];
        }
    }
}

}  // namespace

std::string ControlCharacterName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "[U+%04X]", static_cast<unsigned>(c));
    return name;
}

bool LeaveOutControlCharacters(std::string& utf8)
{
    // Most values hold none: they are left as they are, without a copy.
    char32_t c = 0;
    std::size_t first = 0;
    while (first < utf8.size() && ControlAt(utf8, first, c) == 0)
        ++first;
    if (first == utf8.size())
        return false;
    std::string kept = utf8.substr(0, first);
    CopyAround(std::string_view(utf8).substr(first), kept, [](char32_t) {});
    utf8 = std::move(kept);
    return true;
}

std::string NamingControlCharacters(std::string_view utf8)
{
    std::string named;
    CopyAround(utf8, named, [&](char32_t c) { named += ControlCharacterName(c); });
    return named;
}
