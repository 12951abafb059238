// The shares CI gives its two builds try every kill point between them, each once.
#include "tests/support/KillShare.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

TEST(KillShare, TheSharesOfACountTakeEveryPointOnce)
{
    for (int count = 1; count <= 5; ++count)
        for (int point = 1; point <= 200; ++point) {
            int takers = 0;
            for (int index = 1; index <= count; ++index)
                takers +=
                    KillShare(std::to_string(index) + "/" + std::to_string(count)).takes(point);
            EXPECT_EQ(takers, 1) << "point " << point << " of " << count << " shares";
        }
}

// As CI splits them: the first m places of every n to one build, the rest to the other.
TEST(KillShare, TwoRangesThatSplitTheCountTakeEveryPointOnce)
{
    auto share = [](int first, int last, int count) {
        return KillShare((first == last ? std::to_string(first)
                                        : std::to_string(first) + "-" + std::to_string(last)) +
                         "/" + std::to_string(count));
    };
    for (int count = 2; count <= 5; ++count)
        for (int split = 1; split < count; ++split) {
            const KillShare one = share(1, split, count), other = share(split + 1, count, count);
            for (int point = 1; point <= 200; ++point)
                EXPECT_NE(one.takes(point), other.takes(point))
                    << "point " << point << ", " << split << " of " << count;
        }
}

TEST(KillShare, WithoutAShareEveryPointIsTakenAndNoneTakesNone)
{
    for (int point = 1; point <= 200; ++point) {
        for (const char* text : {"", "all"})
            EXPECT_TRUE(KillShare(text).takes(point)) << text << ", point " << point;
        EXPECT_FALSE(KillShare("none").takes(point)) << "point " << point;
    }
}

TEST(KillShare, AValueThatNamesNoShareIsRefused)
{
    for (const char* text :
         {"0/2", "3/2", "1/0", "1/2x", "1", "half", "-1/2", "2-1/3", "1-4/3", "1-2/3x"})
        EXPECT_THROW(KillShare{text}, std::invalid_argument) << text;
}

namespace {

constexpr unsigned kDrawSeed = 20261211;

// A share's random kills: each one's number and moment in microseconds.
std::map<int, long> RandomKillsOf(const char* share, int count)
{
    std::map<int, long> kills;
    for (const KillShare::RandomKill& kill : KillShare(share).randomKills(kDrawSeed, count, 0.5))
        EXPECT_TRUE(kills.emplace(kill.number, long(kill.after.count())).second)
            << share << ": kill " << kill.number << " twice";
    return kills;
}

}  // namespace

// Two builds that split the points try between them the random kills of a run without a
// share, each once and at the same moment: one fixed sequence, however it is split.
TEST(KillShare, TwoSharesTryTheRandomKillsOfARunWithoutAShareOnce)
{
    const std::map<int, long> all = RandomKillsOf("", 100);
    ASSERT_EQ(all.size(), 100u);
    for (const auto& [one, other] : {std::pair{"1-3/4", "4/4"}, std::pair{"all", "none"}}) {
        std::map<int, long> tried = RandomKillsOf(one, 100);
        for (const auto& [number, moment] : RandomKillsOf(other, 100))
            EXPECT_TRUE(tried.emplace(number, moment).second)
                << "kill " << number << " is tried in both builds (" << one << ", " << other << ")";
        EXPECT_EQ(tried, all) << one << ", " << other;
    }
}

// The moments a test's fixed starting number draws are the same in every run and with every
// compiler.
TEST(KillShare, ASeedsRandomKillsAreAFixedSequence)
{
    EXPECT_EQ(
        RandomKillsOf("", 5),
        (std::map<int, long>{{1, 344091}, {2, 210829}, {3, 483049}, {4, 273411}, {5, 110791}}));
}
