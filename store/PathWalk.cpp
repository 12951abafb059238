#include "store/PathWalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "store/Descriptor.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

// The names of `path`, the last one first (the next to walk at the back).
std::vector<std::string> NamesLastFirst(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start && path.compare(start, end - start, ".") != 0)
            names.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        end = slash;
    }
    return names;
}

// Where the folder open at `fd` lies now, as the system names it.
std::string FolderNow(int fd)
{
    char now[PATH_MAX] = {};
    const std::string self = kKeptFolderWayPrefix + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), now, sizeof now - 1);
    return length > 0 ? std::string(now, std::size_t(length)) : std::string();
}

class Walk {
public:
    explicit Walk(const std::string& path)
        : folder_(::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }

    // Goes through the folders `names` name (the next at the back), links followed; false
    // where one is missing, no folder, or the links go round.
    bool throughFolders(std::vector<std::string> names)
    {
        while (!names.empty() && folder_.get() >= 0) {
            const std::string name = names.back();
            names.pop_back();
            Descriptor next(::openat(folder_.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            struct stat info {};
            if (next.get() < 0 || ::fstat(next.get(), &info) != 0)
                return false;
            if (S_ISDIR(info.st_mode)) {
                folder_.reset(next.release());
                continue;
            }
            if (!S_ISLNK(info.st_mode) || ++links_ > kMostLinks)
                return false;
            const std::string target = readLink(next.get(), name, info.st_uid);
            if (target.empty())
                return false;
            if (target.starts_with('/'))
                folder_.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            for (std::string& inLink : NamesLastFirst(target))
                names.push_back(std::move(inLink));
        }
        return folder_.get() >= 0;
    }

    // What lies at `name` in the folder reached, a link there followed to the file it leads
    // to, into `walked`.
    void toFile(const std::string& name, WalkedPath& walked)
    {
        const std::string folderPath = FolderNow(folder_.get());
        walked.name = name;
        walked.folder = KeptFolder::Adopt(folder_.release(), folderPath);
        std::string last = name;
        Descriptor at(::openat(walked.folder.fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        walked.taken = at.get() >= 0 && ::fstat(at.get(), &info) == 0;
        walked.link = walked.taken && S_ISLNK(info.st_mode);
        if (!walked.link)
            return;
        // The link's chain, walked from the link's folder; it leads to nothing when any link
        // or folder on the way is missing, and the name is then its own.
        folder_.reset(::dup(walked.folder.fd()));
        while (S_ISLNK(info.st_mode)) {
            if (++links_ > kMostLinks)
                return;
            const std::string target = readLink(at.get(), last, info.st_uid);
            std::vector<std::string> names = NamesLastFirst(target);
            if (target.empty() || names.empty())
                return;
            last = names.front();
            names.erase(names.begin());
            if (target.starts_with('/'))
                folder_.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!throughFolders(std::move(names)))
                return;
            at.reset(::openat(folder_.get(), last.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (at.get() < 0 || ::fstat(at.get(), &info) != 0)
                return;
        }
        const std::string behindPath = FolderNow(folder_.get());
        walked.folder = KeptFolder::Adopt(folder_.release(), behindPath);
        walked.name = last;
    }

    std::optional<ForeignLink> foreign;

private:
    // What the link open at `fd`, named `name` in the folder reached, holds; the first link
    // another login owns is kept.
    std::string readLink(int fd, const std::string& name, uid_t owner)
    {
        char target[PATH_MAX] = {};
        const ssize_t length = ::readlinkat(fd, "", target, sizeof target - 1);
        if (length <= 0)
            return {};
        std::string held(target, std::size_t(length));
        if (!foreign && owner != ::geteuid() && owner != 0) {
            const std::string where = FolderNow(folder_.get());
            foreign = ForeignLink{where + "/" + name,
                                  held.starts_with('/') ? held : where + "/" + held, owner};
        }
        return held;
    }

    Descriptor folder_;
    int links_ = 0;
};

}  // namespace

WalkedPath WalkPath(const std::string& path)
{
    WalkedPath walked;
    std::vector<std::string> names = NamesLastFirst(path);
    if (names.empty())
        return walked;
    const std::string name = names.front();
    names.erase(names.begin());
    Walk walk(path);
    walked.name = name;
    if (walk.throughFolders(std::move(names)))
        walk.toFile(name, walked);
    walked.foreign = walk.foreign;
    return walked;
}
