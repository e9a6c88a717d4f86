#pragma once
// Program discovery as the add wizard runs it: a Fast or Complete scan and then the programs
// running now, added to the wizard's scan results. Everything runs on the calling (user-interface)
// thread; the stop check keeps the window's messages going.
#include <string>
#include <utility>
#include <vector>

#include "core/ApplicationErrorMessage.h"
#include "core/ErrorLog.h"
#include "core/ProgramIdentity.h"

class IFolderLister;
class IProgramRegistry;
class IProgramShell;
class IRunningProcesses;
class IScanProgress;
class ISystemActions;
class TMonitoredList;
class TScanStop;

// The item indexes of the wizard's "Choose Scan Type:" combo.
enum class TScanType { Fast = 0, Complete = 1 };

// The system as discovery sees it.
struct TDiscoverySystem {
    IProgramShell& Shell;
    IFolderLister& Folders;
    IProgramRegistry& Registry;
    IRunningProcesses& Processes;
    ISystemActions& System;
};

class TProgramDiscovery {
public:
    explicit TProgramDiscovery(const TDiscoverySystem& system, TLogSink logSink = WriteLogLine,
                               std::string ownExePath = OwnExecutablePath())
        : FSystem(system), FLogSink(std::move(logSink)), FOwnExePath(std::move(ownExePath))
    {
    }
    // Clears the stop request, starts the gauge creeping, runs the scan and adds what it found to
    // scanResults (one item per path, ignoring case), then the programs running under the current
    // user. Keldrami itself and the programs in the Windows folder (the system's own, its
    // services among them) are never offered. A stop request or the end of the program ends the
    // scan quietly with what was found; a failure to read the Program Files folder is raised.
    void Run(TScanType type, TMonitoredList& scanResults, IScanProgress& progress, TScanStop& stop);

private:
    // Adds the candidates that may be offered.
    void AddOffered(std::vector<std::string> candidates, TMonitoredList& scanResults);

    TDiscoverySystem FSystem;
    TLogSink FLogSink;
    std::string FOwnExePath;
};
