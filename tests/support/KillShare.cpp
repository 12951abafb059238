#include "tests/support/KillShare.h"

#include <cstdio>
#include <cstdlib>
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
    int end = 0;
    if (std::sscanf(text.c_str(), "%d/%d%n", &index_, &count_, &end) != 2 ||
        end != int(text.size()) || index_ < 1 || index_ > count_)
        throw std::invalid_argument(std::string(kKillShareVariable) + " names no share <i>/<n>: " +
                                    text);
}

std::string KillShare::report(const std::vector<int>& tried, int of) const
{
    std::string text = count_ == 1 ? std::string("every kill point")
                                   : "share " + std::to_string(index_) + "/" +
                                         std::to_string(count_) + " (" + kKillShareVariable + ")";
    text += ": kill points";
    for (const int point : tried)
        text += " " + std::to_string(point);
    text += " of " + std::to_string(of);
    if (count_ > 1)
        text += "; the others are another build's";
    return text + "\n";
}
