#pragma once
// Helpers of the tests of menus, hints and system dialogs over skinned windows: finding the
// windows the system opens for them on this thread.
#include <windows.h>

#include <string>
#include <vector>

namespace skintest {

inline std::wstring WindowClassName(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

inline std::wstring WindowTitle(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// The windows of this thread of the class (also hidden ones), newest first.
inline std::vector<HWND> ThreadWindowsOfClass(const wchar_t* className)
{
    struct TSearch {
        const wchar_t* ClassName;
        std::vector<HWND> Found;
    } search{className, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* search = reinterpret_cast<TSearch*>(param);
            if (lstrcmpiW(WindowClassName(window).c_str(), search->ClassName) == 0)
                search->Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The open pop-up menu of this thread, or null.
inline HWND OpenMenuWindow()
{
    for (HWND window : ThreadWindowsOfClass(L"#32768")) {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// The visible dialog box of this thread owned by the window, or null.
inline HWND OwnedDialog(HWND owner)
{
    for (HWND window : ThreadWindowsOfClass(L"#32770")) {
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner)
            return window;
    }
    return nullptr;
}

}  // namespace skintest
