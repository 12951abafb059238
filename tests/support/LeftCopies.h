#pragma once
// Copies that a cut-off save leaves beside its target, made by the real copy.
#include <string>

// Whether a copy holds the file locked at this moment.
bool HeldByACopy(const std::string& path);

// Runs a real copy of `source` over `target` and cuts it off right before the rename: its
// temporary is kept under its own name, held by no copy, as a killed program leaves it.
// Returns the temporary's path; the target is left as it was.
std::string LeaveCopy(const std::string& source, const std::string& target);
