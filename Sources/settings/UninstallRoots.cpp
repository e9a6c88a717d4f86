/*
 * Builds the folder list for the scan from uninstall registry values. Each value's text is cut
 * down to a folder, which is then checked against drive roots, repeats and excluded system
 * folders. Program Files is added afterwards, and any folder nested inside another is dropped in
 * favour of the outer one. Every folder comparison ignores ASCII case.
 */
#include "settings/UninstallRoots.h"

#include <algorithm>

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "platform/ProgramRegistry.h"
#include "settings/DiscoveryText.h"

namespace {

bool Listed(const std::vector<std::string>& folders, const std::string& folder)
{
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& listed) { return SameTextAscii(listed, folder); });
}

bool InsideExcluded(const std::vector<std::string>& excluded, const std::string& folder)
{
    return std::any_of(excluded.begin(), excluded.end(),
                       [&](const std::string& exclusion) { return ContainsIgnoringCase(folder, exclusion); });
}

bool IsDriveRoot(const std::string& folder)
{
    // True for "C:\", since it equals its own drive plus a backslash.
    return SameTextAscii(folder, ExtractFileDrive(folder) + '\\');
}

}  // namespace

std::string FolderOfUninstallValue(const std::string& value)
{
    const size_t drive = value.find(":\\");
    if (drive == std::string::npos)
        return {};
    // Starts one character before ":\" to take in the drive letter; a ":\" at position 0 has no
    // letter in front of it.
    const size_t start = drive == 0 ? 0 : drive - 1;
    size_t end = value.size();
    for (const char* extension : {".dll", ".exe"}) {
        const size_t at = value.find(extension, start);
        if (at != std::string::npos)
            end = std::min(end, at + 4);
    }
    const std::string path = value.substr(start, end - start);
    const size_t lastDelimiter = path.rfind('\\');
    // A dot after the last backslash marks a file, so only its folder is kept, for example
    // "C:\Program Files\App\".
    if (path.find('.', lastDelimiter) != std::string::npos)
        return path.substr(0, lastDelimiter + 1);
    // No dot in the last component means the whole text is a folder: "C:\Apps\Tool" becomes
    // "C:\Apps\Tool\".
    return IncludeTrailingDelimiter(path, '\\');
}

std::vector<std::string> ExcludedFolders(const std::string& programFiles, const std::string& windows)
{
    const std::string windowsFolder = IncludeTrailingDelimiter(windows, '\\');
    // The fourth entry is Program Files' parent followed by "PROGRA~1\", which catches values
    // written with the short name.
    return {IncludeTrailingDelimiter(programFiles, '\\'), windowsFolder, windowsFolder + "system32\\",
            IncludeTrailingDelimiter(ExtractParentFolder(programFiles), '\\') + "PROGRA~1\\"};
}

void RemoveNestedRoots(std::vector<std::string>& roots)
{
    // After sorting, every folder inside another one follows that outer folder, so comparing with
    // the last kept root is enough.
    SortUniqueIgnoringCase(roots);
    std::vector<std::string> outer;
    for (const std::string& root : roots) {
        // For "C:\A\", "C:\A\B\", "C:\C\" this keeps "C:\A\" and "C:\C\".
        if (outer.empty() || !ContainsIgnoringCase(root, outer.back()))
            outer.push_back(root);
    }
    roots = std::move(outer);
}

std::vector<std::string> UninstallRoots(IProgramRegistry& registry, const std::string& programFiles,
                                        const std::string& windows)
{
    const std::vector<std::string> excluded = ExcludedFolders(programFiles, windows);
    std::vector<std::string> subKeys = registry.SubKeyNames(UninstallKey);
    // Sorted so the roots come out in the same order on every run.
    SortUniqueIgnoringCase(subKeys);
    std::vector<std::string> roots;
    for (const std::string& subKey : subKeys) {
        for (const std::string& value : registry.PlainStringValues(UninstallKey + subKey)) {
            const std::string folder = FolderOfUninstallValue(value);
            if (folder.empty() || IsDriveRoot(folder) || Listed(roots, folder) || InsideExcluded(excluded, folder))
                continue;
            roots.push_back(folder);
        }
    }
    // Added after the filter, which would otherwise exclude it as Program Files.
    roots.push_back(IncludeTrailingDelimiter(programFiles, '\\'));
    RemoveNestedRoots(roots);
    return roots;
}
