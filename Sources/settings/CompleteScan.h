#pragma once
// The Complete scan: every executable in the installed programs' folders and in Program Files.
#include <map>
#include <string>
#include <vector>

#include "settings/VisitedFolders.h"

class IFolderLister;
class IProgramRegistry;
class IProgramShell;
class IScanProgress;
class ISystemActions;
class TScanStop;

class TCompleteScan {
public:
    TCompleteScan(IProgramShell& shell, IFolderLister& folders, IProgramRegistry& registry, ISystemActions& system)
        : FShell(shell), FFolders(folders), FRegistry(registry), FSystem(system)
    {
    }
    // The roots from the uninstall information and Program Files; raises when Program Files
    // cannot be read.
    std::vector<std::string> Roots();
    // Counts the roots' folders, then walks them: appends "path=caption" for each ".exe" file
    // whose lower-case name has neither "setup" nor "inst", and moves the gauge at every folder.
    // Only entries whose attributes are exactly "directory" are walked, and only folders on
    // drives that answer a volume query (asked once per drive and scan), each folder once however
    // many links lead to it, at most MaxDiscoveryDepth folders below a root. The walk goes by what
    // the count listed.
    // Checks the stop request before every folder and every program's caption, and raises
    // EScanStopped there; what was found stays appended.
    void Walk(const std::vector<std::string>& roots, std::vector<std::string>& candidates, IScanProgress& progress,
              TScanStop& stop);
    void Run(std::vector<std::string>& candidates, IScanProgress& progress, TScanStop& stop)
    {
        Walk(Roots(), candidates, progress, stop);
    }

private:
    // What the walk takes from one folder: its programs' paths and its subfolders.
    struct TFolderContents {
        std::vector<std::string> Programs;
        std::vector<std::string> Subfolders;
    };
    struct TWalkState {
        std::vector<std::string>& Candidates;
        IScanProgress& Progress;
        TScanStop& Stop;
        long long Total = 0;
        long long Visited = 0;
        // Each drive's answer to the volume query, asked once per scan.
        std::map<std::string, bool> DriveReady;
        // The count's listings, kept for the walk so that each folder is listed once a scan.
        std::map<std::string, TFolderContents> Counted;
        TVisitedFolders Seen;
    };
    // Whether the folder exists on a drive that answers a volume query.
    bool FolderReady(const std::string& folder, TWalkState& state);
    TFolderContents Contents(const std::string& folder);
    long long Count(const std::string& folder, int depth, TWalkState& state);
    void WalkFolder(const std::string& folder, TWalkState& state);

    IProgramShell& FShell;
    IFolderLister& FFolders;
    IProgramRegistry& FRegistry;
    ISystemActions& FSystem;
};
