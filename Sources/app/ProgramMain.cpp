#include "app/ProgramMain.h"

#include "app/DataFiles.h"
#include "app/Errors.h"

namespace {

void RunGuardedSteps(IProgramHost& host)
{
    PrepareDatabaseFiles();
    host.RunMessageLoop();
    ReleaseSingleInstance();
}

}  // namespace

int RunProgram(IProgramHost& host)
{
    int exitCode = 0;
    if (!AcquireSingleInstance()) {
        host.ShowWarning("Application is already running", "Please Note");
    } else {
        host.SetUpApplication();
        try {
            RunGuardedSteps(host);
        } catch (const Exception& error) {
            // The lock stays on disk; the next start opens it again.
            host.HandleException(error);
            exitCode = 1;
        } catch (const std::exception& error) {
            host.HandleException(Exception(error.what()));
            exitCode = 1;
        }
    }
    FinishDataFiles();
    return exitCode;
}
