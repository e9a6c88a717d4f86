#pragma once
// What the main window does when the session is locked or unlocked, or the computer suspends and
// resumes: the scan cycle pauses while the user is away, and the window goes out of sight.
#include <cstdint>
#include <functional>

class TScanCycle;

// The wParam values of WM_WTSSESSION_CHANGE and WM_POWERBROADCAST as they arrive.
using TNotificationCode = std::uintptr_t;

class TSessionPower {
public:
    // minimize minimises the application (hides the main window to the tray).
    TSessionPower(TScanCycle& cycle, std::function<void()> minimize);

    // WM_WTSSESSION_CHANGE: a connect, logon or unlock resumes the counting from now (the time away
    // is not logged) unless the computer is suspended; a disconnect, logoff or lock pauses it.
    void SessionChanged(TNotificationCode code);
    // WM_POWERBROADCAST: a suspend or standby pauses the cycle, a resume or standby query ends the
    // pause. The last scan time stays: the unlock that follows a resume resets it.
    void PowerChanged(TNotificationCode code);

private:
    TScanCycle& FCycle;
    std::function<void()> FMinimize;
};
