#pragma once
// The window receives WM_WTSSESSION_CHANGE for its own session (lock, unlock, logon, ...) for as
// long as the object lives.
//
//   TSessionNotifications FSessionNotifications{Handle()};
#include <windows.h>
#include <wtsapi32.h>

class TSessionNotifications {
public:
    // Raises EOSError when the system has no session library.
    explicit TSessionNotifications(HWND window);
    ~TSessionNotifications();
    TSessionNotifications(const TSessionNotifications&) = delete;
    TSessionNotifications& operator=(const TSessionNotifications&) = delete;

    // The system took the registration; without it the window is only never told.
    bool Registered() const { return FRegistered; }

private:
    HWND FWindow;
    // Looked up with the registration, so that the end cannot fail on a missing function.
    decltype(WTSUnRegisterSessionNotification)* FUnregister;
    bool FRegistered;
};
