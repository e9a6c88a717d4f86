/*
 * Lists the all-users and then the current user's Start-menu program folders recursively, skipping
 * links and folders already seen. It sorts the gathered file paths, resolves each ".lnk" shortcut
 * and keeps the targets that pass IsOfferedShortcutTarget. One TVisitedFolders spans both roots,
 * so a folder reached from both is listed once.
 */
#include "settings/FastScan.h"

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "platform/AdvertisedShortcut.h"
#include "platform/FolderLister.h"
#include "platform/ProgramShell.h"
#include "settings/DiscoveryText.h"
#include "settings/ScanControl.h"
#include "settings/VisitedFolders.h"

namespace {

std::string FileName(const std::string& path)
{
    // With no backslash, npos + 1 wraps to 0 and the whole path is the name.
    return path.substr(path.find_last_of('\\') + 1);
}

}  // namespace

bool IsOfferedShortcutTarget(const std::string& target)
{
    // Only the file name is lowered for the "unins" and "setup" tests. The installer-cache mark is
    // searched in the whole target exactly as written.
    const std::string name = LowerCaseAscii(FileName(target));
    return EndsWithIgnoringCase(target, ".exe") && name.find("unins") == std::string::npos &&
           name.find("setup") == std::string::npos && target.find(InstallerCacheMark) == std::string::npos;
}

void TFastScan::Run(std::vector<std::string>& candidates)
{
    std::vector<std::string> files;
    // Shared by both roots and the whole recursion, so a folder is never listed twice in one scan.
    TVisitedFolders visited(FFolders);
    for (const int csidl : {CsidlCommonPrograms, CsidlPrograms}) {
        const std::string folder = FShell.SpecialFolder(csidl);
        if (!folder.empty() && visited.FirstVisit(folder))
            CollectFiles(IncludeTrailingDelimiter(folder, '\\'), 0, visited, files);
    }
    // Sorting and dropping case-only duplicates before any shortcut is read means each shortcut is
    // resolved once, in a stable order.
    SortUniqueIgnoringCase(files);
    for (const std::string& file : files) {
        if (!EndsWithIgnoringCase(file, ".lnk"))
            continue;
        FStop.Check();
        // Resolving a shortcut is the costly step, so the stop request is checked just before it.
        const std::string target = FShell.ShortcutTarget(file);
        if (IsOfferedShortcutTarget(target))
            candidates.push_back(target + "=" + ExtractBaseName(file));
    }
}

void TFastScan::CollectFiles(const std::string& folder, int depth, TVisitedFolders& visited,
                             std::vector<std::string>& files)
{
    for (const TFolderEntry& entry : FFolders.List(folder)) {
        FStop.Check();
        const std::string path = folder + entry.Name;
        // Anything that is not a directory is collected, whatever its extension; the filter for
        // ".lnk" comes later in Run.
        if (!(entry.Attributes & FileAttributeDirectory))
            files.push_back(path);
        // A junction or link may lead back up: the Start menu's own folders are never links.
        else if (!(entry.Attributes & FileAttributeReparsePoint) && depth < MaxDiscoveryDepth &&
                 visited.FirstVisit(path))
            CollectFiles(path + '\\', depth + 1, visited, files);
    }
}
