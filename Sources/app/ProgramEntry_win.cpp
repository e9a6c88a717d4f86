#include "app/ProgramEntry_win.h"

#include <exception>
#include <memory>

#include "app/ProgramHost_win.h"
#include "platform/PolicySource_win.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"

int RunWindowsProgram(TEdition edition)
{
    SetProgramEdition(edition);
    // The administrator's policy holds from the start, before the first-run wizard.
    ProgramPolicyInForce().SetSource(std::make_unique<TWin32PolicySource>());
    ProgramPolicyInForce().Refresh();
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
