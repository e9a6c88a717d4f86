#include "platform/FolderLister_win.h"

#include <windows.h>

#include <cwchar>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

struct TFindCloser {
    static bool Valid(HANDLE search) { return search != nullptr && search != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE search) { FindClose(search); }
};

bool IsDotEntry(const wchar_t* name)
{
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

}  // namespace

bool TWin32FolderLister::VolumeReady(const std::string& root)
{
    return FFileSystem.VolumeReady(root);
}

bool TWin32FolderLister::FolderExists(const std::string& folder)
{
    return FFileSystem.DirectoryExists(folder);
}

std::vector<TFolderEntry> TWin32FolderLister::List(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    WIN32_FIND_DATAW found;
    // The short names are never used: leaving them out spares the file system a lookup per entry.
    TScopedHandle<HANDLE, TFindCloser> search(FindFirstFileExW(Widen(folder + "*").c_str(), FindExInfoBasic, &found,
                                                               FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search)
        return entries;
    do {
        if (!IsDotEntry(found.cFileName))
            entries.push_back({Narrow(found.cFileName), found.dwFileAttributes});
    } while (FindNextFileW(search.Get(), &found));
    return entries;
}
