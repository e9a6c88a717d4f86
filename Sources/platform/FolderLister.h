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
    // Whether the folder exists on a drive that answers a volume query; a folder on an empty card
    // reader or a lost share is skipped without a prompt.
    virtual bool FolderReady(const std::string& folder) = 0;
    // The entries of folder (ending in a delimiter) whose names match the wildcard pattern ("*",
    // "*.exe"), without "." and ".."; empty when the folder cannot be listed.
    virtual std::vector<TFolderEntry> List(const std::string& folder, const std::string& pattern) = 0;
};
