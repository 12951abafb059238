#include "store/PolishCount.h"

#include <gtest/gtest.h>

#include <string>

// The word after each count, as a Polish reader expects it: 12 to 14 take the form of 5,
// not of 2 to 4, in every hundred.
TEST(PolishCount, TheWordAfterEachCount)
{
    const struct {
        long long count;
        const char* word;
    } cases[] = {
        {0, "jednostek"},    {1, "jednostkę"},    {2, "jednostki"},   {4, "jednostki"},
        {5, "jednostek"},    {11, "jednostek"},   {12, "jednostek"},  {13, "jednostek"},
        {14, "jednostek"},   {21, "jednostek"},   {22, "jednostki"},  {24, "jednostki"},
        {25, "jednostek"},   {101, "jednostek"},  {112, "jednostek"}, {122, "jednostki"},
        {1014, "jednostek"}, {1022, "jednostki"},
    };
    const std::string one = "jednostkę", few = "jednostki", many = "jednostek";
    for (const auto& c : cases)
        EXPECT_EQ(CountedWord(c.count, one, few, many), c.word) << c.count;
}
