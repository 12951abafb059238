#pragma once
// The saves of users' files under way at this moment, recorded in the data folder
// (kSavesUnderWayName) before a save writes anything and forgotten after its rename. A
// save a killed program cut off stays recorded, so its copy is found by the target's name
// even when no file of that name exists yet (the first save of a set). The record is
// rewritten whole each time (WriteFileWhole): a kill leaves the old record or the new one.
//
// The record is the program's own file, yet anything may lie under its name: it is read
// without ever waiting (a pipe, a device), only when it is a regular file of at most
// kSavesRecordLimit bytes in the record's form. What cannot be read so is never rewritten:
// a save that cannot record itself does not go on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t kSavesRecordLimit = 1 << 20;

struct RecordedSave {
    std::string target;  // absolute
    // When it was recorded, in seconds since the epoch; 0 in a record of an earlier version.
    std::int64_t recordedAt = 0;
};

struct SavesRecord {
    // Why the record cannot be read: 0, or EISDIR (a folder), EINVAL (a pipe, a device, a
    // socket), EFBIG (longer than kSavesRecordLimit), EILSEQ (not in the record's form) or
    // the system error code of the open or the read. A record that is not there is empty.
    int error = 0;
    // The recorded saves, each target once, in the order recorded.
    std::vector<RecordedSave> saves;
    // Names an earlier version recorded as given, relative to a working folder now unknown.
    std::vector<std::string> withoutFolder;
};

std::string SavesRecordPath();
SavesRecord ReadSavesRecord();

// `path` made absolute against the working folder (nothing else changed).
std::string AbsolutePath(const std::string& path);

// Adds `target`, made absolute, to the record: 0, the record's read error (nothing is
// written over a record that cannot be read) or the system error code of the write.
int RecordSaveStarting(const std::string& target);
// Takes the `targets` (made absolute) out of the record in one rewrite, every other entry
// kept, and the names recorded without their folder with them (the start has told those):
// 0 or the error. Nothing is written when none of them is there.
int ForgetRecordedSaves(const std::vector<std::string>& targets);

// What keeps the record from being read or written, in Polish, for a message naming the
// record: "w jego miejscu leży folder", "na dysku brakuje miejsca", ...
std::string SavesRecordTrouble(int error);
