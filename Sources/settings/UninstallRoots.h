#pragma once
// The folders the Complete scan walks: the installed programs' folders named by the uninstall
// information, and the Program Files folder.
#include <string>
#include <vector>

class IProgramRegistry;

inline constexpr char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The folder an uninstall value names, with a trailing backslash; empty when the value holds no
// drive (":\"). The text runs from the drive letter to the end of the first ".dll" or ".exe"
// (exact case), or to its end when it has neither; a last component with a dot is a file.
std::string FolderOfUninstallValue(const std::string& value);

// The folders that never become roots of their own, each with a trailing backslash: Program
// Files, Windows, Windows\system32 and the short name of Program Files beside it.
std::vector<std::string> ExcludedFolders(const std::string& programFiles, const std::string& windows);

// Sorts the roots ignoring case and drops every root that lies inside another one.
void RemoveNestedRoots(std::vector<std::string>& roots);

// The roots from the plain string values of the uninstall subkeys (in the order of their sorted
// names), without repeats, drive roots or folders containing an excluded one; then Program Files;
// sorted, without nested roots.
std::vector<std::string> UninstallRoots(IProgramRegistry& registry, const std::string& programFiles,
                                        const std::string& windows);
