#pragma once
// The window's icon in the notification area, there for as long as the object lives.
//
//   TTrayIcon FTrayIcon{Handle(), "Keldrami"};
//   // in the window procedure:
//   if (FTrayIcon.TaskbarCreated(message)) return 0;     // Explorer restarted: icon added again
//   if (message == TTrayIcon::CallbackMessage) ...       // lParam is the mouse message
//   // on a scan tick:
//   FTrayIcon.UpdateTip("Keldrami \u2014 01:23 of 02:00 today", ProgramNow());
//   FTrayIcon.ShowBalloon("Keldrami", "5 minutes left on the list today");
#include <windows.h>

#include <string>

#include "core/DateTime.h"
#include "main/TrayIconRequest.h"
#include "main/TrayTipThrottle.h"

class TTrayIcon {
public:
    static constexpr UINT CallbackMessage = WM_USER + 1;

    // Adds the icon with the application's icon and the tip. A shell that is not running yet
    // leaves it out until the taskbar is created.
    TTrayIcon(HWND window, const std::string& tip);
    ~TTrayIcon();
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;

    // The shell has the icon.
    bool Added() const { return FAdded; }

    // True for the message the shell broadcasts to every top-level window when the taskbar is
    // created (again); the icon is then added again with its current tip.
    bool TaskbarCreated(UINT message);

    // A new tip, given to the shell at most once a minute (TTrayTipThrottle); true when it went.
    bool UpdateTip(const std::string& tip, TDateTime now);
    // A balloon over the icon; true when the shell took it.
    bool ShowBalloon(const std::string& title, const std::string& text);

private:
    bool Send(DWORD command, const TTrayIconRequest& request);

    HWND FWindow;
    std::string FTip;
    TTrayTipThrottle FThrottle;
    bool FAdded = false;
};
