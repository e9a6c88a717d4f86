#include "settings/CompleteScan.h"

#include "core/AsciiText.h"
#include "platform/FolderLister.h"
#include "platform/ProgramRegistry.h"
#include "platform/ProgramShell.h"
#include "platform/SystemActions.h"
#include "settings/ProgramCaption.h"
#include "settings/ScanControl.h"
#include "settings/UninstallRoots.h"

namespace {

bool IsInstaller(const std::string& name)
{
    const std::string lower = LowerCaseAscii(name);
    return lower.find("setup") != std::string::npos || lower.find("inst") != std::string::npos;
}

}  // namespace

std::vector<std::string> TCompleteScan::Roots()
{
    const std::string programFiles = FRegistry.ProgramFilesFolder(FSystem.ComputerName());
    return UninstallRoots(FRegistry, programFiles, FShell.SpecialFolder(CsidlWindows));
}

void TCompleteScan::Walk(const std::vector<std::string>& roots, std::vector<std::string>& candidates,
                         IScanProgress& progress, TScanStop& stop)
{
    TWalkState state{candidates, progress, stop};
    for (const std::string& root : roots)
        state.Total += Count(root, stop);
    for (const std::string& root : roots)
        WalkFolder(root, state);
}

std::vector<std::string> TCompleteScan::Subfolders(const std::string& folder)
{
    std::vector<std::string> subfolders;
    for (const TFolderEntry& entry : FFolders.List(folder, "*")) {
        if (entry.Attributes == FileAttributeDirectory)
            subfolders.push_back(folder + entry.Name + '\\');
    }
    return subfolders;
}

long long TCompleteScan::Count(const std::string& folder, TScanStop& stop)
{
    long long count = 0;
    if (!FFolders.FolderReady(folder))
        return count;
    for (const std::string& subfolder : Subfolders(folder)) {
        stop.Check();
        count += 1 + Count(subfolder, stop);
    }
    return count;
}

void TCompleteScan::WalkFolder(const std::string& folder, TWalkState& state)
{
    if (!FFolders.FolderReady(folder))
        return;
    for (const TFolderEntry& entry : FFolders.List(folder, "*.exe")) {
        // A folder named like a program is not one.
        if (entry.Attributes & FileAttributeDirectory || IsInstaller(entry.Name))
            continue;
        const std::string path = folder + entry.Name;
        state.Candidates.push_back(path + "=" + ProgramCaption(FShell, path));
    }
    for (const std::string& subfolder : Subfolders(folder)) {
        state.Progress.SetPosition(WalkPosition(++state.Visited, state.Total));
        state.Stop.Check();
        WalkFolder(subfolder, state);
    }
}
