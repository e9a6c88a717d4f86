/*
 * Answers registry questions from maps a test fills: subkey names and plain string values by key,
 * app paths by file name, and a Program Files folder that a test can make fail. Each Program Files
 * request records its computer name.
 */
#pragma once
// Uninstall keys and the Program Files value as a test sets them.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "platform/ProgramRegistry.h"

class TFakeProgramRegistry : public IProgramRegistry {
public:
    std::map<std::string, std::vector<std::string>> SubKeys;
    std::map<std::string, std::vector<std::string>> Values;
    std::string ProgramFiles = "C:\\Program Files";
    // When set, ProgramFilesFolder raises this message.
    std::string ProgramFilesFailure;
    std::vector<std::string> ComputersAsked;
    // By file name as asked.
    std::map<std::string, std::string> AppPaths;

    std::vector<std::string> SubKeyNames(const std::string& key) override { return Lookup(SubKeys, key); }
    std::vector<std::string> PlainStringValues(const std::string& key) override { return Lookup(Values, key); }
    std::string ProgramFilesFolder(const std::string& computerName) override
    {
        ComputersAsked.push_back(computerName);
        // An empty ProgramFilesFailure means no failure. The computer is recorded before the
        // throw, so failed requests are listed too.
        if (!ProgramFilesFailure.empty())
            throw Exception(ProgramFilesFailure);
        return ProgramFiles;
    }
    std::string AppPath(const std::string& fileName) override
    {
        const auto found = AppPaths.find(fileName);
        return found == AppPaths.end() ? std::string() : found->second;
    }

private:
    // An unknown key yields an empty vector, so callers cannot tell a missing key from a key with
    // no entries.
    static std::vector<std::string> Lookup(const std::map<std::string, std::vector<std::string>>& map,
                                           const std::string& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? std::vector<std::string>() : found->second;
    }
};
