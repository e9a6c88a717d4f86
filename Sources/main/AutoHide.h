#pragma once
// Auto-hide of the docked main window: some seconds after the user has left it, it slides out of
// the work area until two pixels are left, and it slides back when the mouse comes onto them.
#include "core/Appearance.h"
#include "main/DockWindow.h"
#include "main/Docking.h"
#include "main/ScanCycle.h"

// What auto-hide asks of the main window beyond its place.
class IAutoHideWindow : public IDockWindow {
public:
    // The scan cycle's pause: the session away or the computer suspended.
    virtual bool IsPaused() = 0;
    virtual bool IsForeground() = 0;
    virtual bool CursorInClient() = 0;
    // Neither minimised nor maximised.
    virtual bool NormalState() = 0;
    virtual bool TimerEnabled(TMainTimer timer) = 0;
};

// Pixels of a parked window that stay on the screen.
inline constexpr int ParkedVisiblePixels = 2;

class TAutoHide {
public:
    TAutoHide(IAutoHideWindow& window, IMainTimers& timers, const TDocking& docking, TAppearance& appearance);

    // False while paused; otherwise whether the window is in front or the mouse is over it. A
    // failure to tell is logged and counts as not in focus.
    bool ApplicationInFocus();

    // Every second: the user has left the window, so the three-second wait begins.
    void tmrDeactivationTimer();
    // Three seconds later: still away, so the slide out begins.
    void tmrAutohideTimer();
    // The mouse over the body of a parked window brings it back.
    void pnlBodyMouseMove();
    // Every 10 ms while sliding: a tenth of the width further, parking or stopping at the end.
    void tmrAutohideSlideTimer();

private:
    void SlideOut(const TScreenRect& workArea, int step);
    void SlideIn(const TScreenRect& workArea, int step);
    void StopSliding();

    IAutoHideWindow& FWindow;
    IMainTimers& FTimers;
    const TDocking& FDocking;
    TAppearance& FAppearance;
};
