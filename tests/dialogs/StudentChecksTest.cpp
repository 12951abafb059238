/*
 * Checks two helpers of the student dialog: first-letter capitalisation, including Polish letters
 * and inputs whose first character stays as it is, and the birth years offered for a given year.
 */
#include "forms/dialogs/StudentChecks.h"

#include <gtest/gtest.h>

TEST(StudentChecks, CapitalisesTheFirstLetterOnly)
{
    const std::pair<QString, QString> cases[] = {
        {"łucja", "Łucja"}, {"żak", "Żak"}, {"ćwik", "Ćwik"}, {"śliwa", "Śliwa"},
        {"ąbel", "Ąbel"},   {"ńa", "Ńa"},   {"óla", "Óla"},   {"źdźbło", "Źdźbło"},
        {"ęba", "Ęba"},     {"jan", "Jan"}, {"Jan", "Jan"},   {"mcDonald", "McDonald"},
        {"jAN", "JAN"},     {"", ""},       {"1abc", "1abc"}, {" jan", " jan"},
        {"ßa", "ßa"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(CapitaliseFirstLetter(typed), shown) << typed.toStdString();
}

TEST(StudentChecks, OffersTheBirthYearsOfPupilsFiveToTwentyFiveYearsOld)
{
    // For 2026 the list runs from 2001, 25 years back, to 2021, 5 years back: 21 entries.
    const QStringList years = BirthYearItems(2026);
    ASSERT_EQ(years.size(), 21);
    EXPECT_EQ(years.first(), "2001 r.");
    EXPECT_EQ(years[1], "2002 r.");
    EXPECT_EQ(years.last(), "2021 r.");
}
