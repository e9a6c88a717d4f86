#include "platform/ProgramPaths.h"

#include <memory>

#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/PathText.h"
#include "platform/SystemFileContents.h"

namespace {

const char* const ProductFolder = "Keldrami";

struct TProgramPathsState {
    IFileSystem* fileSystem = nullptr;
    TProgramPaths paths;
    std::unique_ptr<TIniFile> localState;
};

TProgramPathsState& State()
{
    static TProgramPathsState state;
    return state;
}

bool DriveReady(const std::string& path)
{
    return ProgramFileSystem().VolumeReady(ExtractFileDrive(path) + PathDelim);
}

}  // namespace

void InitializeProgramPaths(IFileSystem& fileSystem, const std::string& exePath, const std::string& appDataFolder)
{
    TProgramPathsState& state = State();
    state.fileSystem = &fileSystem;
    state.localState.reset();
    TProgramPaths& p = state.paths;
    p.ProgramFolder = ExtractFilePath(exePath);
    p.ExeBaseName = ExtractBaseName(exePath);
    p.SkinsFolder = p.ProgramFolder + "Skins" + PathDelim;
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

IFileSystem& ProgramFileSystem()
{
    Require(State().fileSystem != nullptr, "ZadoviZeroZirizudovarDefs", "program paths initialised");
    return *State().fileSystem;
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
    TProgramPathsState& state = State();
    if (!state.localState)
        state.localState = std::make_unique<TIniFile>(state.paths.LocalStateFileName, SystemFileContents());
    return *state.localState;
}

void CloseLocalStateFile()
{
    State().localState.reset();
}

bool UninstallFlagExists()
{
    return DriveReadyFileExists(ProgramPaths().ProgramFolder + "uninstall.flag");
}

TProgramFiles ProgramFiles()
{
    return {LocalStateFile(), ActivityDatabaseFileName(), UninstallFlagExists, State().paths.SkinsFolder};
}

bool DriveReadyFileExists(const std::string& path)
{
    return DriveReady(path) && ProgramFileSystem().FileExists(path);
}

bool DriveReadyDirectoryExists(const std::string& path)
{
    return DriveReady(path) && ProgramFileSystem().DirectoryExists(path);
}
