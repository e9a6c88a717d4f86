#include "app/ProgramEntry_win.h"

#include <exception>

#include "app/ProgramHost_win.h"

int RunWindowsProgram(TEdition edition)
{
    SetProgramEdition(edition);
    int exitCode = 1;
    try {
        LoadProgram();
        TWin32ProgramHost host;
        exitCode = RunProgram(host);
    } catch (const std::exception& error) {
        // Failures before the application exists (no data folder, no lock file) stop the program.
        ShowStartupFailure(error.what());
    }
    UnloadProgram();
    return exitCode;
}
