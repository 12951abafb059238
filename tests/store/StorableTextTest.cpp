/*
 * Checks how text is screened for control characters, which are C0 (U+0000 to U+001F), DEL and C1
 * (U+0080 to U+009F). Such characters are either removed in place or replaced by [U+XXXX] names.
 * Both operations must leave other UTF-8 sequences, including a stray lead byte, untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/StorableText.h"

using namespace std::string_literals;

TEST(StorableText, ControlCharactersAreC0DelAndC1)
{
    // The cases sit on both edges of each range, e.g. U+1F and U+9F are controls while space and
    // U+A0 are not.
    for (char32_t c : {U'\0', U'\t', U'\n', U'\x1f', U'\x7f', U'\x80', U'\x85', U'\x9f'})
        EXPECT_TRUE(IsControlCharacter(c)) << unsigned(c);
    for (char32_t c : {U' ', U'~', U'\xa0', U'ł', U'€', U'\x1F600'})
        EXPECT_FALSE(IsControlCharacter(c)) << unsigned(c);
}

TEST(StorableText, ControlCharactersAreLeftOutAndNamed)
{
    const struct {
        std::string text;
        std::string kept;
        std::string named;
    } cases[] = {
        {"Kowalski", "Kowalski", "Kowalski"},
        {"", "", ""},
        {"Kon\0trol"s, "Kontrol", "Kon[U+0000]trol"},
        {"\x01Mi\x1b\xc5\x82osz\t\x7f", "Miłosz", "[U+0001]Mi[U+001B]łosz[U+0009][U+007F]"},
        {"a\xc2\x80\xc2\x85\xc2\x9f"
         "b",
         "ab", "a[U+0080][U+0085][U+009F]b"},
        // U+00A0 and U+00C2 share the first byte of C1's two; they stay.
        {"\xc2\xa0\xc3\x82\xc2", "\xc2\xa0\xc3\x82\xc2", "\xc2\xa0\xc3\x82\xc2"},
        {"\xf0\x9f\x98\x80\r\n", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80[U+000D][U+000A]"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // LeaveOutControlCharacters edits its argument and returns true only when something was
        // removed.
        EXPECT_EQ(LeaveOutControlCharacters(text), c.kept != c.text) << c.text;
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(NamingControlCharacters(c.text), c.named);
    }
}
