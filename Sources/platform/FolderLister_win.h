#pragma once
#include "platform/FileSystem_win.h"
#include "platform/FolderLister.h"

// Folder listings through FindFirstFileExW.
class TWin32FolderLister : public IFolderLister {
public:
    bool VolumeReady(const std::string& root) override;
    bool FolderExists(const std::string& folder) override;
    std::vector<TFolderEntry> List(const std::string& folder) override;
    // The volume's serial number and the folder's file index.
    std::string Identity(const std::string& folder) override;

private:
    TWin32FileSystem FFileSystem;
};
