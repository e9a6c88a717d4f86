#pragma once
#include "app/ProgramMain.h"
#include "platform/ProgramFiles.h"

// The program's start-up on Windows: paths and locale at load, then the main body.
class TWin32ProgramHost : public IProgramHost {
public:
    // After LoadProgram: finds the program's files once for the windows it makes.
    TWin32ProgramHost();
    void ShowWarning(const std::string& text, const std::string& caption) override;
    void ShowRunningInstance() override;
    void SetUpApplication() override;
    bool RunFirstRunWizard() override;
    void RunMessageLoop(bool afterFirstRun) override;
    void HandleException(const Exception& error) override;

private:
    const TProgramFiles FFiles;
};

// The load-time set-up: program clock, user formats, text collation, program and data paths, the
// program's appearance, the application-wide error handler.
void LoadProgram();
// The end of the program, after the main body: the error handler goes, the program clock stops.
void UnloadProgram();
// A message box for failures before the application exists.
void ShowStartupFailure(const std::string& text);
