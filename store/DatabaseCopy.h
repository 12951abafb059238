#pragma once
// Copies of SQLite files as SQLite reads them, and replacing one safely. A file's committed
// content may lie partly beside it: in a rollback journal that a write cut off leaves behind
// (to be played back: the main file alone is torn) or in a write-ahead log (committed, not
// yet moved into the main file). Such a file beside the user's file is never deleted by
// hand: SQLite itself settles it into the file before the file is replaced.
#include <cstdint>
#include <string>

// The names SQLite gives the files beside a database: "-journal", "-wal", "-shm".
inline constexpr const char* kDatabaseSidecars[] = {"-journal", "-wal", "-shm"};

// True when another process holds one of SQLite's locks on the file: a connection of
// another program is reading or writing it at this moment (or keeps it open in
// write-ahead-log mode).
bool DatabaseInUse(const std::string& path);

// True when the file beside a database is a journal SQLite would play back: not empty and
// with a header. An empty or zeroed journal (what a finished write leaves in some journal
// modes) is not.
bool JournalIsLive(const std::string& journal);

// How a copy, a check or a settling went.
struct DatabaseCopyResult {
    // The system error code: ENOSPC when the folder written to is full, EIO when it cannot
    // be read or written, EBUSY when another program writes the file all the while, EAGAIN
    // when SQLite cannot settle the files beside it; 0 on success.
    int error = 0;
    // In Polish, what SQLite's quick check of a complete copy finds; empty when sound.
    std::string damage;
    // SQLite's own code name and text, or its check report: for the log, never shown.
    std::string sqliteReport;
    // The bytes the copy needs in the folder written to.
    std::uintmax_t needed = 0;
    // The file beside the database that SQLite could not settle (error EAGAIN).
    std::string unsettled;
};

// Makes `target` a single file (rollback-journal mode, no journal or log beside it) holding
// what SQLite reads from `source`: the main file together with its live journal or its
// write-ahead log is copied under SQLite's shared lock, and SQLite recovers the copy.
// Neither `source` nor anything beside it is written. A link is followed: the file it leads
// to is read with what lies beside that file. A copy that SQLite finds damaged is
// still made, the damage named in the result; on an error nothing is left at `target`.
DatabaseCopyResult CopyDatabaseAsRead(const std::string& source, const std::string& target);

// SQLite's quick check of a single file, only read: damage, or an error when the file
// cannot be read.
DatabaseCopyResult CheckDatabase(const std::string& path);

// The room in its folder SQLite needs to settle the journal or log beside `path` into it (the
// pages moved, with SQLite's index of a log); 0 when there is nothing to settle. A folder
// with less room is full: SQLite's I/O error there is told as such.
std::uintmax_t SettlingNeeds(const std::string& path);

// True when `path` is a copy cut off while it was written: empty, without SQLite's header
// (shorter than it, or zeros where it belongs), or shorter than the pages its header counts,
// so that SQLite's quick check fails. Such a copy holds no complete data; a complete copy of
// a damaged file is not one.
bool IsCutOffCopy(const std::string& path);

// Replaces `target` by a whole copy of `source` (CopyFileReplacing). A live journal or a
// write-ahead log beside the target is first settled by SQLite (a write cut off rolled
// back, the log's commits moved into the file, the file left in rollback-journal mode),
// so a replace cut off at any moment leaves the old file or the new one, each whole.
// EBUSY, nothing written, while another program has the target open (DatabaseInUse);
// EAGAIN when SQLite cannot settle a file beside it (`unsettled`). A target that is a
// symbolic link stays one: the file it leads to is settled and replaced.
DatabaseCopyResult ReplaceDatabaseFile(const std::string& source, const std::string& target);
// The same for `file` itself, the file a user's name led to when it was checked
// (store/NameLead.h): nothing at its name is followed now, a link put there since is replaced.
DatabaseCopyResult ReplaceDatabaseFileItself(const std::string& source, const std::string& file);

// Gives `from` the name `to`, a database of the program's own: the journal, log and
// shared-memory files of the file that had the name go first. 0 or the error code.
int MoveDatabaseFile(const std::string& from, const std::string& to);

// Removes `path` and its journal, log and shared-memory files; 0 or the first error code
// (a file that is not there is no error).
int RemoveDatabaseFiles(const std::string& path);
