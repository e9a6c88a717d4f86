#include "settings/ProgramDiscovery.h"

#include <string>
#include <vector>

#include "monitor/MonitoredObjects.h"
#include "platform/SystemActions.h"
#include "settings/CompleteScan.h"
#include "settings/FastScan.h"
#include "settings/RunningPrograms.h"
#include "settings/ScanControl.h"

void TProgramDiscovery::Run(TScanType type, TMonitoredList& scanResults, IScanProgress& progress, TScanStop& stop)
{
    stop.Clear();
    progress.StartCreeping();
    std::vector<std::string> candidates;
    try {
        if (type == TScanType::Complete)
            TCompleteScan(FSystem.Shell, FSystem.Folders, FSystem.Registry, FSystem.System).Run(candidates, progress, stop);
        else
            TFastScan(FSystem.Shell, FSystem.Folders).Run(candidates);
    } catch (const EScanStopped&) {
        // The user's stop (or the program's end) keeps what was found.
    }
    AddApplications(candidates, &scanResults);
    AddApplications(ProcessesExeNamesGet(FSystem.Processes, FSystem.Shell, FSystem.System.CurrentUserName(), FLogSink),
                    &scanResults);
}
