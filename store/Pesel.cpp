/*
 * Accepts a PESEL of at most kPeselMaxLength characters.
 */
#include "store/Pesel.h"

#include <algorithm>

bool IsAcceptedPesel(std::string_view pesel)
{
    return pesel.size() <= std::size_t(kPeselMaxLength) &&
           std::all_of(pesel.begin(), pesel.end(), [](char c) {
               // Explicit ranges keep letters to ASCII whatever the locale.
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}
