#pragma once
// The entries of one folder, for the few places that walk a folder of the program's own.
#include <string>
#include <vector>

struct TFolderEntry {
    enum TKind { File, Folder, Other };
    std::string Name;
    TKind Kind = Other;
};

// Without "." and "..", in no particular order; empty when the folder cannot be read.
std::vector<TFolderEntry> FolderEntries(const std::string& folder);
