#pragma once
// Why ReplaceDatabaseFile left a file as it was, in the words a message gives the user.
#include <string>

struct DatabaseCopyResult;

// The file in use by another program (EBUSY), or the journal or log beside it that SQLite
// cannot settle (EAGAIN), named; empty for any other failure, which a message tells by its
// code.
std::string ReplaceRefusalText(const DatabaseCopyResult& replace, const std::string& target);
