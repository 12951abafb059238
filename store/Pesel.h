#pragma once
// The PESEL number as the student dialog takes it; it names the student's table, so an
// import takes no other.
#include <string_view>

// The most characters the student dialog's PESEL field holds.
inline constexpr int kPeselMaxLength = 20;

// At most kPeselMaxLength characters, each an ASCII digit or letter; an empty number
// passes. No other length and no checksum is asked for.
bool IsAcceptedPesel(std::string_view pesel);
