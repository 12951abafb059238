#include <gtest/gtest.h>

#include <string>

#include "store/StudentFields.h"
#include "store/ValueLength.h"

// Lengths are counted as the dialog's edit counts them, in UTF-16 units: a Polish letter is
// one (two UTF-8 bytes), a character beyond U+FFFF two, and none is ever cut in half.
TEST(ValueLength, CutKeepsWholeCharactersWithinTheLength)
{
    const std::string a47(47, 'a');
    const struct {
        std::string text;
        std::size_t length;
        std::string kept;
    } cases[] = {
        {std::string(48, 'a'), 48, std::string(48, 'a')},
        {std::string(49, 'a'), 48, std::string(48, 'a')},
        {std::string(100000, 'a'), 48, std::string(48, 'a')},
        {a47 + "żó", 48, a47 + "ż"},
        {a47 + "€x", 48, a47 + "€"},
        {a47 + "\xF0\x9F\x98\x80", 48, a47},  // U+1F600 would take units 48 and 49
        {"\xF0\x9F\x98\x80"
         "b",
         2, "\xF0\x9F\x98\x80"},
        {"", 48, ""},
        {"ą", 0, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CutToLength(text, c.length), c.kept != c.text) << c.text.substr(0, 60);
        EXPECT_EQ(text, c.kept);
    }
}

// Only the dialog's own fields, by their whole name; a certificate's field is not one.
TEST(StudentFields, EditsAreLimitedAndCombosAreNot)
{
    EXPECT_EQ(StudentFieldMaxLength("Nazwisko_DATA_EDIT"), 48);
    EXPECT_EQ(StudentFieldMaxLength("nazwisko_data_edit"), 48);  // found as the dialog finds it
    EXPECT_EQ(StudentFieldMaxLength("UrodzonyMiasto_DATA_COMBOBOX"), 0);
    EXPECT_EQ(StudentFieldMaxLength("Nazwisko_DATA_EDITX"), 0);
    EXPECT_EQ(StudentFieldMaxLength("ZMIENNA_Nazwisko_STR1_DATA_EDIT"), 0);
}
