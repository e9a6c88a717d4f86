#pragma once
// The program folder, the per-user data folder and the fixed files in it, set once at start-up:
// the databases, the local state file, the lock and flag files. The composition root hands them
// on; besides it only the program's one settings store reads them.
#include <string>

#include "platform/FileSystem.h"
#include "platform/ProgramFiles.h"

class TIniFile;

struct TProgramPaths {
    std::string ProgramFolder;   // with a trailing delimiter
    std::string ExeBaseName;
    std::string SkinsFolder;     // with a trailing delimiter
    std::string DataFolder;      // with a trailing delimiter
    std::string LockFile;
    std::string FlagFile;
    std::string LocalStateFileName;
};

// Computes the process-wide paths from the running executable and the user's application-data
// folder, creates the data folder, and makes fileSystem the one every function below uses.
void InitializeProgramPaths(IFileSystem& fileSystem, const std::string& exePath, const std::string& appDataFolder);
const TProgramPaths& ProgramPaths();
// The file system given at initialisation.
IFileSystem& ProgramFileSystem();

inline constexpr char SettingsDatabase[] = "settings.sqlite";
inline constexpr char ActivityDatabase[] = "actmondb.sqlite";
std::string SettingsDatabaseFileName();
std::string ActivityDatabaseFileName();
// The shared local state file, created on first use.
TIniFile& LocalStateFile();
// Frees the shared local state file; the next use opens it again.
void CloseLocalStateFile();

// Existence tests that first ask whether the path's drive is ready: an unready drive (an empty
// card reader, a disconnected share) counts as missing and raises nothing.
bool DriveReadyFileExists(const std::string& path);
bool DriveReadyDirectoryExists(const std::string& path);

// "uninstall.flag" in the program folder: an installer that upgrades or removes the program asks
// the running one to end.
bool UninstallFlagExists();

// The files the windows are given, from the paths above.
TProgramFiles ProgramFiles();
