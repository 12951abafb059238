#include "store/LeftCopyQuestions.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "store/DatabaseCopy.h"
#include "store/RemovedCopyNotes.h"
#include "store/SaveHold.h"
#include "store/SavesUnderWay.h"

namespace {

constexpr const char* kKeptMark = " (kopia z przerwanego zapisu ";

// The file's folder, and its name split into stem and suffix (".sqvlm", or nothing).
struct NameParts {
    std::string folder, stem, suffix;
};

NameParts PartsOf(const std::string& file)
{
    const std::string absolute = AbsolutePath(file);
    const std::string folder = FolderOf(absolute);
    const std::string name = FileNameOf(absolute);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size())
        return {folder, name.substr(0, dot), {}};
    return {folder, name.substr(0, dot), name.substr(dot)};
}

bool FolderReadable(const std::string& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), R_OK | X_OK) == 0;
}

std::string FileOf(const std::string& target)
{
    return AbsolutePath(FileBehindLinks(target));
}

// What one reading of a folder tells of the copies in it, shared by the recorded saves there.
struct FolderSeen {
    explicit FolderSeen(const std::string& folder)
        : readable(FolderReadable(folder))
    {
        DIR* dir = readable ? ::opendir(folder.c_str()) : nullptr;
        if (dir == nullptr)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            temporaries.add(entry->d_name);
            const std::string name = entry->d_name;
            hasNotes = hasNotes || name.starts_with(kRemovedCopyNotePrefix);
            for (std::size_t mark = name.find(kKeptMark); mark != std::string::npos;
                 mark = name.find(kKeptMark, mark + 1))
                keptStems.insert(name.substr(0, mark));
        }
        ::closedir(dir);
    }

    // Whether copies may have been kept beside `file` under a visible name (KeptCopiesOf).
    bool mayKeepCopiesOf(const std::string& file) const
    {
        return keptStems.contains(PartsOf(file).stem);
    }

    bool readable;
    FolderTemporaries temporaries;
    // The stems of the files that have copies kept under a visible name there.
    std::unordered_set<std::string> keptStems;
    // Whether notes of copies removed by another login lie there (TellCopiesRemovedByOthers).
    bool hasNotes = false;
};

}  // namespace

std::string KeptCopyName(const std::string& file, const std::string& copy)
{
    struct stat info {};
    ::stat(copy.c_str(), &info);
    const std::time_t modified = info.st_mtim.tv_sec;
    std::tm local{};
    ::localtime_r(&modified, &local);
    char when[32] = {};
    std::strftime(when, sizeof when, "%Y-%m-%d %H.%M.%S", &local);
    const NameParts parts = PartsOf(file);
    const std::string stem = parts.folder + "/" + parts.stem + kKeptMark + when;
    std::string name = stem + ")" + parts.suffix;
    for (int number = 2; ::lstat(name.c_str(), &info) == 0; ++number)
        name = stem + ", " + std::to_string(number) + ")" + parts.suffix;
    return name;
}

std::vector<std::string> KeptCopiesOf(const std::string& file, std::int64_t since)
{
    const NameParts parts = PartsOf(file);
    const std::string start = parts.stem + kKeptMark, end = ")" + parts.suffix;
    std::vector<std::string> kept;
    DIR* dir = ::opendir(parts.folder.c_str());
    if (dir == nullptr)
        return kept;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= start.size() + end.size() || !name.starts_with(start) ||
            !name.ends_with(end))
            continue;
        const std::string path = parts.folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtim.tv_sec >= since)
            kept.push_back(path);
    }
    ::closedir(dir);
    std::sort(kept.begin(), kept.end());
    return kept;
}

