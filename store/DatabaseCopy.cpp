#include "store/DatabaseCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "store/CppSQLite3.h"
#include "store/Descriptor.h"
#include "store/FileCopy.h"
#include "store/FileState.h"
#include "store/Frame.h"
#include "store/PolishCount.h"

namespace {

// The bytes SQLite's Unix locking takes on a database file (far beyond the data of any file
// the program keeps, which is why they may be locked at all): a reader holds a read lock on
// the shared range, a writer a write lock on the reserved byte from its first change on, and
// a commit a write lock on the whole shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// Whether a lock of `type` on the range would conflict with one another process holds.
bool LockedByOther(int fd, short type, off_t start, off_t length)
{
    struct flock probe {};
    probe.l_type = type;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// SQLite's shared lock, taken as a reader of the file: no commit can change the main file
// while it is held. A commit holds the range for a moment only, so a refused lock is tried
// again for some seconds. A file system without locks gives none, and the copy goes on.
int TakeSharedLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharedFirst;
    lock.l_len = kSharedSize;
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return 0;
        const timespec pause{0, 20'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return EBUSY;
}

int CopyFileTo(const std::string& source, const std::string& target)
{
    Descriptor in(-1);
    if (const int error = OpenRegularFile(source, in))
        return error;
    return CopyOpenFileTo(in.get(), target);
}

int RemoveSidecars(const std::string& path)
{
    for (const char* suffix : kDatabaseSidecars)
        if (const int error = RemoveFileIfPresent(path + suffix))
            return error;
    return 0;
}

bool Present(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// One pass: the main file from the locked descriptor, the journal when it is hot (live, and
// no writer holds the reserved byte: then it is the journal of a write that was cut off), the
// log when there is one. True in `steady` when none of the source's files changed meanwhile.
int CopyFileSet(int in, const std::string& source, const std::string& target, bool& steady)
{
    const std::string journal = source + "-journal";
    const std::string log = source + "-wal";
    const FileMark before[] = {MarkOf(source), MarkOf(journal), MarkOf(log)};
    if (::lseek(in, 0, SEEK_SET) != 0)
        return errno;
    if (const int error = CopyOpenFileTo(in, target))
        return error;
    const bool journalIsHot =
        JournalIsLive(journal) && !LockedByOther(in, F_WRLCK, kReservedByte, 1);
    if (const int error = journalIsHot ? CopyFileTo(journal, target + "-journal")
                                       : RemoveFileIfPresent(target + "-journal"))
        return error;
    if (const int error = before[2].present ? CopyFileTo(log, target + "-wal")
                                            : RemoveFileIfPresent(target + "-wal"))
        return error;
    if (const int error = RemoveFileIfPresent(target + "-shm"))
        return error;
    const FileMark after[] = {MarkOf(source), MarkOf(journal), MarkOf(log)};
    steady = before[0] == after[0] && before[1] == after[1] && before[2] == after[2];
    return 0;
}

int CopyFileSetSteadily(const std::string& source, const std::string& target)
{
    Descriptor in(-1);
    if (const int error = OpenRegularFile(source, in))
        return error;
    if (const int error = TakeSharedLock(in.get()))
        return error;
    // A log is written under no lock of the main file: a pass during which a file changed
    // is done again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool steady = false;
        if (const int error = CopyFileSet(in.get(), source, target, steady))
            return error;
        if (steady)
            return 0;
    }
    return EBUSY;
}

// What a copy of the file set needs: the files, and room for the log's pages moved into the
// main file.
std::uintmax_t NeededFor(const std::string& source)
{
    const FileMark file = MarkOf(source);
    const FileMark log = MarkOf(source + "-wal");
    std::uintmax_t needed = std::uintmax_t(file.size) + 2 * std::uintmax_t(log.size);
    if (JournalIsLive(source + "-journal"))
        needed += std::uintmax_t(MarkOf(source + "-journal").size);
    return needed;
}

// SQLite tells a folder too full for the shared-memory index of a log (the "-shm" file) as an
// I/O error, not as a full disk: where the folder had less room left than the work needs,
// the I/O error is the full folder. The room is taken before SQLite's work, whose files cut
// off take some of it.
bool FullFolderBehind(int sqliteCode, std::uintmax_t room, std::uintmax_t needed)
{
    return FolderErrorOf(sqliteCode) == EIO && room < needed;
}

// The first lines of SQLite's report and how many more there are: a damaged file may give
// thousands.
std::string Abridged(const std::string& report)
{
    constexpr int kLines = 4;
    std::string shown;
    int lines = 0;
    std::size_t from = 0;
    while (from <= report.size()) {
        std::size_t end = report.find('\n', from);
        if (end == std::string::npos)
            end = report.size();
        if (lines++ < kLines) {
            if (!shown.empty())
                shown += '\n';
            shown.append(report, from, end - from);
        }
        from = end + 1;
    }
    if (lines > kLines)
        shown += "\n(i " + std::to_string(lines - kLines) + " " +
                 CountedWord<std::string>(lines - kLines, "dalszy wiersz", "dalsze wiersze",
                                          "dalszych wierszy") +
                 ")";
    return shown;
}

// A database exception while a file is read: damage when SQLite finds the file's structure
// broken or no database at all; any other (a full disk, an I/O error) is a failure of the
// copy, not damage.
void Classify(const CppSQLite3Exception& e, DatabaseCopyResult& result)
{
    result.sqliteReport = e.report();
    switch (e.Code() & 0xff) {
    case kSqliteCorrupt:
        result.damage = "struktura pliku jest uszkodzona";
        break;
    case kSqliteNotADatabase:
        result.damage = "plik nie jest bazą danych SQLite albo jego nagłówek jest zniszczony";
        break;
    case kSqliteFull:
        result.error = ENOSPC;
        break;
    default:
        result.error = EIO;
    }
}

// SQLite's quick check of the open file, its report for the log.
void QuickCheck(CppSQLite3DB& db, DatabaseCopyResult& result)
{
    std::string report;
    int findings = 0;
    for (CppSQLite3Query check = db.RunQuery("pragma quick_check"); !check.AtEnd(); check.Step())
        if (const std::string line = check.TextAt(0); line != "ok") {
            report += (report.empty() ? "" : "\n") + line;
            ++findings;
        }
    if (findings == 0)
        return;
    result.damage =
        "kontrola SQLite znajduje w nim błędy struktury (zgłoszeń: " + std::to_string(findings) +
        ")";
    result.sqliteReport = "pragma quick_check:\n" + Abridged(report);
}

// SQLite plays a hot journal back, or takes the log's commits in, on the first read; the
// check is that read. Leaving write-ahead-log mode moves the log into the file and removes it.
// `needed`: the room the recovery may take in the copy's folder.
DatabaseCopyResult RecoverAndCheck(const std::string& path, std::uintmax_t needed)
{
    DatabaseCopyResult result;
    const std::uintmax_t room = FreeBytesIn(FolderOf(path));
    try {
        CppSQLite3DB db;
        db.Open(path);
        QuickCheck(db, result);
        db.RunQuery("pragma journal_mode=DELETE");
        db.Close();
    } catch (const CppSQLite3Exception& e) {
        Classify(e, result);
        if (FullFolderBehind(e.Code(), room, needed))
            result.error = ENOSPC;
    }
    for (const char* suffix : {"-journal", "-wal"})
        if (result.error == 0 && Present(path + suffix)) {
            result.error = EIO;
            result.sqliteReport += std::string(result.sqliteReport.empty() ? "" : "\n") +
                                   "the copy's \"" + suffix + "\" was not taken in";
        }
    return result;
}

// The journal or log beside `path` that SQLite has not settled into it; empty when none.
std::string UnsettledBeside(const std::string& path)
{
    if (JournalIsLive(path + "-journal"))
        return path + "-journal";
    if (Present(path + "-wal"))
        return path + "-wal";
    return {};
}

// SQLite's own crash-safe recovery of the file: the first read plays a hot journal back or
// opens the log, leaving write-ahead-log mode moves the log's commits into the file and
// removes the log. A kill at any moment leaves what the next reader recovers alike.
DatabaseCopyResult Settle(const std::string& path)
{
    DatabaseCopyResult result;
    const std::string before = UnsettledBeside(path);
    if (before.empty())
        return result;
    const std::uintmax_t needed = SettlingNeeds(path);
    const std::uintmax_t room = FreeBytesIn(FolderOf(path));
    try {
        CppSQLite3DB db;
        // Another program that takes the file meanwhile is not waited for long.
        db.SetBusyTimeout(2000);
        db.Open(path);
        db.RunScalar("select count(*) from sqlite_master");
        db.RunQuery("pragma journal_mode=DELETE");
        db.Close();
    } catch (const CppSQLite3Exception& e) {
        result.sqliteReport = e.report();
        const bool full =
            FolderErrorOf(e.Code()) == ENOSPC || FullFolderBehind(e.Code(), room, needed);
        result.error = full ? ENOSPC : e.Code() == kSqliteBusy ? EBUSY : EAGAIN;
    }
    if (const std::string left = UnsettledBeside(path); !left.empty()) {
        if (result.error == 0)
            result.error = EAGAIN;
        if (result.error == EAGAIN)
            result.unsettled = left;
    }
    if (result.error == ENOSPC)
        result.needed = needed;
    return result;
}

// A file written in place (CopyFileInPlace) is held meanwhile with SQLite's exclusive lock, as
// a commit holds it: no program reads it half written. EBUSY while another holds any of
// SQLite's locks; EACCES when this login may not write the file.
int ReplaceInPlace(const std::string& source, const std::string& target)
{
    Descriptor held(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (held.get() < 0)
        return errno;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kPendingByte;
    lock.l_len = 2 + kSharedSize;
    // A file system without locks gives none, and the write goes on.
    if (::fcntl(held.get(), F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES))
        return EBUSY;
    return CopyFileInPlace(source, target, [&target] {
        // A journal or log another program began meanwhile keeps the file.
        return UnsettledBeside(target).empty() ? 0 : EBUSY;
    });
}

}  // namespace

bool DatabaseInUse(const std::string& path)
{
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return fd.get() >= 0 && LockedByOther(fd.get(), F_WRLCK, kPendingByte, 2 + kSharedSize);
}

bool JournalIsLive(const std::string& journal)
{
    Descriptor in(::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    unsigned char first = 0;
    // SQLite reads the first byte: zero (or nothing) means no journal to play back.
    return in.get() >= 0 && ::read(in.get(), &first, 1) == 1 && first != 0;
}

DatabaseCopyResult CopyDatabaseAsRead(const std::string& named, const std::string& target)
{
    // SQLite keeps the journal or log beside the file a link leads to, not beside the link.
    const std::string source = FileBehindLinks(named);
    const std::uintmax_t needed = NeededFor(source);
    DatabaseCopyResult result;
    result.error = CopyFileSetSteadily(source, target);
    if (result.error == 0)
        result = RecoverAndCheck(target, needed);
    result.needed = needed;
    if (result.error != 0) {
        RemoveDatabaseFiles(target);
        return result;
    }
    // What could not be played back stays out of the copy: no later open may try again.
    RemoveSidecars(target);
    return result;
}

DatabaseCopyResult CheckDatabase(const std::string& path)
{
    DatabaseCopyResult result;
    try {
        CppSQLite3DB db;
        db.Open(path, CppSQLite3DB::OpenMode::ReadOnly);
        QuickCheck(db, result);
        db.Close();
    } catch (const CppSQLite3Exception& e) {
        Classify(e, result);
    }
    return result;
}

std::uintmax_t SettlingNeeds(const std::string& path)
{
    // SQLite's index of a log ("-shm") is made in steps of 32 KiB.
    constexpr std::uintmax_t kLogIndexStep = 32 * 1024;
    if (JournalIsLive(path + "-journal"))
        return 2 * std::uintmax_t(MarkOf(path + "-journal").size);
    if (const FileMark log = MarkOf(path + "-wal"); log.present)
        return 2 * std::uintmax_t(log.size) + kLogIndexStep;
    return 0;
}

bool IsCutOffCopy(const std::string& path)
{
    Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_size == 0)
        return true;
    unsigned char header[100] = {};
    const bool headerRead = ::read(in.get(), header, sizeof header) == ssize_t(sizeof header);
    // The page count at offset 28 holds while the change counter at 24 matches the copy of it
    // at 92; the page size is at 16 (1 for 65536).
    auto number = [&header](int at) {
        return std::uintmax_t(header[at]) << 24 | std::uintmax_t(header[at + 1]) << 16 |
               std::uintmax_t(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uintmax_t pageSize =
        header[16] == 0 && header[17] == 1 ? 65536 : std::uintmax_t(header[16]) << 8 | header[17];
    // Every copy a save makes is of an SQLite file: bytes without its header (zeros a crash
    // left in place of the data) are no copy of anyone's work.
    static constexpr char kMagic[] = "SQLite format 3";
    if (!headerRead || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return true;
    const bool cutShort =
        number(24) == number(92) && std::uintmax_t(info.st_size) < number(28) * pageSize;
    return cutShort && !CheckDatabase(path).damage.empty();
}

DatabaseCopyResult ReplaceDatabaseFile(const std::string& source, const std::string& named)
{
    // A link stays a link: the file it leads to is settled and replaced.
    return ReplaceDatabaseFileItself(source, FileBehindLinks(named));
}

DatabaseCopyResult ReplaceDatabaseFileItself(const std::string& source, const std::string& target)
{
    DatabaseCopyResult result;
    if (DatabaseInUse(target)) {
        result.error = EBUSY;
        return result;
    }
    // Before the new file is written: so what a cut-off replace leaves of it is newer than
    // the settled file, and offered as such (SweepLeftCopiesOf).
    result = Settle(target);
    if (result.error != 0)
        return result;
    result.needed = std::uintmax_t(MarkOf(source).size);
    if (OnlyOwnerMayReplace(target)) {
        result.error = ReplaceInPlace(source, target);
        return result;
    }
    result.error = CopyFileOnto(source, target, [&target] {
        // Another program that began to write the file meanwhile keeps it.
        return DatabaseInUse(target) || !UnsettledBeside(target).empty() ? EBUSY : 0;
    });
    return result;
}

int MoveDatabaseFile(const std::string& from, const std::string& to)
{
    if (const int error = RemoveSidecars(to))
        return error;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveDatabaseFiles(const std::string& path)
{
    if (const int error = RemoveFileIfPresent(path))
        return error;
    return RemoveSidecars(path);
}
