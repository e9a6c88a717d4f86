#include "app/DataFiles.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "core/Errors.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "storage/DatabaseCheck.h"

namespace {

// This instance's hold on the lock file.
std::unique_ptr<IOpenFile>& Lock()
{
    static std::unique_ptr<IOpenFile> lock;
    return lock;
}

IFileSystem& Fs()
{
    return ProgramFileSystem();
}

enum class TDataFileState { Usable, Missing, Damaged };

struct TDataFile {
    const char* name;
    std::vector<std::string> tables;
};

const TDataFile SettingsFile{SettingsDatabase, {"settings", "reminders", "applications_list", "websites_list"}};
const TDataFile ActivityFile{ActivityDatabase, {"applications", "applications_list", "websites_list"}};

TDataFileState StateOf(const TDataFile& file)
{
    const std::string path = ProgramPaths().DataFolder + file.name;
    if (!DriveReadyFileExists(path))
        return TDataFileState::Missing;
    // A locked or unreadable file is left alone: it may well be sound.
    return CheckDatabase(path, file.tables) == TDatabaseCondition::Damaged ? TDataFileState::Damaged
                                                                            : TDataFileState::Usable;
}

// "settings.damaged-2026-12-13-0510.sqlite", with a count added when that name is taken.
std::string KeptName(const std::string& path)
{
    const TDateParts now = DecodeDateTime(ProgramNow());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d-%02d-%02d-%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute);
    const std::string stem = ExtractFilePath(path) + ExtractBaseName(path) + stamp;
    const std::string extension = path.substr(path.find_last_of('.'));
    std::string kept = stem + extension;
    for (int count = 2; DriveReadyFileExists(kept); ++count)
        kept = stem + "-" + std::to_string(count) + extension;
    return kept;
}

std::string TemplateOf(const TDataFile& file)
{
    return ProgramPaths().ProgramFolder + file.name;
}

// Puts the template in place of a missing or damaged data file.
void Restore(const TDataFile& file, TDataFileState state, TDataFilesReport& report)
{
    const TProgramPaths& p = ProgramPaths();
    const std::string target = p.DataFolder + file.name;
    if (state == TDataFileState::Usable || !DriveReadyFileExists(TemplateOf(file)))
        return;
    if (!Fs().ForceDirectories(p.DataFolder))
        throw EOSError::FromLastError(Fs().LastErrorCode(), Fs().LastErrorText());
    if (state == TDataFileState::Damaged) {
        // The check has already played back or dropped any journal beside the file, so the
        // template cannot inherit one. A damaged file that cannot be kept is never overwritten.
        const std::string kept = KeptName(target);
        if (!Fs().Rename(target, kept))
            return;
        report.KeptAside.push_back({target, kept});
    }
    Fs().Copy(TemplateOf(file), target);
}

}  // namespace

bool AcquireSingleInstance()
{
    const std::string& lockFile = ProgramPaths().LockFile;
    Fs().ForceDirectories(ExtractFilePath(lockFile));
    if (!DriveReadyFileExists(lockFile) && !Fs().CreateEmptyFile(lockFile))
        throw Exception("Unable to create \"" + lockFile + "\" file\r\nError: " + Fs().LastErrorText());
    Lock() = Fs().OpenExclusive(lockFile);
    return Lock() != nullptr;
}

void ReleaseSingleInstance()
{
    if (!Lock())
        return;
    Lock().reset();
    Fs().Delete(ProgramPaths().LockFile);
}

TDataFilesReport PrepareDatabaseFiles()
{
    TDataFilesReport report;
    const TDataFileState settings = StateOf(SettingsFile);
    TDataFileState activity = StateOf(ActivityFile);
    // An activity database left without its settings database is replaced with the template too.
    if (settings == TDataFileState::Missing && activity == TDataFileState::Usable)
        activity = TDataFileState::Missing;
    for (const auto& [file, state] : {std::pair{&SettingsFile, settings}, std::pair{&ActivityFile, activity}})
        if (state != TDataFileState::Usable && !DriveReadyFileExists(TemplateOf(*file)))
            report.MissingTemplates.push_back(TemplateOf(*file));
    // Without the settings template nothing is copied; the activity template waits for it.
    if (settings == TDataFileState::Missing && !DriveReadyFileExists(TemplateOf(SettingsFile)))
        return report;
    Restore(SettingsFile, settings, report);
    Restore(ActivityFile, activity, report);
    return report;
}

void FinishDataFiles()
{
    // Nothing to do when start-up ended before the paths were known.
    if (!ProgramPaths().FlagFile.empty() && DriveReadyFileExists(ProgramPaths().FlagFile))
        Fs().Delete(ProgramPaths().FlagFile);
    CloseLocalStateFile();
}
