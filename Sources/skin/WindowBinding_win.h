#pragma once
// The link between a skinned window and the object that handles its messages: the object is found
// through the window's user data from WM_NCCREATE to WM_NCDESTROY, and every message reaches it
// with no exception leaving the window procedure. The binding owns the handle from the moment the
// window exists, so an object whose construction fails still takes its window with it.
#include <windows.h>

#include <string>

#include "platform/ScopedHandle_win.h"
#include "skin/DpiScale.h"

// What the messages of a bound window go to.
class TWindowMessageTarget {
public:
    virtual ~TWindowMessageTarget() = default;
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // WM_NCDESTROY was handled: the handle is gone.
    virtual void WindowDestroyed() = 0;
};

class TWindowBinding {
public:
    TWindowBinding() = default;
    // A window still here is unbound first, so its last messages reach no half-destroyed object.
    ~TWindowBinding();
    TWindowBinding(const TWindowBinding&) = delete;
    TWindowBinding& operator=(const TWindowBinding&) = delete;

    // Creates the hidden popup window of the skinned class bound to target, with its client area
    // centred on the work area; the client size is in designed pixels, the window takes it scaled
    // to the DPI of its monitor.
    void Create(TWindowMessageTarget& target, HWND owner, const std::string& caption, int clientWidth,
                int clientHeight);
    // Destroys the window while it is still bound, so the target sees its last messages.
    void Destroy();
    HWND Handle() const { return FHandle.Get(); }
    // The DPI the window is drawn at: its monitor's, from creation and each WM_DPICHANGED.
    const TDpiScale& Scale() const { return FScale; }
    void SetScale(const TDpiScale& scale) { FScale = scale; }

    // The target of a skinned window of this process, or null for any other window.
    static TWindowMessageTarget* TargetOf(HWND window);

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static ATOM WindowClass();

    TScopedWindow FHandle;
    TWindowMessageTarget* FTarget = nullptr;
    TDpiScale FScale;
};

// The work area of the primary monitor, in screen coordinates.
RECT WorkArea();
