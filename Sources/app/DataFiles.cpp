#include "app/DataFiles.h"

#include <memory>

#include "app/Errors.h"
#include "app/IniFile.h"
#include "app/PathText.h"

namespace {

const char* const ProductFolder = "Keldrami";
const char* const SettingsDatabase = "settings.sqlite";
const char* const ActivityDatabase = "actmondb.sqlite";

struct TDataFilesState {
    IFileSystem* fileSystem = nullptr;
    TProgramPaths paths;
    std::unique_ptr<IOpenFile> lock;
    std::unique_ptr<TIniFile> localState;
};

TDataFilesState& State()
{
    static TDataFilesState state;
    return state;
}

IFileSystem& Fs()
{
    Require(State().fileSystem != nullptr, "ZadoviZeroZirizudovarDefs", "program paths initialised");
    return *State().fileSystem;
}

bool DriveReady(const std::string& path)
{
    return Fs().VolumeReady(ExtractFileDrive(path) + PathDelim);
}

}  // namespace

void InitializeProgramPaths(IFileSystem& fileSystem, const std::string& exePath, const std::string& appDataFolder)
{
    TDataFilesState& state = State();
    state.fileSystem = &fileSystem;
    state.lock.reset();
    state.localState.reset();
    TProgramPaths& p = state.paths;
    p.ProgramFolder = ExtractFilePath(exePath);
    p.ExeBaseName = ExtractBaseName(exePath);
    p.DataFolder = IncludeTrailingDelimiter(IncludeTrailingDelimiter(appDataFolder, PathDelim) + ProductFolder, PathDelim);
    fileSystem.ForceDirectories(p.DataFolder);
    p.LockFile = p.DataFolder + "Keldrami.lock";
    p.FlagFile = p.DataFolder + "Keldrami.flag";
    p.LocalStateFileName = p.DataFolder + p.ExeBaseName + ".ini";
}

const TProgramPaths& ProgramPaths()
{
    return State().paths;
}

std::string SettingsDatabaseFileName()
{
    return State().paths.DataFolder + SettingsDatabase;
}

std::string ActivityDatabaseFileName()
{
    return State().paths.DataFolder + ActivityDatabase;
}

TIniFile& LocalStateFile()
{
    TDataFilesState& state = State();
    if (!state.localState)
        state.localState = std::make_unique<TIniFile>(state.paths.LocalStateFileName);
    return *state.localState;
}

bool DriveReadyFileExists(const std::string& path)
{
    return DriveReady(path) && Fs().FileExists(path);
}

bool DriveReadyDirectoryExists(const std::string& path)
{
    return DriveReady(path) && Fs().DirectoryExists(path);
}

bool AcquireSingleInstance()
{
    TDataFilesState& state = State();
    const std::string& lockFile = state.paths.LockFile;
    Fs().ForceDirectories(ExtractFilePath(lockFile));
    if (!DriveReadyFileExists(lockFile) && !Fs().CreateEmptyFile(lockFile))
        throw Exception("Unable to create \"" + lockFile + "\" file\r\nError: " + Fs().LastErrorText());
    state.lock = Fs().OpenExclusive(lockFile);
    return state.lock != nullptr;
}

void ReleaseSingleInstance()
{
    TDataFilesState& state = State();
    if (!state.lock)
        return;
    state.lock.reset();
    Fs().Delete(state.paths.LockFile);
}

void PrepareDatabaseFiles()
{
    const TProgramPaths& p = ProgramPaths();
    const std::string templateSettings = p.ProgramFolder + SettingsDatabase;
    if (DriveReadyFileExists(SettingsDatabaseFileName()) || !DriveReadyFileExists(templateSettings))
        return;
    if (!Fs().ForceDirectories(p.DataFolder))
        throw EOSError::FromLastError(Fs().LastErrorCode(), Fs().LastErrorText());
    // An activity database left without its settings database is replaced with the template too.
    Fs().Copy(templateSettings, SettingsDatabaseFileName());
    Fs().Copy(p.ProgramFolder + ActivityDatabase, ActivityDatabaseFileName());
}

void FinishDataFiles()
{
    TDataFilesState& state = State();
    if (state.fileSystem && DriveReadyFileExists(state.paths.FlagFile))
        state.fileSystem->Delete(state.paths.FlagFile);
    state.localState.reset();
}
