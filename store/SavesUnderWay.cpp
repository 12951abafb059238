/*
 * Reads, parses and rewrites the record of saves under way in the data folder. ReadSavesRecord
 * loads the file through ReadOwnFile, and Parse splits it into zero-closed fields, taking either
 * the headed form of time and target pairs or the earlier form of bare names. RecordSaveStarting
 * and ForgetRecordedSaves each read the record, change its list of saves and write it whole
 * through Write, and write nothing when the read failed. SavesRecordTrouble turns their error
 * codes into Polish words for a message.
 */
#include "store/SavesUnderWay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unordered_set>

#include "store/ErrorStream.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/Folders.h"

namespace {

// The record's form: this first name, then for each save its time (decimal seconds) and its
// absolute target, each closed by a zero byte, which no path holds. An earlier version
// wrote the targets alone, as given.
constexpr char kHeader[] = "vlm-zapisy-w-toku 2";

// Splits at each zero byte. Bytes after the last zero are no field and make `whole` false, so
// "a\0b" gives {"a"} and a record cut short is refused; empty input gives no names and counts as
// whole.
std::vector<std::string> ZeroClosedNames(const std::string& bytes, bool& whole)
{
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find('\0', from)) != std::string::npos; from = end + 1)
        names.push_back(bytes.substr(from, end - from));
    whole = from == bytes.size();
    return names;
}

// The program records names as Qt gives them, in UTF-8: other bytes are not its record.
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        // The number of continuation bytes comes from the lead byte's top bits: 110xxxxx gives 1,
        // 1110xxxx gives 2, 11110xxx gives 3. A stray continuation byte or any other lead gets
        // text.size(), which the next check always refuses.
        const std::size_t more = lead < 0x80         ? 0
                                 : (lead >> 5) == 6  ? 1
                                 : (lead >> 4) == 14 ? 2
                                 : (lead >> 3) == 30 ? 3
                                                     : text.size();
        if (i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += more + 1;
    }
    return true;
}

SavesRecord Parse(const std::string& bytes)
{
    SavesRecord record;
    bool whole = true;
    const std::vector<std::string> names = ZeroClosedNames(bytes, whole);
    // A record that does not end in a zero byte is refused before any field is looked at.
    if (!whole) {
        record.error = EILSEQ;
        return record;
    }
    // A record may hold thousands of entries (a damaged one): each is looked up, not compared
    // with every earlier one.
    std::unordered_set<std::string> seen;
    // Only the first entry for a target is kept; a later duplicate is dropped whatever its time.
    const auto addOnce = [&](std::vector<RecordedSave>& into, RecordedSave save) {
        if (seen.insert(save.target).second)
            into.push_back(std::move(save));
    };
    // A bad field throws away everything parsed so far, so a record is used whole or not at all.
    const auto unreadable = [&record] {
        record = {};
        record.error = EILSEQ;
        return record;
    };
    if (!names.empty() && names[0] == kHeader) {
        // The header plus pairs gives an odd count, so an even count leaves a time without its
        // target.
        if (names.size() % 2 == 0)
            return unreadable();
        for (std::size_t i = 1; i < names.size(); i += 2) {
            const std::string& when = names[i];
            const std::string& target = names[i + 1];
            std::int64_t seconds = 0;
            const auto [end, problem] =
                std::from_chars(when.data(), when.data() + when.size(), seconds);
            // The time must be only an integer that from_chars takes and that fits in int64, and
            // the target must be absolute UTF-8.
            if (problem != std::errc() || end != when.data() + when.size() ||
                !target.starts_with('/') || !IsUtf8(target))
                return unreadable();
            addOnce(record.saves, {target, seconds});
        }
        return record;
    }
    // Without the header, each field is a target as given: absolute ones join saves with time 0,
    // relative ones go once each to withoutFolder, and empty ones are skipped. An empty file also
    // ends here, as an empty record.
    std::unordered_set<std::string> seenWithoutFolder;
    for (const std::string& name : names) {
        if (!IsUtf8(name))
            return unreadable();
        if (name.empty())
            continue;
        if (name.starts_with('/'))
            addOnce(record.saves, {name, 0});
        else if (seenWithoutFolder.insert(name).second)
            record.withoutFolder.push_back(name);
    }
    return record;
}

