#include <windows.h>

#include "app/ProgramHost_win.h"
#include "core/Errors.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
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
