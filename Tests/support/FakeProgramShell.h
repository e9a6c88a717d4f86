#pragma once
// Special folders, shortcut targets and version resources as a test sets them.
#include <map>
#include <string>

#include "platform/ProgramShell.h"

class TFakeProgramShell : public IProgramShell {
public:
    std::map<int, std::string> Folders;
    // By shortcut path; a shortcut not listed does not load.
    std::map<std::string, std::string> Targets;
    // By file; a file not listed has no version resource.
    std::map<std::string, TVersionTexts> Versions;
    int VersionReads = 0;
    // By file name as asked; a name not listed is not on the search path.
    std::map<std::string, std::string> SearchPath;
    int TargetReads = 0;

    std::string SpecialFolder(int csidl) override
    {
        const auto found = Folders.find(csidl);
        return found == Folders.end() ? std::string() : found->second;
    }
    std::string ShortcutTarget(const std::string& shortcut) override
    {
        ++TargetReads;
        const auto found = Targets.find(shortcut);
        return found == Targets.end() ? std::string() : found->second;
    }
    std::optional<TVersionTexts> VersionTexts(const std::string& file) override
    {
        ++VersionReads;
        const auto found = Versions.find(file);
        if (found == Versions.end())
            return std::nullopt;
        return found->second;
    }
    std::string SearchPathFile(const std::string& fileName) override
    {
        const auto found = SearchPath.find(fileName);
        return found == SearchPath.end() ? std::string() : found->second;
    }
};
