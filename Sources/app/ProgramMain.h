#pragma once
// The order in which the program comes up and goes down. The host supplies what needs windows.
#include <string>

class Exception;

class IProgramHost {
public:
    virtual ~IProgramHost() = default;
    // A modal message box with an OK button.
    virtual void ShowWarning(const std::string& text, const std::string& caption) = 0;
    // The instance that runs already shows its main window, as after a click on its tray icon.
    virtual void ShowRunningInstance() = 0;
    // The application object: exception hook, no task-bar button of its own, title.
    virtual void SetUpApplication() = 0;
    // The settings wizard in its first-run mode, shown once before the main window exists. False
    // when the program was told to end ("uninstall.flag") while it was open.
    virtual bool RunFirstRunWizard() = 0;
    // Creates the main window and runs the message loop until the main window ends it. After the
    // first run's wizard the window shows at once and says where it lives from then on.
    virtual void RunMessageLoop(bool afterFirstRun) = 0;
    // The application-wide handler for an exception that ended the main body.
    virtual void HandleException(const Exception& error) = 0;
};

// Runs the main body and the end steps; returns the process exit code.
int RunProgram(IProgramHost& host);
// The end steps: the settings store saved and freed, the flag file removed. Running them again
// does nothing more.
void RunEndSteps();
// The Windows session ends: the system may end the process as soon as the main window has
// answered, so the lock is released and the end steps run now.
void EndWithTheSession();
