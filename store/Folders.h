#pragma once
// The data folder ($XDG_DATA_HOME or ~/.local/share, then "Tovrix-Vlm", then the login
// name with the Polish letters folded), the program folder (the executable's folder),
// the store's file names and the small file operations. Paths are UTF-8, joined with "/".
#include <string>
#include "store/ErrorStream.h"

// Empty text = no override. Tests point both folders at temporary folders.
void SetDataFolderOverride(std::string folder);
void SetProgramFolderOverride(std::string folder);

inline constexpr const char* kWorkingCopyName = "data_tmp.sqtmp";
// A file being opened is copied under this name and takes the working copy's only when whole.
inline constexpr const char* kArrivingCopyName = "data_tmp.sqtmp.nowa";
// An import writes its students under this name and it takes the working copy's only when
// the whole import succeeded.
inline constexpr const char* kImportCopyName = "data_import.sqtmp";
// A calibration import copies the chosen file under this name, checks it there and takes it
// from there; an export takes the calibration as SQLite reads it under the other name.
inline constexpr const char* kCalibrationImportName = "kalibracja_import.sqtmp";
inline constexpr const char* kCalibrationExportName = "kalibracja_eksport.sqtmp";
// The temporaries of the program's own that a killed command leaves whole: the start removes
// them with their side files.
inline constexpr const char* kDataFolderTemporaries[] = {kCalibrationImportName,
                                                         kCalibrationExportName};
// The certificates files whose save has begun and not yet ended, one name after another,
// each closed by a zero byte: the copy of a save a killed program cut off is found by it.
inline constexpr const char* kSavesUnderWayName = "zapisy_w_toku.lst";
inline constexpr const char* kLogFileName = "logs.sqdb";
inline constexpr const char* kTemplatesFileName = "szablony.sqset";
inline constexpr const char* kSettingsFileName = "ustawienia.sqset";
inline constexpr const char* kCalibrationFileName = "vlm_kalibracja.sqset";
inline constexpr const char* kRequiredFilesListName = "pliki_kat.sqset";
// The files the program itself keeps in the data folder: what a copy into one of them left,
// cut off, the start removes. A certificates file the user keeps there is none of them.
inline constexpr const char* kDataFolderOwnFiles[] = {
    kWorkingCopyName,       kArrivingCopyName,   kImportCopyName, kCalibrationImportName,
    kCalibrationExportName, kSavesUnderWayName,  kLogFileName,    kTemplatesFileName,
    kSettingsFileName,      kCalibrationFileName};

// "Ćma Żółta" -> "Cma Zolta": the eighteen Polish letters become plain ones.
std::string FoldPolishLetters(std::string text);
// folder + "/" + name; an empty folder gives the empty text.
std::string JoinPath(const std::string& folder, const std::string& name);
bool FileExists(const std::string& path);

// The data folder, created when missing (both levels); the empty text on failure.
std::string strFunGetMainDirPath(ErrorStream& es);
// Creates one folder level when missing; true when it exists afterwards.
bool CreateDataFolder(ErrorStream& es, const std::string& path);
std::string DataTmpPath(ErrorStream& es);
std::string ArrivingCopyPath(ErrorStream& es);
std::string SettingsFilePath(ErrorStream& es, bool programFolder);
std::string CalibrationFilePath(ErrorStream& es, bool programFolder);
// Creates the templates file as an empty database when it is missing.
std::string TemplatesFilePath(ErrorStream& es);
std::string ProgramFolderPath(ErrorStream& es);
// Deletes the working copy, a copy an open cut off left arriving, and any journal or
// write-ahead log SQLite left beside either; one that cannot be deleted is emptied. False
// when one could be neither.
bool bFunDeleteTmpFile(ErrorStream& es);
// Whole-file copy. Replacing goes through ReplaceDatabaseFile (store/DatabaseCopy.h): a
// journal or log beside the target is settled first, so what SQLite reads afterwards is the
// copy. With `failIfExists` an existing target is left alone (EEXIST); beside a missing one,
// what a removed file left is removed first. The message's code is the system's error code.
bool bFunCopyFile(ErrorStream& es, const std::string& source, const std::string& target,
                  bool failIfExists);
// Gives the owner write permission back; false (no message, errno set) when the file is
// missing, or its mode cannot be changed and this user may not write it. Only the owner may
// change a mode: a file of another login that this one may write (a shared group's) is fine.
// `followLink` false: a link at the path's last name is not followed, and what lies there that
// is no file is left as it is (a save replaces it, never writes it).
bool ClearFileAttributes(ErrorStream& es, const std::string& path, bool followLink = true);
// Replaces every occurrence of `from` in `text` by `to`.
void ReplaceAll(ErrorStream& es, std::string& text, const std::string& from, const std::string& to);
