#pragma once
// The application object: a hidden top-level window that owns the program's other windows and
// the message loop that drives everything.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/ScopedHandle_win.h"

class TApplication {
public:
    // Creates the hidden application window as a tool window (no task-bar button) with the title;
    // a failure is EOSError.
    void Initialize(const std::string& title);
    HWND Handle() const { return FWindow.Get(); }
    // Dispatches messages until Terminate.
    void Run();
    // Ends the program whatever is open: an open pop-up menu or common dialog is closed, and every
    // modal loop of the program ends at the WM_QUIT and passes it on.
    void Terminate();

    // Minimising and restoring the program run these handlers (the main window installs
    // HideToTray and ShowFromTray); without one, nothing happens.
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;
    void Minimize();
    void Restore();

    // The program lives in the notification area: minimising hides the main window and this
    // window, so no taskbar button and no minimised caption remain.
    void HideToTray(HWND mainWindow);
    // Shows the main window and brings it to the foreground.
    void ShowFromTray(HWND mainWindow);

private:
    TScopedWindow FWindow;
};

TApplication& Application();

// Installs HideToTray and ShowFromTray for the main window as the application's minimise and
// restore handlers, for as long as the object lives.
class TTrayHandlers {
public:
    explicit TTrayHandlers(HWND mainWindow);
    ~TTrayHandlers();
    TTrayHandlers(const TTrayHandlers&) = delete;
    TTrayHandlers& operator=(const TTrayHandlers&) = delete;
};
