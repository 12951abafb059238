/*
 * Turns byte counts into short size text with a decimal comma, and builds the sentence giving a
 * folder's free space, with the needed size only when it is known.
 */
#include "store/RoomText.h"

#include "store/FileCopy.h"

std::string SizeText(std::uintmax_t bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    // Tenths of the unit, so one decimal is kept above 1 KB.
    std::uintmax_t tenths = bytes * 10;
    std::size_t unit = 0;
    while (tenths >= 10240 && unit + 1 < std::size(kUnits)) {
        tenths = (tenths + 512) / 1024;
        ++unit;
    }
    std::string text = std::to_string(tenths / 10);
    // A decimal shows only below 100 of a unit: 1536 bytes gives 15 tenths, so "1,5 KB"; 716800
    // bytes gives 7000 tenths, so "700 KB".
    if (unit > 0 && tenths % 10 != 0 && tenths < 1000)
        text += "," + std::to_string(tenths % 10);
    return text + " " + kUnits[unit];
}

std::string RoomText(const std::string& folder, std::uintmax_t needed)
{
    const std::string free = SizeText(FreeBytesIn(folder));
    if (needed == 0)
        return "Wolne jest tam " + free + ".";
    return "Potrzeba tam około " + SizeText(needed) + ", wolne jest " + free + ".";
}
