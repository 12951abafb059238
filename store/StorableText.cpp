#include "store/StorableText.h"

namespace {

// The length in bytes of the control character at `i`, 0 when there is none there. C0 and
// DEL are one byte; C1 (U+0080 to U+009F) is written C2 80 to C2 9F.
std::size_t ControlAt(const std::string& utf8, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80)
        return IsControlCharacter(byte) ? 1 : 0;
    if (byte != 0xC2 || i + 1 == utf8.size())
        return 0;
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    return next >= 0x80 && IsControlCharacter(next) ? 2 : 0;
}

}  // namespace

bool LeaveOutControlCharacters(std::string& utf8)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::size_t length = ControlAt(utf8, i)) {
            i += length;
            continue;
        }
        utf8[kept++] = utf8[i++];
    }
    const bool removed = kept != utf8.size();
    utf8.resize(kept);
    return removed;
}
