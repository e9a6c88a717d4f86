#pragma once
// The texts a window shows as assistive technology reads them, and clicks on its elements by
// name, for whole-program tests that look at another process's skinned window. Header-only,
// Windows only.
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/ScopedHandle_win.h"

// Calls visit with each element of the window's client area and its name, as assistive
// technology reads them, until visit returns true.
using TShownElementVisitor = std::function<bool(IAccessible& client, VARIANT child, const std::wstring& name)>;
inline void VisitShownElements(HWND window, const TShownElementVisitor& visit)
{
    const TComApartment com;
    TComPtr<IAccessible> client;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          ReceiveObject(client))))
        return;
    LONG count = 0;
    client->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        TScopedBstr name;
        if (SUCCEEDED(client->get_accName(child, name.Receive())) && name && visit(*client.Get(), child, name.Get()))
            return;
    }
}

// The texts a window shows: its client area's elements.
inline std::vector<std::wstring> ShownTexts(HWND window)
{
    std::vector<std::wstring> texts;
    VisitShownElements(window, [&](IAccessible&, VARIANT, const std::wstring& name) {
        texts.push_back(name);
        return false;
    });
    return texts;
}

// A left-button press in the middle of the first element of that name (a button's caption, or
// its hint when it shows only a picture), as the mouse gives it; false when the window shows none.
inline bool ClickShown(HWND window, const std::wstring& name)
{
    bool clicked = false;
    VisitShownElements(window, [&](IAccessible& client, VARIANT child, const std::wstring& shown) {
        LONG left = 0, top = 0, width = 0, height = 0;
        if (shown != name || FAILED(client.accLocation(&left, &top, &width, &height, child)))
            return false;
        POINT middle{left + width / 2, top + height / 2};
        ScreenToClient(window, &middle);
        const LPARAM point = MAKELPARAM(middle.x, middle.y);
        PostMessageW(window, WM_MOUSEMOVE, 0, point);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(window, WM_LBUTTONUP, 0, point);
        clicked = true;
        return true;
    });
    return clicked;
}
