#include "tests/support/KillShare.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

KillShare KillShare::FromEnvironment()
{
    const char* text = std::getenv(kKillShareVariable);
    return KillShare(text ? text : "");
}

KillShare::KillShare(const std::string& text)
{
    if (text.empty() || text == "all")
        return;
    if (text == "none") {
        name_ = text;
        first_ = last_ = 0;
        return;
    }
    int end = 0;
    const bool single = std::sscanf(text.c_str(), "%d/%d%n", &first_, &count_, &end) == 2 &&
                        end == int(text.size());
    last_ = first_;
    const bool range =
        !single && std::sscanf(text.c_str(), "%d-%d/%d%n", &first_, &last_, &count_, &end) == 3 &&
        end == int(text.size());
    if ((!single && !range) || first_ < 1 || first_ > last_ || last_ > count_)
        throw std::invalid_argument(std::string(kKillShareVariable) +
                                    " names no share <i>/<n> or <i>-<j>/<n>: " + text);
    name_ = text;
}

bool KillShare::takes(int point) const
{
    const int place = (point - 1) % count_ + 1;
    return place >= first_ && place <= last_;
}

std::vector<KillShare::RandomKill> KillShare::randomKills(unsigned seed, int count,
                                                          double longestSeconds) const
{
    // Every moment is drawn, in every share: a share only leaves some out. Each is the engine's
    // next 32-bit number scaled to the span; the standard fixes the engine's numbers but leaves
    // a distribution's to each library, and the sequence is to be one with every compiler.
    std::mt19937 random(seed);
    const std::uint64_t span = std::uint64_t(longestSeconds * 1.2e6) + 1;
    std::vector<RandomKill> kills;
    for (int number = 1; number <= count; ++number) {
        const std::chrono::microseconds after(long((std::uint64_t(random()) * span) >> 32));
        if (takes(number))
            kills.push_back({number, after});
    }
    return kills;
}

std::string KillShare::report(const std::vector<int>& tried, int of) const
{
    std::string text = name_.empty() ? std::string("every kill point")
                                     : "share " + name_ + " (" + kKillShareVariable + ")";
    text += ": kill points";
    for (const int point : tried)
        text += " " + std::to_string(point);
    text += " of " + std::to_string(of);
    if (!name_.empty())
        text += "; the others are another build's";
    return text + "\n";
}
