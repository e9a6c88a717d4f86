#pragma once
// The registry reads of program discovery, all read-only under HKEY_LOCAL_MACHINE.
#include <string>
#include <vector>

class IProgramRegistry {
public:
    virtual ~IProgramRegistry() = default;
    // The names of the key's subkeys; empty when the key cannot be opened.
    virtual std::vector<std::string> SubKeyNames(const std::string& key) = 0;
    // The texts of the key's values of plain string type (expandable strings are left out); empty
    // when the key cannot be opened.
    virtual std::vector<std::string> PlainStringValues(const std::string& key) = 0;
    // "ProgramFilesDir" of "SOFTWARE\Microsoft\Windows\CurrentVersion", read through a registry
    // connection to the named computer. Raises "Can't open registry on computer <name>" when the
    // connection fails and "Can't open registry values on computer <name>" when the key does not open.
    virtual std::string ProgramFilesFolder(const std::string& computerName) = 0;
};
