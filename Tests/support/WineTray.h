#pragma once
// Wine shows notification icons, on a display without a tray of its own, in its "Wine System
// Tray" window of the shell's process: one child window per icon, and balloons as tool tips of that
// process. Tests click an icon there with real mouse input and look for its balloon.
#include <windows.h>

#include <vector>

namespace skintest {

inline HWND WineTrayWindow()
{
    return FindWindowW(L"__winex11_standalone_tray", nullptr);
}

// The icons' windows, in the order the tray shows them.
inline std::vector<HWND> WineTrayIcons()
{
    std::vector<HWND> icons;
    const HWND tray = WineTrayWindow();
    for (HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr); tray && icon;
         icon = FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr))
        icons.push_back(icon);
    return icons;
}

// Moves the mouse away, so that no icon's tip shows.
inline void MoveMouseAwayFromTheTray()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
}

// Presses and releases the mouse button over the middle of the icon's window.
inline void ClickTrayIcon(HWND icon, bool rightButton)
{
    RECT bounds{};
    GetWindowRect(icon, &bounds);
    SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A tool tip of the shell's process is on the screen: with the mouse away from the tray, that is
// a balloon.
inline bool WineTrayBalloonShown()
{
    DWORD shell = 0;
    GetWindowThreadProcessId(WineTrayWindow(), &shell);
    for (HWND tip = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); shell && tip;
         tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(tip, &process);
        if (process == shell && IsWindowVisible(tip))
            return true;
    }
    return false;
}

}  // namespace skintest
