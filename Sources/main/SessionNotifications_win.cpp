/*
 * Registers the window for session-change messages of its own session on construction and
 * unregisters on destruction, but only when the system accepted the registration.
 */
#include "main/SessionNotifications_win.h"

#include "platform/SystemLibrary_win.h"

// The unregister function is looked up here, before registering, so a missing function raises now
// and not in the destructor.
TSessionNotifications::TSessionNotifications(HWND window)
    : FWindow(window),
      FUnregister(SystemFunction<decltype(WTSUnRegisterSessionNotification)>(L"wtsapi32.dll",
                                                                             "WTSUnRegisterSessionNotification"))
{
    const auto registerNotification = SystemFunction<decltype(WTSRegisterSessionNotification)>(
        L"wtsapi32.dll", "WTSRegisterSessionNotification");
    FRegistered = registerNotification(FWindow, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

TSessionNotifications::~TSessionNotifications()
{
    if (FRegistered)
        FUnregister(FWindow);
}
