#pragma once
// The texts a window shows as assistive technology reads them, for whole-program tests that look
// at another process's skinned window. Header-only, Windows only.
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/ScopedHandle_win.h"

// The texts a window shows, as assistive technology reads them: its client area's elements.
inline std::vector<std::wstring> ShownTexts(HWND window)
{
    const TComApartment com;
    std::vector<std::wstring> texts;
    TComPtr<IAccessible> client;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          ReceiveObject(client))))
        return texts;
    LONG count = 0;
    client->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        TScopedBstr name;
        if (SUCCEEDED(client->get_accName(child, name.Receive())) && name)
            texts.emplace_back(name.Get());
    }
    return texts;
}
