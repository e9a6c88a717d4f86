#include "skin/ChildWindowScaling_win.h"

#include <commctrl.h>

#include "skin/DpiScale_win.h"
#include "skin/SkinDrawing_win.h"

namespace {

// The child's rectangle in its parent's client area.
RECT PlaceInParent(HWND child)
{
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The same font made for another DPI; fonts are the skin's shared ones, whose height scales.
void RescaleFont(HWND child, const TDpiScale& from, const TDpiScale& to)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    LOGFONTW current{};
    if (!font || !GetObjectW(font, sizeof current, &current))
        return;
    const TFont designed{current.lfFaceName, from.ToDesigned(current.lfHeight < 0 ? -current.lfHeight : current.lfHeight),
                         current.lfWeight >= FW_BOLD, current.lfUnderline != 0};
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(designed, to)), TRUE);
}

}  // namespace

void FitComboBox(HWND combo, int width, int height, int dropDownRows)
{
    SetWindowPos(combo, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Corrected from the value set, not the one read back: Wine reads back 2 more than was set.
    auto field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed{};
        GetWindowRect(combo, &closed);
        const int difference = height - (closed.bottom - closed.top);
        if (difference == 0)
            break;
        field += difference;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(combo, nullptr, 0, 0, width, height + dropDownRows * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(combo, CB_SETMINVISIBLE, dropDownRows, 0);
}

void RescaleChildWindows(HWND window, const TDpiScale& from, const TDpiScale& to, int dropDownRows)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT old = PlaceInParent(child);
        const RECT device = ToDevice(to, ToDesigned(from, old));
        SetWindowPos(child, nullptr, device.left, device.top, device.right - device.left, device.bottom - device.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RescaleFont(child, from, to);
        const HWND combo = GetWindow(child, GW_CHILD);
        if (!combo)
            continue;
        // The clip is as high as the closed combo box, which reaches past it by the skin's arrow:
        // the box's own width gives its designed right edge.
        RECT box{};
        GetWindowRect(combo, &box);
        const int designedRight = from.ToDesigned(old.left + box.right - box.left);
        RescaleFont(combo, from, to);
        FitComboBox(combo, to.ToDevice(designedRight) - device.left, device.bottom - device.top, dropDownRows);
    }
}
