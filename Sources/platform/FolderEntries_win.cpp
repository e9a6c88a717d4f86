#include "platform/FolderEntries.h"

#include <windows.h>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

std::vector<TFolderEntry> FolderEntries(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    const bool delimited = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    const std::string prefix = folder.empty() || delimited ? folder : folder + '\\';
    WIN32_FIND_DATAW found{};
    // The short names are never used: leaving them out spares the file system a lookup per entry.
    const TScopedFind search(FindFirstFileExW(Widen(prefix + "*").c_str(), FindExInfoBasic,
                                                                     &found, FindExSearchNameMatch, nullptr,
                                                                     FIND_FIRST_EX_LARGE_FETCH));
    if (!search)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        entries.push_back({Narrow(name), found.dwFileAttributes});
    } while (FindNextFileW(search.Get(), &found));
    return entries;
}
