#include "skin/ChildWindowScaling_win.h"

#include "skin/ComboClip_win.h"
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

void RescaleChildWindows(HWND window, const TDpiScale& from, const TDpiScale& to)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT old = PlaceInParent(child);
        const RECT device = ToDevice(to, ToDesigned(from, old));
        SetWindowPos(child, nullptr, device.left, device.top, device.right - device.left, device.bottom - device.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RescaleFont(child, from, to);
        const HWND combo = GetWindow(child, GW_CHILD);
        if (!combo || !IsComboBox(combo))
            continue;
        // The clip is as high as the closed combo box, which reaches past it by the skin's arrow:
        // the box's own width gives its designed right edge.
        RECT box{};
        GetWindowRect(combo, &box);
        const int designedRight = from.ToDesigned(old.left + box.right - box.left);
        RescaleFont(combo, from, to);
        FitComboBox(combo, to.ToDevice(designedRight) - device.left, device.bottom - device.top);
    }
}
