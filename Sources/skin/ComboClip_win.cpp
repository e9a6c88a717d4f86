/*
 * Puts each drop-down list inside a clip window of a private class. The clip is narrower than the
 * combo box, so the combo's own arrow falls outside it. The clip forwards notifications, colour
 * requests and owner-draw messages to the real parent, so the parent handles the combo as if it
 * were a direct child. FitComboBox sets the closed height by adjusting the field height, then sets
 * the dropped height for 20 rows. ClipComboBoxes recomputes each clip's width from its combo's
 * width after any resize.
 */
#include "skin/ComboClip_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/OSError_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"
#include "skin/DpiScale_win.h"

namespace {

// Used both for the dropped window height and for the minimum number of visible rows.
constexpr int ComboDropDownRows = 20;

// The clip passes notifications meant for the window through.
LRESULT CALLBACK ComboClipProc(HWND clip, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        // The parent's result is returned to the combo box unchanged, so replies such as colour
        // brushes reach it.
        return SendMessageW(GetParent(clip), message, wParam, lParam);
    case WM_ERASEBKGND:
        // Reports the background as erased, because the clip draws nothing of its own.
        return 1;
    }
    return DefWindowProcW(clip, message, wParam, lParam);
}

ATOM ComboClipClass()
{
    // The class is registered once, on first use, through the static local.
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ComboClipProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KeldramiComboClip";
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

}  // namespace

void FitComboBox(HWND combo, int width, int height)
{
    // For a drop-down list this window height is only provisional: the closed height follows the
    // field height, set below.
    SetWindowPos(combo, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Corrected from the value set, not the one read back: Wine reads back 2 more than was set.
    auto field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed{};
        GetWindowRect(combo, &closed);
        // For example, with a wanted height of 24 and a measured height of 22, the field grows by
        // 2; at most three corrections are tried.
        const int difference = height - (closed.bottom - closed.top);
        if (difference == 0)
            break;
        field += difference;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    // Index 0 gives the height of a list row.
    const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // For a drop-down list the window height is the dropped size: for example, 24 closed plus 20
    // rows of 16 plus 2 gives 346.
    SetWindowPos(combo, nullptr, 0, 0, width, height + ComboDropDownRows * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(combo, CB_SETMINVISIBLE, ComboDropDownRows, 0);
}

HWND CreateClippedComboBox(HWND parent, int id, const TDpiScale& scale, int left, int top, int width, int height,
                           HFONT font, const std::vector<std::string>& items, bool ownerDrawn)
{
    // The designed bounds are converted to device pixels; the clip and the combo share this size
    // at creation.
    const RECT device = ToDevice(scale, RECT{left, top, left + width, top + height});
    const int deviceWidth = device.right - device.left, deviceHeight = device.bottom - device.top;
    // The clip window goes again if its combo box cannot be made.
    TScopedWindow newClip(CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(ComboClipClass()), L"",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, device.left, device.top, deviceWidth,
                                          deviceHeight, parent, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!newClip)
        RaiseLastOSError();
    const DWORD drawing = ownerDrawn ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0;
    // The combo fills the clip from (0,0); its id travels in the WM_COMMAND notifications that the
    // clip forwards.
    const HWND combo = CreateWindowExW(0, L"COMBOBOX", L"",
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | drawing,
                                       0, 0, deviceWidth, deviceHeight, newClip.Get(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!combo)
        RaiseLastOSError();
    // From here the parent holds the clip like its other child windows.
    (void)newClip.Release();
    // FALSE leaves the redraw to the fitting below.
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const std::string& item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    FitComboBox(combo, deviceWidth, deviceHeight);
    return combo;
}

void ClipComboBoxes(HWND parent, const TDpiScale& scale)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const HWND combo = GetWindow(child, GW_CHILD);
        // A clip is recognised by its class atom, and only a clip holding a combo box is handled.
        if (GetClassLongPtrW(child, GCW_ATOM) != ComboClipClass() || !combo)
            continue;
        RECT clip{}, box{};
        GetWindowRect(child, &clip);
        GetWindowRect(combo, &box);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&clip), 2);
        // The arrow button drawn in the clipped part ends at the box's right edge.
        const int right = scale.ToDesigned(clip.left + box.right - box.left);
        // std::max keeps the width from going negative when the box is narrower than the arrow.
        const int width = std::max(0, scale.ToDevice(right - ComboArrowWidth) - static_cast<int>(clip.left));
        // The clip takes the combo box's window height, so the dropped list is not cut off by the
        // clip.
        SetWindowPos(child, nullptr, 0, 0, width, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool IsComboBox(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Class names are compared case-insensitively.
    return lstrcmpiW(name, L"ComboBox") == 0;
}
