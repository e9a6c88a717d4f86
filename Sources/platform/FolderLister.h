#pragma once
// The entries of one folder, as the system lists them, for the program discovery's walks.
#include <string>
#include <vector>

// The directory attribute as the system reports it; discovery descends only into entries whose
// attributes are this and nothing else.
inline constexpr unsigned long FileAttributeDirectory = 0x10;

struct TFolderEntry {
    std::string Name;
    // Exactly as the system gives them.
    unsigned long Attributes = 0;
};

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
};
