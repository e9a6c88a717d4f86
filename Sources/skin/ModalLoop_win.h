#pragma once
// The modal loop of a skinned window: while it runs, every other window of the thread and the
// owner are disabled, and exactly those are enabled again however the loop ends.
#include <windows.h>

#include <functional>

// Quit: the modal loop met WM_QUIT, the program is ending.
enum class TModalResult { None = 0, Ok = IDOK, Cancel = IDCANCEL, Quit = -1 };

class TModalLoop {
public:
    bool Running() const { return FRunning; }
    // The result the last loop ended with, or the one it is ending with.
    TModalResult Result() const { return FResult; }

    // Shows the window through show and runs the thread's messages until End, WM_QUIT or the
    // window's destruction. Each message goes to shortCut first, and no further when it takes it.
    // The other windows are enabled again when this returns.
    TModalResult Run(HWND window, HWND owner, const std::function<void()>& show,
                     const std::function<bool(const MSG&)>& shortCut);
    // Ends the running loop with the result (None counts as Cancel).
    void End(HWND window, TModalResult result);
    // The window is gone: a loop without a result ends with Cancel.
    void WindowDestroyed();

private:
    bool FRunning = false;
    TModalResult FResult = TModalResult::None;
};
