#pragma once
// The texts a window shows as assistive technology reads them, for whole-program tests that look
// at another process's skinned window. Header-only, Windows only.
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

// The texts a window shows, as assistive technology reads them: its client area's elements.
inline std::vector<std::wstring> ShownTexts(HWND window)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::wstring> texts;
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client))))
        return texts;
    LONG count = 0;
    client->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        BSTR name = nullptr;
        if (SUCCEEDED(client->get_accName(child, &name)) && name) {
            texts.emplace_back(name);
            SysFreeString(name);
        }
    }
    client->Release();
    return texts;
}
