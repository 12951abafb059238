#pragma once
// Which kill points a kill test tries in this run. CI builds the suite twice (gcc, and clang
// with the sanitizers); each build tries its share of every kill test's points, so that the
// two together try them all. VLM_KILL_SHARE="<i>/<n>" takes the points whose number k (from
// 1; a random kill's number is its place in the fixed random sequence) has (k - 1) % n + 1 == i,
// "<i>-<j>/<n>" those where it lies from i to j, "none" no point; unset, every point. The
// points a test's own checks name (the rename that must leave a copy, the last call) are tried
// in every share, and every uninterrupted run too.
#include <chrono>
#include <string>
#include <vector>

inline constexpr const char* kKillShareVariable = "VLM_KILL_SHARE";

class KillShare {
public:
    // From VLM_KILL_SHARE; a value not of the form above throws std::invalid_argument, so the
    // test fails rather than try more or fewer points than asked.
    static KillShare FromEnvironment();
    // "<i>/<n>", "<i>-<j>/<n>" or "none"; "" and "all" mean every point.
    explicit KillShare(const std::string& text);

    bool takes(int point) const;

    // A random kill: its number in the test's sequence, and how long after the start it comes.
    struct RandomKill {
        int number;
        std::chrono::microseconds after;
    };
    // The random kills this share takes of a test's fixed sequence: `count` moments drawn from
    // `seed`, spread over `longestSeconds` (the uninterrupted run) and a little past its end.
    // The sequence is the same in every share.
    std::vector<RandomKill> randomKills(unsigned seed, int count, double longestSeconds) const;
    // "share 1/2 (VLM_KILL_SHARE): kill points 1 3 5 of 6; the others are another build's";
    // `tried`: the numbers of the points tried.
    std::string report(const std::vector<int>& tried, int of) const;

private:
    std::string name_;
    int first_ = 1;
    int last_ = 1;
    int count_ = 1;
};
