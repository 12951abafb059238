/*
 * Wraps SQLite's C interface in a connection, a forward-only query and a reusable prepared
 * statement, and turns every text between the program's UTF-8 and the file's Windows-1250 bytes in
 * both directions. Each failure becomes a CppSQLite3Exception that carries SQLite's result code
 * and message. A connection prepares the SQL; RunQuery steps once and hands the statement to the
 * query, which finalizes it on Release or destruction. PrepareStatement's statement is reset after
 * each Execute, so it can be bound and run again. A path through a kept folder is opened through a
 * registered copy of SQLite's file system that leaves the path as given.
 */
#include "store/CppSQLite3.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <utility>

#include "store/Cp1250.h"
#include "store/KeptFolder.h"

// Ties the header's constants to SQLite's own, so callers can compare result codes without
// including sqlite3.h.
static_assert(kSqliteError == SQLITE_ERROR && kSqlitePerm == SQLITE_PERM &&
              kSqliteBusy == SQLITE_BUSY && kSqliteLocked == SQLITE_LOCKED &&
              kSqliteNoMem == SQLITE_NOMEM && kSqliteReadOnly == SQLITE_READONLY &&
              kSqliteIoErr == SQLITE_IOERR && kSqliteCorrupt == SQLITE_CORRUPT &&
              kSqliteFull == SQLITE_FULL && kSqliteCantOpen == SQLITE_CANTOPEN &&
              kSqliteAuth == SQLITE_AUTH && kSqliteNotADatabase == SQLITE_NOTADB);

namespace {

// Empty without a handle: a failed open may give no connection.
std::string ErrorText(sqlite3* db)
{
    return db ? Cp1250ToUtf8(sqlite3_errmsg(db)) : std::string();
}

// Binds the values to the statement's parameters in order, as Windows-1250 bytes; a count
// that differs from the parameters' finalizes the statement and throws SQLITE_RANGE.
void BindAll(sqlite3* db, sqlite3_stmt* stmt, std::span<const std::string_view> values)
{
    // The count is checked before any bind; for example, two values for a statement with three "?"
    // give SQLITE_RANGE and bind nothing.
    int rc = static_cast<int>(values.size()) == sqlite3_bind_parameter_count(stmt) ? SQLITE_OK
                                                                                   : SQLITE_RANGE;
    int index = 1;
    for (auto value = values.begin(); rc == SQLITE_OK && value != values.end(); ++value, ++index) {
        // A fresh buffer on each pass is enough because SQLITE_TRANSIENT makes SQLite copy the
        // bytes before the buffer goes.
        const std::string bytes = Utf8ToCp1250(*value);
        rc = sqlite3_bind_text(stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT);
    }
    if (rc == SQLITE_OK)
        return;
    const std::string why =
        rc == SQLITE_RANGE ? "bound values do not match the parameters" : ErrorText(db);
    // The caller never receives a statement that failed here, so it is finalized before the throw;
    // RunUpdate and RunQuery must not finalize it again.
    sqlite3_finalize(stmt);
    throw CppSQLite3Exception(rc, why);
}

// SQLite's own file system, except that a path through a kept folder is taken as it is given:
// SQLite would otherwise read "/proc/self/fd/<n>" as a link and go on from where it leads by
// that folder's path, the way a save must never take again. The journal, the log and their
// folder are then reached through the kept folder too.
sqlite3_vfs* base = nullptr;

// A kept-folder path is copied unchanged with its terminator, which needs strlen(path) < room; a
// longer path fails the open instead of being cut short.
int KeptFolderFullPathname(sqlite3_vfs*, const char* path, int room, char* out)
{
    if (!ThroughKeptFolder(path))
        return base->xFullPathname(base, path, room, out);
    if (std::strlen(path) >= std::size_t(room))
        return SQLITE_CANTOPEN;
    std::strcpy(out, path);
    return SQLITE_OK;
}

// The copy keeps every method of the unix file system (or of the default one when there is no unix
// one) and replaces only the full-path step; pNext is cleared because the copy is not yet in
// SQLite's list.
sqlite3_vfs KeptFolderVfsMade()
{
    base = sqlite3_vfs_find("unix");
    if (base == nullptr)
        base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs made = *base;
    made.zName = "vlm-kept-folder";
    made.xFullPathname = KeptFolderFullPathname;
    made.pNext = nullptr;
    return made;
}

// The file system a file at `path` is opened through: SQLite's default one but for a path
// through a kept folder (were it not registered, such a file is not opened at all).
const char* VfsFor(const std::string& path)
{
    if (!ThroughKeptFolder(path))
        return nullptr;
    // Both statics start on the first kept-folder path only, once. The structure must outlive
    // every connection that uses it, hence static storage; registering with 0 leaves SQLite's
    // default unchanged for every other file.
    static sqlite3_vfs vfs = KeptFolderVfsMade();
    [[maybe_unused]] static const int registered = sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
}

}  // namespace

