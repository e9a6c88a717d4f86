#pragma once
#include "platform/ProgramRegistry.h"

// The registry of this computer through the wide registry calls, opened for reading only.
class TWin32ProgramRegistry : public IProgramRegistry {
public:
    std::vector<std::string> SubKeyNames(const std::string& key) override;
    std::vector<std::string> PlainStringValues(const std::string& key) override;
    std::string ProgramFilesFolder(const std::string& computerName) override;
    std::string AppPath(const std::string& fileName) override;
};
