/*
 * Builds SQLite file states by copying a database partway through a change. CopyMidTransaction
 * copies the main file and its rollback journal while a transaction is open, then rolls back the
 * original. CopyWithCommitInLog copies the main file and a write-ahead log that still holds an
 * unmerged commit. QuickCheck reports quick_check's text, FilesBeside reads the main file and its
 * side files, and WriterInAnotherProcess keeps a lock held by a separate writer program until end
 * is called.
 */
#include "tests/support/SqliteStates.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "store/Cp1250.h"

namespace fs = std::filesystem;

namespace {

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    // The SQL passes through Utf8ToCp1250 before it runs; the error message quotes it as given.
    if (sqlite3_exec(db, Utf8ToCp1250(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + text);
    }
}

sqlite3* OpenOrThrow(const std::string& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
        // the throw.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    return db;
}

void CopyReplacing(const std::string& from, const std::string& to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

void CopyMidTransaction(const std::string& path, const std::string& copy, const std::string& change)
{
    sqlite3* db = OpenOrThrow(path, SQLITE_OPEN_READWRITE);
    // A cache of a few pages spills the change into the main file before the commit.
    Exec(db, "pragma journal_mode=DELETE; pragma cache_size=10; pragma cache_spill=1; begin;");
    Exec(db, change);
    // The journal file exists only once the change has written a page; without it there is no
    // mid-transaction state to copy.
    if (!fs::exists(path + "-journal"))
        throw std::runtime_error("the change made no journal");
    // Removing a stale -wal limits the copy's side files to the ones copied here.
    fs::remove(copy + "-wal");
    CopyReplacing(path, copy);
    CopyReplacing(path + "-journal", copy + "-journal");
    // The rollback restores the original, so only the copy keeps the half-written state.
    Exec(db, "rollback;");
    sqlite3_close(db);
}

void CopyWithCommitInLog(const std::string& path, const std::string& copy,
                         const std::string& change)
{
    sqlite3* db = OpenOrThrow(path, SQLITE_OPEN_READWRITE);
    // With automatic checkpoints off, the committed change stays in the -wal file instead of being
    // merged into the main file.
    Exec(db, "pragma journal_mode=WAL; pragma wal_autocheckpoint=0;");
    Exec(db, change);
    fs::remove(copy + "-journal");
    CopyReplacing(path, copy);
    CopyReplacing(path + "-wal", copy + "-wal");
    // Closing the last connection may checkpoint the log into the original, but the copy was taken
    // before that.
    sqlite3_close(db);
}

std::string QuickCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    // Stays "cannot open" when the open fails. Otherwise it becomes quick_check's first row ("ok"
    // for a sound file) or SQLite's error message.
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr) != SQLITE_OK) {
            result = sqlite3_errmsg(db);
        } else {
            const int rc = sqlite3_step(st);
            result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                      : sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
    }
    // Called even after a failed open, since a handle may still exist; sqlite3_close accepts null.
    sqlite3_close(db);
    return result;
}

std::map<std::string, std::string> FilesBeside(const std::string& path)
{
    std::map<std::string, std::string> files;
    // The keys are the suffixes; the first adds nothing, so the main file's bytes go under that
    // key. Only files that open get a key.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::ifstream in(path + suffix, std::ios::binary);
        if (in)
            files[suffix] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

std::string QuickCheckOfMainFileAlone(const std::string& path)
{
    // Copying only the main file leaves its journal or log behind, so the check sees the main file
    // as it stands without them.
    const std::string alone = path + ".alone";
    CopyReplacing(path, alone);
    const std::string result = QuickCheck(alone);
    fs::remove(alone);
    return result;
}

WriterInAnotherProcess::WriterInAnotherProcess(const std::string& path)
{
    // The child writes its answer into ready, and the parent closes release to let the child end.
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::string file = path;
    // VLM_SQLITE_WRITER is the path of the program to run; execv takes non-const char pointers,
    // hence the writable copies.
    char writer[] = VLM_SQLITE_WRITER;
    char* const argv[] = {writer, file.data(), nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only system calls until the exec: this process may run other threads.
        ::dup2(release[0], STDIN_FILENO);
        ::dup2(ready[1], STDOUT_FILENO);
        ::execv(writer, argv);
        ::_exit(127);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // Only the write end of release is kept. The child reads release as its standard input and
    // keeps its lock until this end closes.
    release_ = release[1];
    char answer = 0;
    // A read that returns no byte means the child ended without answering, for example after a
    // failed execv. Any byte other than 'L' also counts as not locked.
    const bool locked = ::read(ready[0], &answer, 1) == 1 && answer == 'L';
    ::close(ready[0]);
    if (!locked) {
        // end closes release and reaps the child, so a failed start leaves no process behind.
        end();
        throw std::runtime_error("the other process could not lock " + path);
    }
}

WriterInAnotherProcess::~WriterInAnotherProcess()
{
    end();
}

void WriterInAnotherProcess::end()
{
    // Closing release gives the child end of input, which ends its wait; waitpid then reaps it.
    // Both fields are reset to -1, so a second call does nothing.
    if (release_ >= 0)
        ::close(release_);
    release_ = -1;
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
