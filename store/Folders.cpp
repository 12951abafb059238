#include "store/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "store/CppSQLite3.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorWords.h"
#include "store/FileCopy.h"
#include "store/Log.h"
#include "store/ReplaceRefusal.h"

namespace fs = std::filesystem;

namespace {

// The update download asks for the data folder from its own thread.
std::mutex overrideMutex;
std::string dataFolderOverride;
std::string programFolderOverride;

std::string Override(const std::string& value)
{
    std::lock_guard lock(overrideMutex);
    return value;
}

std::string LoginName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return "user";
}

// The folder above "Tovrix-Vlm": $XDG_DATA_HOME, else ~/.local/share; empty when unknown.
std::string DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::string(pw->pw_dir) + "/.local/share";
    return {};
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

void SetDataFolderOverride(std::string folder)
{
    std::lock_guard lock(overrideMutex);
    dataFolderOverride = std::move(folder);
}

void SetProgramFolderOverride(std::string folder)
{
    std::lock_guard lock(overrideMutex);
    programFolderOverride = std::move(folder);
}

std::string FoldPolishLetters(std::string text)
{
    static const char* const kLetters[][2] = {
        {"Ą", "A"}, {"ą", "a"}, {"Ć", "C"}, {"ć", "c"}, {"Ę", "E"}, {"ę", "e"},
        {"Ł", "L"}, {"ł", "l"}, {"Ń", "N"}, {"ń", "n"}, {"Ó", "O"}, {"ó", "o"},
        {"Ś", "S"}, {"ś", "s"}, {"Ź", "Z"}, {"ź", "z"}, {"Ż", "Z"}, {"ż", "z"},
    };
    ErrorStream unused;
    for (const auto& [letter, plain] : kLetters)
        ReplaceAll(unused, text, letter, plain);
    return text;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? std::string() : folder + "/" + name;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool CreateDataFolder(ErrorStream& es, const std::string& path)
{
    if (IsFolder(path))
        return true;
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    const int code = errno;
    es.clear();
    es << "Błąd podczas tworzenia katalogu:\n" << path << "\nKod błędu: " << ErrorCodeText(code);
    LogWrite(es, "strFunGetMainDirPath()");
    return false;
}

std::string strFunGetMainDirPath(ErrorStream& es)
{
    if (std::string folder = Override(dataFolderOverride); !folder.empty())
        return CreateDataFolder(es, folder) ? folder : std::string();

    const std::string home = DataHome();
    std::error_code ec;
    if (home.empty() || (fs::create_directories(home, ec), !IsFolder(home))) {
        es.clear();
        es << "Błąd uzyskania ścieżki głównego katalagu.\n"
           << "Kod błędu: " << ErrorCodeText(ec ? ec.value() : ENOENT);
        LogWrite(es, "strFunGetMainDirPath()");
        return {};
    }
    std::string path = home + "/Tovrix-Vlm";
    if (!CreateDataFolder(es, path))
        return {};
    path = JoinPath(path, FoldPolishLetters(LoginName()));
    if (!CreateDataFolder(es, path))
        return {};
    return path;
}

std::string DataTmpPath(ErrorStream& es)
{
    return JoinPath(strFunGetMainDirPath(es), kWorkingCopyName);
}

std::string ArrivingCopyPath(ErrorStream& es)
{
    return JoinPath(strFunGetMainDirPath(es), kArrivingCopyName);
}

std::string SettingsFilePath(ErrorStream& es, bool programFolder)
{
    return JoinPath(programFolder ? ProgramFolderPath(es) : strFunGetMainDirPath(es),
                    kSettingsFileName);
}

std::string CalibrationFilePath(ErrorStream& es, bool programFolder)
{
    return JoinPath(programFolder ? ProgramFolderPath(es) : strFunGetMainDirPath(es),
                    kCalibrationFileName);
}

std::string TemplatesFilePath(ErrorStream& es)
{
    const std::string path = JoinPath(strFunGetMainDirPath(es), kTemplatesFileName);
    if (!path.empty() && !FileExists(path)) {
        CppSQLite3DB db;
        db.Open(path, CppSQLite3DB::OpenMode::Create);
        db.Close();
    }
    return path;
}

std::string ProgramFolderPath(ErrorStream&)
{
    if (std::string folder = Override(programFolderOverride); !folder.empty())
        return folder;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool bFunDeleteTmpFile(ErrorStream& es)
{
    // A save cut off leaves SQLite's journal (or write-ahead log) beside the working copy.
    // Left there, it would be played back into the next file copied in under the same name,
    // so it goes with the copy, after it. An open or an import cut off leaves its copy.
    const std::string folder = strFunGetMainDirPath(es);
    for (const std::string& path :
         {DataTmpPath(es), ArrivingCopyPath(es), JoinPath(folder, kImportCopyName)}) {
        if (path.empty())
            return true;
        for (const std::string& file : {path, path + "-journal", path + "-wal", path + "-shm"}) {
            const int code = RemoveFileIfPresent(file);
            // A folder that lets no file be removed may still let one be emptied: an empty
            // working copy is a set without students, an empty journal or log is none, so no
            // later command takes up the set that is gone.
            if (code == 0 || ::truncate(file.c_str(), 0) == 0)
                continue;
            es.clear();
            es << "Błąd podczas próby kasowania pliku\n"
               << file << "\nKod błędu: " << ErrorCodeText(code);
            LogWrite(es, "bFunDeleteTmpFile()");
            return false;
        }
    }
    return true;
}

namespace {

// A journal or log that a removed file left under the name belongs to no file any more:
// SQLite would play it into the copy at its first read, so it goes before the copy is made.
int CopyInPlaceOfRemovedFile(const std::string& source, const std::string& target)
{
    for (const char* suffix : kDatabaseSidecars)
        if (const int code = RemoveFileIfPresent(target + suffix))
            return code;
    return CopyFileIfAbsent(source, target);
}

}  // namespace

bool bFunCopyFile(ErrorStream& es, const std::string& source, const std::string& target,
                  bool failIfExists)
{
    DatabaseCopyResult copy;
    if (!FileExists(target))
        copy.error = CopyInPlaceOfRemovedFile(source, target);
    else if (failIfExists)
        copy.error = EEXIST;
    else
        copy = ReplaceDatabaseFile(source, target);
    if (copy.error == 0)
        return true;
    es.clear();
    es << "Błąd podczas kopiowania pliku.\n\nZ: " << source << "\ndo: " << target
       << "\n\n Kod błędu: " << ErrorCodeText(copy.error);
    if (const std::string why = ReplaceRefusalText(copy, target); !why.empty())
        es << "\n\n" << why;
    LogWrite(es, "bFunCopyFile()");
    return false;
}

bool ClearFileAttributes(ErrorStream&, const std::string& path, bool followLink)
{
    const int nofollow = followLink ? 0 : AT_SYMLINK_NOFOLLOW;
    struct stat st {};
    if (fstatat(AT_FDCWD, path.c_str(), &st, nofollow) != 0)
        return false;
    if (!followLink && !S_ISREG(st.st_mode))
        return true;
    if (fchmodat(AT_FDCWD, path.c_str(), st.st_mode | S_IWUSR, nofollow) == 0)
        return true;
    const int refusal = errno;
    if (refusal == EPERM && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | nofollow) == 0)
        return true;
    errno = refusal;
    return false;
}

void ReplaceAll(ErrorStream&, std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}
