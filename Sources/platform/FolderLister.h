#pragma once
// The entries of one folder, as the system lists them, for the program discovery's walks.
#include <string>
#include <vector>

#include "platform/FolderEntries.h"

class IFolderLister {
public:
    virtual ~IFolderLister() = default;
    // Whether the volume of a drive root ("C:\") answers a volume query, without a prompt for an
    // empty drive.
    virtual bool VolumeReady(const std::string& root) = 0;
    virtual bool FolderExists(const std::string& folder) = 0;
    // The entries of folder (ending in a delimiter) without "." and ".."; empty when the folder
    // cannot be listed.
    virtual std::vector<TFolderEntry> List(const std::string& folder) = 0;
    // What the file system knows the folder by, whatever path leads to it (a link, a junction);
    // empty when it cannot tell.
    virtual std::string Identity(const std::string& folder) = 0;
};
