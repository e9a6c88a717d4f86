#include "platform/FolderLister_win.h"

#include <cstdint>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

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
    return FolderEntries(folder);
}

std::string TWin32FolderLister::Identity(const std::string& folder)
{
    // No access asked for: the attributes only, past any link, whoever holds the folder open.
    // A drive's root keeps its delimiter; any other folder opens without it.
    std::string path = folder;
    if (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    const TScopedKernelHandle handle(CreateFileW(Widen(path).c_str(), 0,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle || !GetFileInformationByHandle(handle.Get(), &information))
        return "";
    const std::uint64_t index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return std::to_string(information.dwVolumeSerialNumber) + ":" + std::to_string(index);
}