// Names recorded without their folder are not written again: the start has told them.
int Write(const std::vector<RecordedSave>& saves)
{
    const std::string path = SavesRecordPath();
    if (path.empty())
        return ENOENT;
    // Every field, the header included, closes with a zero byte, which ZeroClosedNames needs to
    // count the record as whole.
    std::string bytes = std::string(kHeader) + '\0';
    for (const RecordedSave& save : saves)
        bytes += std::to_string(save.recordedAt) + '\0' + save.target + '\0';
    return WriteFileWhole(path, bytes);
}

}  // namespace

std::string SavesRecordPath()
{
    ErrorStream es;
    return JoinPath(strFunGetMainDirPath(es), kSavesUnderWayName);
}

SavesRecord ReadSavesRecord()
{
    const std::string path = SavesRecordPath();
    std::string bytes;
    if (path.empty())
        return {};
    if (const int error = ReadOwnFile(path, kSavesRecordLimit, bytes)) {
        SavesRecord record;
        // A missing record reads as empty and readable, so the first save starts a new one. Any
        // other failure goes back to the caller.
        record.error = error == ENOENT ? 0 : error;
        return record;
    }
    return Parse(bytes);
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path.starts_with('/'))
        return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // The result is not normalized: "a/../b" becomes the working folder followed by "/a/../b".
    // When absolute fails, the path is kept as given.
    return ec ? path : absolute.string();
}

int RecordSaveStarting(const std::string& target)
{
    SavesRecord record = ReadSavesRecord();
    if (record.error != 0)
        return record.error;
    const std::string absolute = AbsolutePath(target);
    // A target that is already recorded keeps its first time, and nothing is written.
    if (std::any_of(record.saves.begin(), record.saves.end(),
                    [&absolute](const RecordedSave& s) { return s.target == absolute; }))
        return 0;
    record.saves.push_back({absolute, std::int64_t(std::time(nullptr))});
    // Only `saves` is written, so any earlier-form names this read found leave the record here.
    return Write(record.saves);
}

int ForgetRecordedSaves(const std::vector<std::string>& targets)
{
    SavesRecord record = ReadSavesRecord();
    if (record.error != 0)
        return record.error;
    std::unordered_set<std::string> forgotten;
    for (const std::string& target : targets)
        forgotten.insert(AbsolutePath(target));
    const auto kept = std::remove_if(
        record.saves.begin(), record.saves.end(),
        [&forgotten](const RecordedSave& s) { return forgotten.contains(s.target); });
    // When remove_if found no target, a rewrite is still needed if earlier-form names remain,
    // since Write leaves them out.
    if (kept == record.saves.end() && record.withoutFolder.empty())
        return 0;
    record.saves.erase(kept, record.saves.end());
    return Write(record.saves);
}

std::string SavesRecordTrouble(int error)
{
    struct stat info {};
    // What lies at the record's path comes first, looked at without following a link: a folder,
    // pipe, device or socket is named whatever the error code is.
    if (::lstat(SavesRecordPath().c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return "w jego miejscu leży folder";
        if (S_ISFIFO(info.st_mode))
            return "w jego miejscu leży potok (FIFO)";
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return "w jego miejscu leży plik urządzenia";
        if (S_ISSOCK(info.st_mode))
            return "w jego miejscu leży gniazdo";
    }
    switch (error) {
    case EACCES:
    case EPERM:
        return "brak uprawnień do tego pliku lub do folderu danych";
    case EROFS:
        return "folder danych leży na dysku tylko do odczytu";
    case EFBIG:
        // The 1 MB in these words is kSavesRecordLimit, 1 << 20 bytes.
        return "plik jest większy niż 1 MB, a żaden zapis programu nie bywa tak duży";
    case EILSEQ:
        return "zawartość pliku jest uszkodzona lub nie pochodzi z tego programu";
    case EISDIR:
        return "w jego miejscu leży folder";
    case EINVAL:
        return "w jego miejscu leży coś, co nie jest zwykłym plikiem";
    case ELOOP:
        return "jego nazwa prowadzi przez zapętlone dowiązania symboliczne";
    default: {
        const std::string words = ErrorWords(error);
        // Codes without words of their own fall back to ErrorWords, then to the bare number.
        return words.empty() ? "błąd systemu nr " + std::to_string(error) : words;
    }
    }
}
