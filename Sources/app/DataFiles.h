#pragma once
// The program folder, the per-user data folder and the fixed files in it: the single-instance
// lock, the first-run copy of the template databases and the local state file.
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class TIniFile;

struct TProgramPaths {
    std::string ProgramFolder;   // with a trailing delimiter
    std::string ExeBaseName;
    std::string DataFolder;      // with a trailing delimiter
    std::string LockFile;
    std::string FlagFile;
    std::string LocalStateFileName;
};

// Computes the process-wide paths from the running executable and the user's application-data
// folder, creates the data folder, and makes fileSystem the one every function below uses.
void InitializeProgramPaths(IFileSystem& fileSystem, const std::string& exePath, const std::string& appDataFolder);
const TProgramPaths& ProgramPaths();

std::string SettingsDatabaseFileName();
std::string ActivityDatabaseFileName();
// The shared local state file, created on first use.
TIniFile& LocalStateFile();

// Existence tests that first ask whether the path's drive is ready: an unready drive (an empty
// card reader, a disconnected share) counts as missing and raises nothing.
bool DriveReadyFileExists(const std::string& path);
bool DriveReadyDirectoryExists(const std::string& path);

// True when this instance now holds the lock file open exclusively.
bool AcquireSingleInstance();
void ReleaseSingleInstance();
struct TKeptDataFile {
    std::string Original;
    std::string Kept;
};

// What start-up has to tell the user about the data files.
struct TDataFilesReport {
    // Damaged data files, moved aside under a name that says so and replaced with their template.
    std::vector<TKeptDataFile> KeptAside;
    // Templates that a data file needs and the program folder lacks.
    std::vector<std::string> MissingTemplates;
};

// Puts the template databases in place of data files that are missing or damaged: both when the
// settings database is missing, one alone when only it is missing or damaged. A damaged file is
// kept aside; a locked one is left as it is.
TDataFilesReport PrepareDatabaseFiles();
// End of the program: removes the flag file and frees the shared local state file.
void FinishDataFiles();
