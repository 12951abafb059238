#include "store/SavesUnderWay.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "store/ErrorStream.h"
#include "store/FileCopy.h"
#include "store/Folders.h"

namespace {

std::string RecordPath()
{
    ErrorStream es;
    return JoinPath(strFunGetMainDirPath(es), kSavesUnderWayName);
}

// Each name is closed by a zero byte, which no path holds; a name cut off has none.
std::vector<std::string> Read()
{
    std::ifstream in(RecordPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> targets;
    for (std::size_t from = 0, end; (end = bytes.find('\0', from)) != std::string::npos;
         from = end + 1)
        if (const std::string name = bytes.substr(from, end - from);
            !name.empty() && std::find(targets.begin(), targets.end(), name) == targets.end())
            targets.push_back(name);
    return targets;
}

int Write(const std::vector<std::string>& targets)
{
    std::string bytes;
    for (const std::string& target : targets)
        bytes += target + '\0';
    return WriteFileWhole(RecordPath(), bytes);
}

}  // namespace

int RecordSaveStarting(const std::string& target)
{
    std::vector<std::string> targets = Read();
    if (std::find(targets.begin(), targets.end(), target) != targets.end())
        return 0;
    targets.push_back(target);
    return Write(targets);
}

int ForgetRecordedSave(const std::string& target)
{
    std::vector<std::string> targets = Read();
    const auto kept = std::remove(targets.begin(), targets.end(), target);
    if (kept == targets.end())
        return 0;
    targets.erase(kept, targets.end());
    return Write(targets);
}

std::vector<std::string> RecordedSaves()
{
    return Read();
}
