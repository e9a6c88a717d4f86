#pragma once
// Folders and files held in memory, with Windows paths, for the discovery walks: entries with any
// attributes, drives that do not answer, and a record of what was listed.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/AsciiText.h"
#include "platform/FolderLister.h"

class TFakeFolderTree : public IFolderLister {
public:
    // Drives ("D:") whose volume does not answer.
    std::set<std::string> UnreadyDrives;
    // Every folder listed and every volume asked, in order.
    std::vector<std::string> Listings;
    std::vector<std::string> VolumeQueries;

    // Adds the file and every folder above it (as plain directories).
    void AddFile(const std::string& path) { AddEntry(path, 0x20); }
    void AddFolder(const std::string& path, unsigned long attributes = FileAttributeDirectory)
    {
        AddEntry(path, attributes);
    }

    bool VolumeReady(const std::string& root) override
    {
        VolumeQueries.push_back(root);
        return UnreadyDrives.count(root.substr(0, 2)) == 0;
    }
    bool FolderExists(const std::string& folder) override { return FFolders.count(Key(folder)) != 0; }
    // Every path its own folder: no links in this tree.
    std::string Identity(const std::string& folder) override { return Key(folder); }
    std::vector<TFolderEntry> List(const std::string& folder) override
    {
        Listings.push_back(folder);
        const auto found = FFolders.find(Key(folder));
        return found == FFolders.end() ? std::vector<TFolderEntry>() : found->second;
    }

private:
    static std::string Key(std::string folder)
    {
        if (folder.back() != '\\')
            folder += '\\';
        return LowerCaseAscii(folder);
    }
    void AddEntry(const std::string& path, unsigned long attributes)
    {
        std::string trimmed = path;
        if (trimmed.back() == '\\')
            trimmed.pop_back();
        const size_t last = trimmed.rfind('\\');
        const std::string parent = trimmed.substr(0, last + 1);
        const std::string name = trimmed.substr(last + 1);
        if (parent.size() > 3 && FFolders.count(Key(parent)) == 0)
            AddEntry(parent, FileAttributeDirectory);
        FFolders[Key(parent)].push_back({name, attributes});
        if (attributes & FileAttributeDirectory)
            FFolders[Key(trimmed)];
    }
    std::map<std::string, std::vector<TFolderEntry>> FFolders;
};

// A folder that holds itself: every folder lists one file and a folder named "Loop" with the
// attributes given, which leads back to the same entries, as a junction or a link to a parent
// does. The system gives the folder's identity, or cannot tell. A walk that would never end fails
// at the thousandth listing instead.
class TSelfLinkedFolder : public IFolderLister {
public:
    TSelfLinkedFolder(std::string fileName, unsigned long loopAttributes, bool identityKnown)
        : FFileName(std::move(fileName)), FLoopAttributes(loopAttributes), FIdentityKnown(identityKnown)
    {
    }
    int Listings = 0;

    bool VolumeReady(const std::string&) override { return true; }
    bool FolderExists(const std::string&) override { return true; }
    std::string Identity(const std::string&) override { return FIdentityKnown ? "the folder" : ""; }
    std::vector<TFolderEntry> List(const std::string&) override
    {
        if (++Listings > 1000)
            throw std::runtime_error("the walk does not end");
        return {{FFileName, 0x20}, {"Loop", FLoopAttributes}};
    }

private:
    std::string FFileName;
    unsigned long FLoopAttributes;
    bool FIdentityKnown;
};
