#include "platform/FolderLister_win.h"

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
