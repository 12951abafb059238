#pragma once
// What an error code means, in the Polish words a message puts beside the code. One table
// for the system's codes (errno), used by every message that gives the user such a code,
// and the words for SQLite's result codes a message shows.
#include <string>

// "dysk jest tylko do odczytu", "na dysku brakuje miejsca", ...: a clause that fits after a
// colon or in brackets; empty for a code the program has no words for.
std::string ErrorWords(int error);

// The code as a message gives it after "Kod błędu: ": "30 (dysk jest tylko do odczytu)", or
// the bare number when there are no words for it.
std::string ErrorCodeText(int error);

// True for the codes that keep a folder from being changed at all: a read-only disk, no
// rights (EROFS, EACCES, EPERM).
bool FolderUnwritable(int error);

// SQLite's result code as a message shows it: SQLite's name of it (an extended code by its
// primary one), followed in brackets by what it means where the program has words for it:
// "SQLITE_NOTADB (plik nie jest bazą danych programu)".
std::string SqliteCodeText(int code);
