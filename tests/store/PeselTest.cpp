/*
 * Checks IsAcceptedPesel on a table: by its rows, up to 20 ASCII letters or digits pass, the empty
 * string too, and anything longer or holding other bytes fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/Pesel.h"

TEST(Pesel, TheStudentDialogsNumbersAndNoOthers)
{
    using namespace std::string_literals;
    // Literals are split so an escape cannot absorb the digits after it, and the s suffix keeps
    // the embedded NUL inside the string.
    const struct {
        std::string pesel;
        bool accepted;
    } cases[] = {
        {"85010112345", true},
        {"", true},
        {"AbZz09", true},
        {"4405140145X", true},  // letters pass; there is no checksum
        {std::string(20, '9'), true},
        {std::string(21, '9'), false},
        {std::string(300, '1'), false},
        {"850 10112345", false},
        {"\xC5\x81"
         "1234",
         false},  // "Ł1234"
        {"12-3", false},
        {"123\xC4\x85", false},  // "123ą"
        {"'; drop table x;--", false},
        {"123\0"
         "45"s,
         false},
        {"12\t3", false},
        {"12\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedPesel(c.pesel), c.accepted) << c.pesel;
}
