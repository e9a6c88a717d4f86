#pragma once
// The entries of one folder, as the system lists them: the skin list's and the program
// discovery's walks.
#include <string>
#include <vector>

// The attributes of an entry as the system reports them; the Linux build gives these two.
inline constexpr unsigned long FileAttributeDirectory = 0x10;
inline constexpr unsigned long FileAttributeNormal = 0x80;
// A junction or symbolic link: it may lead back to a folder above it.
inline constexpr unsigned long FileAttributeReparsePoint = 0x400;

struct TFolderEntry {
    std::string Name;
    // Exactly as the system gives them.
    unsigned long Attributes = 0;

    bool IsFolder() const { return (Attributes & FileAttributeDirectory) != 0; }
};

// Without "." and "..", in no particular order; empty when the folder cannot be read. folder
// may end in a delimiter or not.
std::vector<TFolderEntry> FolderEntries(const std::string& folder);
