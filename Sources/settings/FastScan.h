#pragma once
// The Fast scan: the programs that the Start menu's shortcuts point to.
#include <string>
#include <vector>

class IFolderLister;
class IProgramShell;
class TScanStop;
class TVisitedFolders;

// Whether a shortcut's target is offered: an ".exe" (any case) whose file name, in any case, has
// neither "unins" nor "setup", outside the installer's cache.
bool IsOfferedShortcutTarget(const std::string& target);

class TFastScan {
public:
    TFastScan(IProgramShell& shell, IFolderLister& folders, TScanStop& stop)
        : FShell(shell), FFolders(folders), FStop(stop)
    {
    }
    // Appends "target=shortcut name" for every offered shortcut under every user's and then the
    // user's Start-menu programs. Links to folders are not followed, no folder is listed twice,
    // and the walk goes at most MaxDiscoveryDepth folders down. Checks the stop request at every entry it lists and every
    // shortcut it reads, and raises EScanStopped there; what was found stays appended.
    void Run(std::vector<std::string>& candidates);

private:
    void CollectFiles(const std::string& folder, int depth, TVisitedFolders& visited, std::vector<std::string>& files);

    IProgramShell& FShell;
    IFolderLister& FFolders;
    TScanStop& FStop;
};