namespace {

// `file` is the path of every file call; the questions read `shownFolder` in its place.
void AskAbout(const std::string& file, const std::string& shownFolder, LeftCopiesAsked which,
              LeftCopyQuestions& questions)
{
    const auto shown = [&shownFolder](const std::string& path) {
        return shownFolder + "/" + FileNameOf(path);
    };
    std::vector<LeftCopy> whole;
    std::vector<std::string> incomplete;
    for (LeftCopy& left : SweepLeftCopiesOf(file)) {
        if (IsCutOffCopy(left.path)) {
            incomplete.push_back(left.path);
        } else {
            left.targetCutOff = IsCutOffCopy(file);
            whole.push_back(std::move(left));
        }
    }
    // Anyone who may write the folder can put files named like copies there: told once.
    if (!incomplete.empty()) {
        std::sort(incomplete.begin(), incomplete.end());
        std::vector<std::string> named;
        for (const std::string& copy : incomplete)
            named.push_back(shown(copy));
        questions.tellIncomplete(shown(file), named);
        for (const std::string& copy : incomplete)
            RemoveLeftCopy(copy);
    }
    for (const LeftCopy& left : whole) {
        if (which == LeftCopiesAsked::NewerThanFile && !left.newer)
            continue;
        const std::string kept = KeptCopyName(file, left.path);
        LeftCopy named = left;
        named.path = shown(left.path);
        if (questions.removeWholeCopy(shown(file), named, shown(kept)))
            RemoveAskedCopy(file, left);
        else if (const int error = KeepLeftCopy(left.path, kept); error == 0)
            RemoveNoteAbout(left.path);
        else if (error != ENOENT)
            questions.tellNotKept(shown(left.path), shown(kept), error);
    }
}

}  // namespace

void AskAboutLeftCopies(const std::string& named, LeftCopiesAsked which,
                        LeftCopyQuestions& questions)
{
    // A save through a link writes, and leaves its copy, beside the file the link leads to.
    const std::string file = FileOf(named);
    AskAbout(file, FolderOf(file), which, questions);
}

void AskAboutLeftCopiesIn(const SaveTarget& target, LeftCopiesAsked which,
                          LeftCopyQuestions& questions)
{
    AskAbout(target.way(), FolderOf(AbsolutePath(target.file)), which, questions);
}

int OfferCopiesOfRecordedSaves(LeftCopyQuestions& questions)
{
    const SavesRecord record = ReadSavesRecord();
    if (record.error != 0)
        return record.error;
    if (!record.withoutFolder.empty())
        questions.tellRecordedWithoutFolder(record.withoutFolder);
    // A damaged record may name thousands of saves in one folder: each folder is read once,
    // and read again only after a question, which lets the world change meanwhile.
    std::unordered_map<std::string, FolderSeen> seen;
    std::vector<std::string> settled;
    for (const RecordedSave& save : record.saves) {
        const std::string file = FileOf(save.target);
        const std::string folder = FolderOf(file);
        const FolderSeen& there = seen.try_emplace(folder, folder).first->second;
        // A folder that cannot be read now (a share not mounted) may hold the copy still.
        if (!there.readable)
            continue;
        RemoveLeftSaveHolds(KeptFolder::Open(folder), file);
        if (there.temporaries.anyOf(file) && !LeftCopiesOf(file).empty()) {
            AskAboutLeftCopies(file, LeftCopiesAsked::All, questions);
            seen.clear();
            if (LeftCopiesOf(file).empty())
                settled.push_back(save.target);
            continue;
        }
        // Read before a message clears what was seen, `there` with it.
        const bool mayKeepCopies = there.mayKeepCopiesOf(file);
        const bool hasNotes = there.hasNotes;
        if (mayKeepCopies) {
            if (const std::vector<std::string> kept = KeptCopiesOf(file, save.recordedAt);
                !kept.empty()) {
                questions.tellKeptByAnother(file, kept);
                seen.clear();
            }
        }
        if (hasNotes) {
            TellCopiesRemovedByOthers(file, save.recordedAt, questions);
            seen.clear();
        }
        settled.push_back(save.target);
    }
    // Forgotten at once, in one rewrite: were the program killed before it, the next start
    // would ask again about what is left.
    if (!settled.empty() || !record.withoutFolder.empty())
        ForgetRecordedSaves(settled);
    return 0;
}
