#pragma once
// A program typed into the add wizard by its file name alone ("notepad.exe"): only full paths are
// ever matched, so the name is resolved to the program's full path before it is listed.
#include <string>

class IProgramRegistry;
class IProgramShell;
class IRunningProcesses;

inline constexpr char ProgramNotFoundText[] =
    "\"%s\" could not be found on this computer. Please choose the program's file with \"Browse\".";

// Where a typed file name is looked for.
struct TProgramLookup {
    IProgramRegistry& Registry;
    IProgramShell& Shell;
    IRunningProcesses& Processes;
};

// A file name without any folder or drive ("notepad.exe", "notepad").
bool IsBareFileName(const std::string& text);

// The program's full path: its App Paths entry, else the file on the search path, else the
// executable of a running process of that name; ".exe" is added to a name without extension.
// Empty when none of them knows it.
std::string FindProgramByFileName(const std::string& fileName, const TProgramLookup& lookup);
