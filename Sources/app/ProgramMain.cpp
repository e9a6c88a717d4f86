#include "app/ProgramMain.h"

#include "app/DataFiles.h"
#include "app/Errors.h"
#include "storage/Options.h"

namespace {

void RunGuardedSteps(IProgramHost& host)
{
    PrepareDatabaseFiles();
    TOptions& options = Options();
    // A store that could not be read does not know whether this is the first run.
    if (options.Loaded() && !options.IsNotFirstRun) {
        // Reaches the database with the next save.
        options.IsNotFirstRun = true;
        host.RunFirstRunWizard();
    }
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
    // Destroying the settings store saves everything.
    FreeOptions();
    FinishDataFiles();
    return exitCode;
}
