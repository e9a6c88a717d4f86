#include <windows.h>

#include "app/Errors.h"
#include "app/ProgramHost_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        LoadProgram();
        TWin32ProgramHost host;
        return RunProgram(host);
    } catch (const std::exception& error) {
        // Failures before the application exists (no data folder, no lock file) stop the program.
        ShowStartupFailure(error.what());
        return 1;
    }
}
