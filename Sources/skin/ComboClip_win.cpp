#include "skin/ComboClip_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/OSError_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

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
        return SendMessageW(GetParent(clip), message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    }
    return DefWindowProcW(clip, message, wParam, lParam);
}

ATOM ComboClipClass()
{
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

// The closed box takes the given height (the field height is what can be set, so it is corrected
// until the whole box fits); the open list shows up to 20 items.
void SetComboBoxHeight(HWND combo, int width, int height)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed{};
        GetWindowRect(combo, &closed);
        const int difference = height - (closed.bottom - closed.top);
        if (difference == 0)
            break;
        const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + difference);
    }
    const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(combo, nullptr, 0, 0, width, height + ComboDropDownRows * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(combo, CB_SETMINVISIBLE, ComboDropDownRows, 0);
}

}  // namespace

HWND CreateClippedComboBox(HWND parent, int id, int left, int top, int width, int height, HFONT font,
                           const std::vector<std::string>& items, bool ownerDrawn)
{
    // The clip window goes again if its combo box cannot be made.
    TScopedWindow newClip(CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(ComboClipClass()), L"",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, left, top, width, height, parent,
                                          nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!newClip)
        RaiseLastOSError();
    const DWORD drawing = ownerDrawn ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0;
    const HWND combo = CreateWindowExW(0, L"COMBOBOX", L"",
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | drawing,
                                       0, 0, width, height, newClip.Get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    if (!combo)
        RaiseLastOSError();
    // From here the parent holds the clip like its other child windows.
    (void)newClip.Release();
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const std::string& item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    SetComboBoxHeight(combo, width, height);
    return combo;
}

void ClipComboBoxes(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const HWND combo = GetWindow(child, GW_CHILD);
        if (GetClassLongPtrW(child, GCW_ATOM) != ComboClipClass() || !combo)
            continue;
        RECT box{};
        GetWindowRect(combo, &box);
        SetWindowPos(child, nullptr, 0, 0, std::max<LONG>(0, box.right - box.left - ComboArrowWidth),
                     box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool IsComboBox(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return lstrcmpiW(name, L"ComboBox") == 0;
}
