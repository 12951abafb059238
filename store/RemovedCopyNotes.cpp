#include "store/RemovedCopyNotes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "store/Descriptor.h"
#include "store/LeftCopyQuestions.h"
#include "store/Logins.h"

namespace {

// The note's first field: what it is, and its form. The first form ended with the removing
// login's name as text, which anyone can write: such a note is read, its text never shown.
constexpr char kNoteMark[] = "vlm-usunieta-kopia 2";
constexpr char kFirstFormMark[] = "vlm-usunieta-kopia 1";
// Four names and a number at most: a longer file under a note's name is no note.
constexpr std::size_t kNoteLimit = 4 * 4096 + 64;

// The note about the copy at `copy`: beside it, named after it.
std::string NotePath(const std::string& copy)
{
    const std::string name = FileNameOf(copy);
    return FolderOf(copy) + "/" + kRemovedCopyNotePrefix +
           (name.starts_with('.') ? name.substr(1) : name);
}

// What a note holds, each field closed by a zero byte: the mark, the copy owner's user
// number and the copy's and the file's names (both in the note's folder). Who removed the
// copy is the note file's owner, which the system sets: no text in the note names him.
struct Note {
    uid_t owner = 0;
    std::string copy, file;
};

std::string NoteBytes(const Note& note)
{
    std::string bytes;
    for (const std::string& field :
         {std::string(kNoteMark), std::to_string(note.owner), note.copy, note.file})
        bytes += field + '\0';
    return bytes;
}

bool ParseNote(const std::string& bytes, Note& note)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            return false;
        fields.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const bool form = (fields.size() == 4 && fields[0] == kNoteMark) ||
                      (fields.size() == 5 && fields[0] == kFirstFormMark);
    if (!form || fields[1].empty() || fields[1].size() > 10 ||
        fields[1].find_first_not_of("0123456789") != std::string::npos)
        return false;
    for (std::size_t i = 2; i < fields.size(); ++i)
        if (fields[i].empty() || fields[i].find('/') != std::string::npos)
            return false;
    const unsigned long long owner = std::stoull(fields[1]);
    if (owner != static_cast<uid_t>(owner))
        return false;
    note = {static_cast<uid_t>(owner), fields[2], fields[3]};
    return true;
}

// The note at `path`, read whole and never through a link, and its file's state: its owner
// removed the copy, at its modification time.
bool ReadNote(const std::string& path, Note& note, struct stat& written)
{
    Descriptor in(-1);
    std::string bytes;
    return OpenRegularFile(path, in, O_NOFOLLOW) == 0 && ::fstat(in.get(), &written) == 0 &&
           ReadOpenFile(in.get(), kNoteLimit, bytes) == 0 && ParseNote(bytes, note);
}

// Writes the note readable by everyone whatever the remover's umask: the copy's owner must
// read it, and it holds only names. A note left under the same name by a copy gone long ago
// makes way. 0 or the error code; nothing is left on failure.
int WriteNote(const std::string& path, const std::string& bytes)
{
    Descriptor out(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    struct stat old {};
    if (out.get() < 0 && errno == EEXIST && ::lstat(path.c_str(), &old) == 0 &&
        S_ISREG(old.st_mode) && ::unlink(path.c_str()) == 0)
        out.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (out.get() < 0)
        return errno;
    int error = ::fchmod(out.get(), 0644) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(out.get(), bytes.data(), bytes.size());
    if (error == 0 && ::fsync(out.get()) != 0)
        error = errno;
    if (::close(out.release()) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

}  // namespace

int RemoveAskedCopy(const std::string& file, const LeftCopy& copy)
{
    const bool another = copy.owner != ::geteuid();
    const std::string note = NotePath(copy.path);
    // A note that cannot be written does not keep the copy the user chose to remove.
    const bool noted =
        another &&
        WriteNote(note, NoteBytes({copy.owner, FileNameOf(copy.path), FileNameOf(file)})) == 0;
    const int error = RemoveLeftCopy(copy.path);
    if (noted && error != 0)
        ::unlink(note.c_str());
    if (!another && error == 0)
        RemoveNoteAbout(copy.path);
    return error;
}

void RemoveNoteAbout(const std::string& copy)
{
    const std::string note = NotePath(copy);
    struct stat info {};
    if (::lstat(note.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        RemoveFileIfPresent(note);
}

void TellCopiesRemovedByOthers(const std::string& file, std::int64_t recordedAt,
                               LeftCopyQuestions& questions)
{
    const std::string folder = FolderOf(file);
    std::vector<std::string> notes;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).starts_with(kRemovedCopyNotePrefix))
                notes.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
    }
    for (const std::string& path : notes) {
        Note note;
        struct stat written {};
        if (!ReadNote(path, note, written) || note.owner != ::geteuid() ||
            note.file != FileNameOf(file) || !IsTemporaryNameOf(note.copy, file))
            continue;
        // Written before the save was recorded: about a copy of an earlier save, which the
        // user has dealt with since.
        if (recordedAt != 0 && written.st_mtim.tv_sec < recordedAt) {
            RemoveFileIfPresent(path);
            continue;
        }
        const std::string copy = folder + "/" + note.copy;
        // Still there: its removal was cut off, and the copy is asked about as ever.
        struct stat left {};
        if (::lstat(copy.c_str(), &left) == 0 || errno != ENOENT)
            continue;
        questions.tellRemovedByAnother(file, copy, LoginNameOf(written.st_uid));
        RemoveFileIfPresent(path);
    }
}
