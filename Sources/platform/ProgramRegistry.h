#pragma once
// The registry reads of program discovery and of finding a program by its file name, all
// read-only.
#include <string>
#include <vector>

class IProgramRegistry {
public:
    virtual ~IProgramRegistry() = default;
    // Under HKEY_LOCAL_MACHINE: the names of the key's subkeys; empty when the key cannot be opened.
    virtual std::vector<std::string> SubKeyNames(const std::string& key) = 0;
    // Under HKEY_LOCAL_MACHINE: the texts of the key's values of plain string type (expandable strings are left out); empty
    // when the key cannot be opened.
    virtual std::vector<std::string> PlainStringValues(const std::string& key) = 0;
    // "ProgramFilesDir" of "SOFTWARE\Microsoft\Windows\CurrentVersion", read through a registry
    // connection to the named computer. Raises "Can't open registry on computer <name>" when the
    // connection fails and "Can't open registry values on computer <name>" when the key does not open.
    virtual std::string ProgramFilesFolder(const std::string& computerName) = 0;
    // The existing file that the "App Paths" entry of the file name ("excel.exe") registers, the
    // user's entry before the computer's, with environment variables expanded and without quotes;
    // empty when neither names an existing file.
    virtual std::string AppPath(const std::string& fileName) = 0;
};
