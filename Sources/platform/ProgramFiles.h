#pragma once
// What the windows work on of the program's own files, found once by the composition root and
// given to each window that needs it, so that a test can give its own.
#include <functional>
#include <string>

class TIniFile;

struct TProgramFiles {
    // The shared local state file; it outlives every window given it.
    TIniFile& LocalState;
    // The activity log.
    std::string ActivityDatabase;
    // True once an installer asks the running program to end.
    std::function<bool()> UninstallRequested;
    // Where the pictures offered for the background are, with a trailing delimiter.
    std::string SkinsFolder;
};
