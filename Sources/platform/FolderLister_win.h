#pragma once
#include "platform/FileSystem_win.h"
#include "platform/FolderLister.h"

// Folder listings through FindFirstFileExW.
class TWin32FolderLister : public IFolderLister {
public:
    bool FolderReady(const std::string& folder) override;
    std::vector<TFolderEntry> List(const std::string& folder, const std::string& pattern) override;

private:
    TWin32FileSystem FFileSystem;
};
