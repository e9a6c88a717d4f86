/*
 * Runs the chosen scan, keeps what was gathered when the scan is stopped, and then adds the
 * programs the current user is running. Candidates are "path=caption" texts. AddOffered drops
 * Keldrami's own executable and anything in the Windows folder before AddApplications merges the
 * rest into the results.
 */
#include "settings/ProgramDiscovery.h"

#include <string>
#include <vector>

#include <algorithm>

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ProgramShell.h"
#include "platform/SystemActions.h"
#include "settings/CompleteScan.h"
#include "settings/DiscoveryText.h"
#include "settings/FastScan.h"
#include "settings/RunningPrograms.h"
#include "settings/ScanControl.h"

namespace {

std::string CandidatePath(const std::string& candidate)
{
    // "C:\a.exe=Tool" gives "C:\a.exe". Without '=', find returns npos and the whole text is the
    // path.
    return candidate.substr(0, candidate.find('='));
}

bool InFolderIgnoringCase(const std::string& path, const std::string& folder)
{
    // The path must be longer than the folder, so the folder itself does not count. With
    // "C:\Windows\", the path "C:\Windows\notepad.exe" matches on its first 11 characters.
    return !folder.empty() && path.size() > folder.size() && SameTextAscii(path.substr(0, folder.size()), folder);
}

}  // namespace

void TProgramDiscovery::Run(TScanType type, TMonitoredList& scanResults, IScanProgress& progress, TScanStop& stop)
{
    // A stop left over from an earlier scan would otherwise end this one at its first check.
    stop.Clear();
    progress.StartCreeping();
    std::vector<std::string> candidates;
    try {
        if (type == TScanType::Complete)
            TCompleteScan(FSystem.Shell, FSystem.Folders, FSystem.Registry, FSystem.System).Run(candidates, progress, stop);
        else
            TFastScan(FSystem.Shell, FSystem.Folders, stop).Run(candidates);
    } catch (const EScanStopped&) {
        // The user's stop (or the program's end) keeps what was found.
    }
    // Runs after the catch as well, so a stopped scan still adds what it found, followed by the
    // running programs.
    AddOffered(std::move(candidates), scanResults);
    AddOffered(ProcessesExeNamesGet(FSystem.Processes, FSystem.Shell, FSystem.System.CurrentUserName(), FLogSink),
               scanResults);
}

void TProgramDiscovery::AddOffered(std::vector<std::string> candidates, TMonitoredList& scanResults)
{
    // Keldrami is refused at the merge anyway, and limiting the system's own programs (services,
    // the shell's helpers) would only close parts of Windows.
    const std::string windowsFolder = IncludeTrailingDelimiter(FSystem.Shell.SpecialFolder(CsidlWindows), '\\');
    // A candidate is removed when its path equals the own executable's path or lies inside the
    // Windows folder, both ignoring case. The own-path test is skipped when that path is empty.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const std::string& candidate) {
                                        const std::string path = CandidatePath(candidate);
                                        return (!FOwnExePath.empty() && SameTextAscii(path, FOwnExePath)) ||
                                               InFolderIgnoringCase(path, windowsFolder);
                                    }),
                     candidates.end());
    AddApplications(candidates, &scanResults);
}
