#include "settings/CompleteScan.h"

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "platform/FolderLister.h"
#include "platform/ProgramRegistry.h"
#include "platform/ProgramShell.h"
#include "platform/SystemActions.h"
#include "settings/DiscoveryText.h"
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
    TWalkState state{candidates, progress, stop, 0, 0, {}, {}, TVisitedFolders(FFolders)};
    for (const std::string& root : roots) {
        if (state.Seen.FirstVisit(root))
            state.Total += Count(root, 0, state);
    }
    for (const std::string& root : roots)
        WalkFolder(root, state);
}

bool TCompleteScan::FolderReady(const std::string& folder, TWalkState& state)
{
    const std::string root = ExtractFileDrive(folder) + '\\';
    // A volume query costs as much as several folder listings; within one scan the drive's answer
    // stands.
    auto known = state.DriveReady.find(root);
    if (known == state.DriveReady.end())
        known = state.DriveReady.emplace(root, FFolders.VolumeReady(root)).first;
    return known->second && FFolders.FolderExists(folder);
}

TCompleteScan::TFolderContents TCompleteScan::Contents(const std::string& folder)
{
    TFolderContents contents;
    for (const TFolderEntry& entry : FFolders.List(folder)) {
        if (entry.Attributes == FileAttributeDirectory)
            contents.Subfolders.push_back(folder + entry.Name + '\\');
        // A folder named like a program is not one.
        else if (!(entry.Attributes & FileAttributeDirectory) && EndsWithIgnoringCase(entry.Name, ".exe") &&
                 !IsInstaller(entry.Name))
            contents.Programs.push_back(folder + entry.Name);
    }
    return contents;
}

long long TCompleteScan::Count(const std::string& folder, int depth, TWalkState& state)
{
    long long count = 0;
    if (!FolderReady(folder, state))
        return count;
    // Only the subfolders met for the first time stay in the listing that the walk goes by.
    TFolderContents& contents = state.Counted[folder] = Contents(folder);
    std::vector<std::string> subfolders;
    subfolders.swap(contents.Subfolders);
    if (depth >= MaxDiscoveryDepth)
        return count;
    for (const std::string& subfolder : subfolders) {
        state.Stop.Check();
        if (!state.Seen.FirstVisit(subfolder))
            continue;
        contents.Subfolders.push_back(subfolder);
        count += 1 + Count(subfolder, depth + 1, state);
    }
    return count;
}

void TCompleteScan::WalkFolder(const std::string& folder, TWalkState& state)
{
    if (!FolderReady(folder, state))
        return;
    // The count listed every folder that the walk may enter, and only those.
    auto counted = state.Counted.extract(folder);
    if (!counted)
        return;
    const TFolderContents contents = std::move(counted.mapped());
    // Reading a caption opens the file: thousands of programs in one folder take seconds.
    for (const std::string& program : contents.Programs) {
        state.Stop.Check();
        state.Candidates.push_back(program + "=" + ProgramCaption(FShell, program));
    }
    for (const std::string& subfolder : contents.Subfolders) {
        state.Progress.SetPosition(WalkPosition(++state.Visited, state.Total));
        state.Stop.Check();
        WalkFolder(subfolder, state);
    }
}
