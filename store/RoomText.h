#pragma once
// How much room a copy needs in a folder and how much there is, in the words a message
// gives the user.
#include <cstdint>
#include <string>

// "512 B", "700 KB", "9,9 MB", "1,2 GB" (a decimal comma, units of 1024).
std::string SizeText(std::uintmax_t bytes);

// "Potrzeba tam około 9,9 MB, wolne jest 1,2 MB."; "Wolne jest tam 1,2 MB." when what is
// needed cannot be known (`needed` 0).
std::string RoomText(const std::string& folder, std::uintmax_t needed);
