#pragma once
// Table `margin` of "ustawienia.sqset": name, Page1X1 ... Page4Y2, A4, Portrait.
#include <optional>
#include <string>
#include <vector>
#include "store/ErrorStream.h"
#include "store/Records.h"

// Replaces `out` with the sets in table order.
bool bFunMarginReadData(ErrorStream& es, const std::string& file, std::vector<MarginSet>& out);
bool bFunMarginWriteNewSettings(ErrorStream& es, const std::string& file, const MarginSet& set);
// Deletes every row of that name; false when none was deleted.
bool bFunMarginDeleteSettings(ErrorStream& es, const std::string& file, const std::string& name);
// Replaces the user file's sets by the factory file's (all columns, one transaction).
bool bFunMarginRestoreOriginal(ErrorStream& es, const std::string& factoryFile,
                               const std::string& userFile);
// The names of the sets of `userFile` that `factoryFile` does not hold as they are (the
// school's own, which the restore removes), in table order; nothing when a file cannot be
// read.
std::optional<std::vector<std::string>> OwnMarginSets(const std::string& factoryFile,
                                                      const std::string& userFile);

// The setting whose text names the set last printed with, or saved, on one paper:
// "print_margin_a4_portrait", "print_margin_a4_landscape", "print_margin_a3_portrait" or
// "print_margin_a3_landscape" (`a4` and `portrait` as a set holds them: nonzero for A4 and
// for portrait). Rows of their own, beside "print_margin", so older files read as before.
std::string PaperMarginSettingKey(int a4, int portrait);
