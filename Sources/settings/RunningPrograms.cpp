/*
 * Gathers the executables of processes owned by the current user and pairs each path with its
 * caption. A failure while listing processes is logged, not raised, and the paths found before it
 * are kept.
 */
#include "settings/RunningPrograms.h"

#include <exception>

#include "core/AsciiText.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"
#include "platform/RunningProcesses.h"
#include "settings/DiscoveryText.h"
#include "settings/ProgramCaption.h"

namespace {

void LogFailure(const TLogSink& logSink, const Exception& error)
{
    logSink(DiagnosticLine(error, OpProcessesExeNamesGet));
}

}  // namespace

std::vector<std::string> ProcessesExeNamesGet(IRunningProcesses& processes, IProgramShell& shell,
                                              const std::string& userName, const TLogSink& logSink)
{
    std::vector<std::string> paths;
    try {
        // Both the path and the owner must be known. An empty user name therefore matches no
        // process.
        processes.ForEach([&](const TRunningProcess& process) {
            if (!process.ExecutablePath.empty() && !process.OwnerName.empty() &&
                SameTextAscii(process.OwnerName, userName))
                paths.push_back(process.ExecutablePath);
        });
    } catch (const Exception& error) {
        // Only enumeration failures are caught; caption lookups below run outside the try.
        LogFailure(logSink, error);
    } catch (const std::exception& error) {
        LogFailure(logSink, Exception(error.what()));
    }
    // Several running copies of one program give a single candidate, and the sort fixes the order
    // in which they are offered.
    SortUniqueIgnoringCase(paths);
    std::vector<std::string> candidates;
    candidates.reserve(paths.size());
    for (const std::string& path : paths)
        candidates.push_back(path + "=" + ProgramCaption(shell, path));
    return candidates;
}
