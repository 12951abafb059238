/*
 * Counts UTF-8 text in UTF-16 units from its lead bytes and finds where to cut without splitting a
 * character. CutToLength trims to what BytesWithinLength allows.
 */
#include "store/ValueLength.h"

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t BytesWithinLength(std::string_view utf8, std::size_t length)
{
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < utf8.size()) {
        // A four-byte sequence is a character beyond U+FFFF: two UTF-16 units.
        const std::size_t width = static_cast<unsigned char>(utf8[end]) >= 0xF0 ? 2 : 1;
        // Example: length 3 and "a", "é" (2 bytes), then a 4-byte character. The units go 1, then
        // 2; the last character needs 2 more, 4 > 3, so 3 bytes are kept.
        if (units + width > length)
            break;
        units += width;
        ++end;
        while (end < utf8.size() && IsContinuationByte(utf8[end]))
            ++end;
    }
    return end;
}

bool CutToLength(std::string& utf8, std::size_t length)
{
    const std::size_t kept = BytesWithinLength(utf8, length);
    if (kept == utf8.size())
        return false;
    utf8.resize(kept);
    return true;
}