// ---- CppSQLite3Exception ----------------------------------------------------------------

CppSQLite3Exception::CppSQLite3Exception(int code, const std::string& text)
    : std::runtime_error(std::string(CodeName(code)) + "[" + std::to_string(code) + "]: " + text)
    , code_(code)
    , text_(text)
{
}

// Uses resultName directly, so codes from 26 to 28 are named here, while what(), built through
// CodeName, calls them UNKNOWN_ERROR.
std::string CppSQLite3Exception::report() const
{
    return std::string(resultName(code_)) + "[" + std::to_string(code_) + "]: " + text_;
}

const char* CppSQLite3Exception::resultName(int code)
{
    static const char* const kNames[] = {
        "SQLITE_OK",       "SQLITE_ERROR",     "SQLITE_INTERNAL", "SQLITE_PERM",
        "SQLITE_ABORT",    "SQLITE_BUSY",      "SQLITE_LOCKED",   "SQLITE_NOMEM",
        "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR",    "SQLITE_CORRUPT",
        "SQLITE_NOTFOUND", "SQLITE_FULL",      "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",
        "SQLITE_EMPTY",    "SQLITE_SCHEMA",    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS",    "SQLITE_AUTH",
        "SQLITE_FORMAT",   "SQLITE_RANGE",     "SQLITE_NOTADB",   "SQLITE_NOTICE",
        "SQLITE_WARNING",
    };
    // Codes 0 to 28 index the table; 100, 101 and CPPSQLITE_ERROR are named by the switch, and any
    // other code, such as an extended one, is UNKNOWN_ERROR.
    if (code >= 0 && code < static_cast<int>(std::size(kNames)))
        return kNames[code];
    switch (code) {
    case 100:
        return "SQLITE_ROW";
    case 101:
        return "SQLITE_DONE";
    case CPPSQLITE_ERROR:
        return "CPPSQLITE_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}

const char* CppSQLite3Exception::CodeName(int code)
{
    // Example: 26 is above SQLITE_RANGE (25), so what() reads "UNKNOWN_ERROR[26]: ..." while
    // report() reads "SQLITE_NOTADB[26]: ...".
    constexpr int kLastNamed = SQLITE_RANGE;
    return code <= kLastNamed || code == 100 || code == 101 || code == CPPSQLITE_ERROR
               ? resultName(code)
               : "UNKNOWN_ERROR";
}

// ---- CppSQLite3Query --------------------------------------------------------------------

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool atEnd, bool ownsStatement)
    : db_(db)
    , stmt_(stmt)
    , atEnd_(atEnd)
    , columnCount_(sqlite3_column_count(stmt))
    , ownsStatement_(ownsStatement)
{
}

// Clearing the source's statement keeps its destructor from finalizing the statement this query
// now holds.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : db_(other.db_)
    , stmt_(other.stmt_)
    , atEnd_(other.atEnd_)
    , columnCount_(other.columnCount_)
    , ownsStatement_(other.ownsStatement_)
{
    other.stmt_ = nullptr;
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this == &other)
        return *this;
    // Release can throw from finalize, which a noexcept assignment cannot pass on; the old
    // statement is already cleared by then, so nothing is finalized twice.
    try {
        Release();
    } catch (const CppSQLite3Exception&) {
    }
    db_ = other.db_;
    stmt_ = other.stmt_;
    atEnd_ = other.atEnd_;
    columnCount_ = other.columnCount_;
    ownsStatement_ = other.ownsStatement_;
    other.stmt_ = nullptr;
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    try {
        Release();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Query::RequireStatement() const
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

bool CppSQLite3Query::AtEnd() const
{
    RequireStatement();
    return atEnd_;
}

int CppSQLite3Query::ColumnCount() const
{
    RequireStatement();
    return columnCount_;
}

// After a failed step, finalize returns that step's error code, and SQLite's message is read
// before anything else can replace it. The query has no statement afterwards, so any later call
// throws "Null Virtual Machine pointer".
void CppSQLite3Query::FailStep()
{
    const int rc = sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw CppSQLite3Exception(rc, ErrorText(db_));
}

void CppSQLite3Query::Step()
{
    RequireStatement();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE)
        atEnd_ = true;
    else if (rc != SQLITE_ROW)
        FailStep();
}

// Linear search over the names as UTF-8; with duplicate names the first wins. The throw when none
// matches is what ColumnIndexOrNone turns into -1.
int CppSQLite3Query::ColumnIndex(const std::string& name) const
{
    RequireStatement();
    for (int i = 0; i < columnCount_; ++i) {
        const char* columnName = sqlite3_column_name(stmt_, i);
        if (columnName && Cp1250ToUtf8(columnName) == name)
            return i;
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

int CppSQLite3Query::ColumnType(int index) const
{
    RequireStatement();
    if (index < 0 || index > columnCount_ - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    return sqlite3_column_type(stmt_, index);
}

int CppSQLite3Query::IntAt(int index, int nullValue) const
{
    return ColumnType(index) == SQLITE_NULL ? nullValue : sqlite3_column_int(stmt_, index);
}

int CppSQLite3Query::IntByName(const std::string& name, int nullValue) const
{
    return IntAt(ColumnIndex(name), nullValue);
}

// NULL gives nullValue. The length comes from sqlite3_column_bytes, called after
// sqlite3_column_text as SQLite requires, so a zero byte inside the text is kept for the caller to
// see.
std::string CppSQLite3Query::TextAt(int index, const std::string& nullValue) const
{
    if (ColumnType(index) == SQLITE_NULL)
        return nullValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? Cp1250ToUtf8(std::string_view(text, sqlite3_column_bytes(stmt_, index)))
                : nullValue;
}

std::string CppSQLite3Query::TextByName(const std::string& name, const std::string& nullValue) const
{
    return TextAt(ColumnIndex(name), nullValue);
}

std::string CppSQLite3Query::ColumnTextByName(const std::string& name) const
{
    return TextAt(ColumnIndex(name), std::string());
}

// A query that does not own its statement leaves it alone. stmt_ is cleared before a failed
// finalize throws, so a second Release, including the destructor's, does nothing.
void CppSQLite3Query::Release()
{
    if (!stmt_ || !ownsStatement_)
        return;
    const int rc = sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, ErrorText(db_));
}

// ---- CppSQLite3DB -----------------------------------------------------------------------

namespace {
// Atomic so SetDefaultBusyTimeout may be called on a thread other than the one reading it.
std::atomic<int> defaultBusyTimeoutMs{60000};
}

void CppSQLite3DB::SetDefaultBusyTimeout(int milliseconds)
{
    defaultBusyTimeoutMs = milliseconds;
}
int CppSQLite3DB::DefaultBusyTimeout()
{
    return defaultBusyTimeoutMs;
}

// A failed close is swallowed here; Close then leaves db_ set.
CppSQLite3DB::~CppSQLite3DB()
{
    try {
        Close();
    } catch (const CppSQLite3Exception&) {
    }
}

// A path that does not exist yet passes this check and is left to SQLite, which fails with
// SQLITE_CANTOPEN unless the mode is Create.
void CppSQLite3DB::Open(const std::string& path, OpenMode mode)
{
    // A pipe or a device under a file's name would hold the first read for ever.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw CppSQLite3Exception(SQLITE_CANTOPEN, "not a regular file");
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    // A null file-system name, given for every path outside a kept folder, selects SQLite's
    // default.
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, VfsFor(path));
    if (rc != SQLITE_OK) {
        // The message is read first because closing frees the handle; SQLite accepts a null handle
        // in sqlite3_close.
        const std::string text = ErrorText(db);
        sqlite3_close(db);
        throw CppSQLite3Exception(rc, text);
    }
    db_ = db;
    // A timeout set before Open was only stored; it reaches SQLite here.
    SetBusyTimeout(busyTimeoutMs_);
}

void CppSQLite3DB::Close()
{
    if (!db_)
        return;
    // SQLite refuses to close while a statement is still unfinalized; db_ then stays set and the
    // connection stays usable.
    if (sqlite3_close(db_) != SQLITE_OK)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Unable to close database");
    db_ = nullptr;
}

void CppSQLite3DB::RequireOpen() const
{
    if (!db_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
}

int CppSQLite3DB::RunUpdate(const std::string& sql)
{
    RequireOpen();
    char* error = nullptr;
    // Runs every statement in the text. sqlite3_changes reports the last INSERT, UPDATE or DELETE,
    // so after "begin transaction;" it still returns an earlier count.
    const int rc = sqlite3_exec(db_, Utf8ToCp1250(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string text = error ? Cp1250ToUtf8(error) : std::string();
        sqlite3_free(error);
        throw CppSQLite3Exception(rc, text);
    }
    return sqlite3_changes(db_);
}

sqlite3_stmt* CppSQLite3DB::Prepare(const std::string& sql)
{
    RequireOpen();
    sqlite3_stmt* stmt = nullptr;
    // With -1, SQLite reads up to the terminator, so a zero byte ends the SQL; only the first
    // statement is compiled.
    const int rc = sqlite3_prepare_v2(db_, Utf8ToCp1250(sql).c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, ErrorText(db_));
    // SQL that is empty or only a comment compiles to no statement without an error.
    if (!stmt)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    return stmt;
}

int CppSQLite3DB::RunUpdate(const std::string& sql, std::initializer_list<std::string_view> values)
{
    return RunUpdate(sql, std::span(values.begin(), values.size()));
}

int CppSQLite3DB::RunUpdate(const std::string& sql, std::span<const std::string_view> values)
{
    sqlite3_stmt* stmt = Prepare(sql);
    BindAll(db_, stmt, values);
    const int rc = sqlite3_step(stmt);
    // A returned row counts as success, e.g. for a statement that yields one; after a failed step,
    // finalize gives that step's code.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_finalize(stmt);
        return sqlite3_changes(db_);
    }
    const int finalizeRc = sqlite3_finalize(stmt);
    throw CppSQLite3Exception(finalizeRc, ErrorText(db_));
}

CppSQLite3Query CppSQLite3DB::RunQuery(const std::string& sql)
{
    return FirstRow(Prepare(sql));
}

CppSQLite3Query CppSQLite3DB::RunQuery(const std::string& sql,
                                       std::initializer_list<std::string_view> values)
{
    sqlite3_stmt* stmt = Prepare(sql);
    BindAll(db_, stmt, std::span(values.begin(), values.size()));
    return FirstRow(stmt);
}

// Stepping once here lets AtEnd be correct before the caller reads anything, and the query owns
// the statement from now on.
CppSQLite3Query CppSQLite3DB::FirstRow(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return CppSQLite3Query(db_, stmt, true, true);
    if (rc == SQLITE_ROW)
        return CppSQLite3Query(db_, stmt, false, true);
    const int finalizeRc = sqlite3_finalize(stmt);
    throw CppSQLite3Exception(finalizeRc, ErrorText(db_));
}

CppSQLite3Statement CppSQLite3DB::PrepareStatement(const std::string& sql)
{
    return CppSQLite3Statement(db_, Prepare(sql));
}

// An empty result or a result without columns throws, while a NULL first value gives nullValue;
// "select count(*) ..." always yields one row.
int CppSQLite3DB::RunScalar(const std::string& sql, int nullValue)
{
    CppSQLite3Query query = RunQuery(sql);
    if (query.AtEnd() || query.ColumnCount() < 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid scalar query");
    return query.IntAt(0, nullValue);
}

bool CppSQLite3DB::HasTable(const std::string& table)
{
    // The name is bound, not spliced into the SQL, so a name with quotes needs no escaping and
    // matches only exactly.
    return RunQuery("select count(*) from sqlite_master where type='table' and name=?", {table})
               .IntAt(0) > 0;
}

void CppSQLite3DB::SetBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt)
    : db_(db)
    , stmt_(stmt)
{
}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : db_(other.db_)
    , stmt_(std::exchange(other.stmt_, nullptr))
    , bound_(std::move(other.bound_))
{
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    try {
        Release();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Statement::RequireStatement() const
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

// For an index out of range, binding NULL makes SQLite give SQLITE_RANGE and set its message,
// which the exception then carries.
void CppSQLite3Statement::BindText(int index, const std::string& text)
{
    RequireStatement();
    if (index < 1 || index > sqlite3_bind_parameter_count(stmt_)) {
        // SQLite names the fault itself.
        const int rc = sqlite3_bind_null(stmt_, index);
        throw CppSQLite3Exception(rc, ErrorText(db_));
    }
    // Sized once: growing would move the short values kept inside the strings themselves.
    if (bound_.empty())
        bound_.resize(sqlite3_bind_parameter_count(stmt_));
    // SQLITE_STATIC does not copy, so each parameter's bytes live in bound_ until the next bind of
    // that index or until finalize; rebinding reuses the same string.
    std::string& bytes = bound_[index - 1];
    bytes.clear();
    AppendCp1250(text, bytes);
    const int rc = sqlite3_bind_text(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                     SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        const std::string why = ErrorText(db_);
        // The parameter must not keep pointing at bytes that were rewritten.
        sqlite3_bind_null(stmt_, index);
        throw CppSQLite3Exception(rc, why);
    }
}

int CppSQLite3Statement::Execute()
{
    RequireStatement();
    const int rc = sqlite3_step(stmt_);
    // Reset right after the step lets the statement be run again with new values, while the
    // bindings stay; InsertFields takes a result of 0 changed rows as failure.
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw CppSQLite3Exception(rc, ErrorText(db_));
    return sqlite3_changes(db_);
}

void CppSQLite3Statement::Release()
{
    if (!stmt_)
        return;
    // stmt_ is cleared before any throw, so a failed finalize is never tried again.
    const int rc = sqlite3_finalize(std::exchange(stmt_, nullptr));
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, ErrorText(db_));
}
