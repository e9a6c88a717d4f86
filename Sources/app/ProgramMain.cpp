#include "app/ProgramMain.h"

#include "app/DataFiles.h"
#include "core/Errors.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// One message for everything start-up did to or missed in the data folder.
void TellAboutDataFiles(IProgramHost& host, const TDataFilesReport& report)
{
    std::string text;
    const auto addParagraph = [&](const std::string& paragraph) { text += (text.empty() ? "" : "\r\n\r\n") + paragraph; };
    for (const TKeptDataFile& file : report.KeptAside)
        addParagraph("Keldrami could not read " + Quoted(file.Original) +
                     " and has replaced it with a new one. The damaged file is kept as " + Quoted(file.Kept) + ".");
    if (!report.MissingTemplates.empty()) {
        std::string names;
        for (const std::string& name : report.MissingTemplates)
            names += (names.empty() ? "" : ", ") + Quoted(name);
        addParagraph("Keldrami cannot find these files of its installation: " + names +
                     ". Installing Keldrami again puts them back.");
    }
    if (!text.empty())
        host.ShowWarning(text, "Please Note");
}

void RunGuardedSteps(IProgramHost& host)
{
    TellAboutDataFiles(host, PrepareDatabaseFiles());
    TOptions& options = Options();
    // A store that could not be read does not know whether this is the first run.
    const bool firstRun = options.Loaded() && !options.IsNotFirstRun;
    if (firstRun) {
        // Reaches the database with the next save.
        options.IsNotFirstRun = true;
        // An installer waiting for the program to end gets no main window first.
        if (!host.RunFirstRunWizard()) {
            ReleaseSingleInstance();
            return;
        }
    }
    host.RunMessageLoop(firstRun);
    ReleaseSingleInstance();
}

}  // namespace

int RunProgram(IProgramHost& host)
{
    int exitCode = 0;
    bool acquired = false;
    try {
        acquired = AcquireSingleInstance();
    } catch (...) {
        // The lock file cannot be created: start-up stops, and the end steps still run.
        RunEndSteps();
        throw;
    }
    if (!acquired) {
        host.ShowWarning("Application is already running", "Please Note");
        host.ShowRunningInstance();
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
    RunEndSteps();
    return exitCode;
}

void RunEndSteps()
{
    // Destroying the settings store saves everything; a second call finds nothing left to do.
    FreeOptions();
    FinishDataFiles();
}

void EndWithTheSession()
{
    ReleaseSingleInstance();
    RunEndSteps();
}
