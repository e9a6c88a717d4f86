#pragma once
// The Fast scan: the programs that the Start menu's shortcuts point to.
#include <string>
#include <vector>

class IFolderLister;
class IProgramShell;

// Whether a shortcut's target is offered: an ".exe" (any case) whose file name, in any case, has
// neither "unins" nor "setup", outside the installer's cache.
bool IsOfferedShortcutTarget(const std::string& target);

class TFastScan {
public:
    TFastScan(IProgramShell& shell, IFolderLister& folders) : FShell(shell), FFolders(folders) {}
    // Appends "target=shortcut name" for every offered shortcut under every user's and then the
    // user's Start-menu programs. Runs to its end: it has no stop check.
    void Run(std::vector<std::string>& candidates);

private:
    void CollectFiles(const std::string& folder, std::vector<std::string>& files);

    IProgramShell& FShell;
    IFolderLister& FFolders;
};
