#pragma once
// What program discovery asks of the shell: special folders, shortcut targets, the texts of
// executables' version resources, and files on the search path.
#include <optional>
#include <string>

// Special folders by CSIDL number.
inline constexpr int CsidlPrograms = 2;         // the user's Start-menu programs
inline constexpr int CsidlCommonPrograms = 23;  // every user's Start-menu programs
inline constexpr int CsidlWindows = 36;

// The texts of a version resource's first translation; empty where the resource has none.
struct TVersionTexts {
    std::string FileDescription;
    std::string ProductName;
    std::string InternalName;
};

class IProgramShell {
public:
    virtual ~IProgramShell() = default;
    // The folder without a trailing delimiter, never created; empty when the system has none.
    virtual std::string SpecialFolder(int csidl) = 0;
    // The path a ".lnk" file points to: its raw target in long form with environment variables
    // expanded or, for an installer-advertised shortcut, the relative path stored in the file
    // taken from the shortcut's folder. Empty when the file cannot be loaded as a shortcut.
    virtual std::string ShortcutTarget(const std::string& shortcut) = 0;
    // Nothing when the file has no version resource.
    virtual std::optional<TVersionTexts> VersionTexts(const std::string& file) = 0;
    // The full path of the file found on the system's search path; empty when it is not there.
    virtual std::string SearchPathFile(const std::string& fileName) = 0;
};
