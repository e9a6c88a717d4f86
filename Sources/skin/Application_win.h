#pragma once
// The application object: a hidden top-level window that owns the program's other windows and
// the message loop that drives everything.
#include <windows.h>

#include <string>

class TApplication {
public:
    // Creates the hidden application window as a tool window (no task-bar button) with the title.
    void Initialize(const std::string& title);
    HWND Handle() const { return handle_; }
    // Dispatches messages until Terminate.
    void Run();
    void Terminate();

private:
    HWND handle_ = nullptr;
};

TApplication& Application();
