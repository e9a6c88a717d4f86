#pragma once
// Windows-only helpers of the whole-program scenarios that use the program's windows as a user
// does, from the test process: keys, presses, fields and list rows, and the add wizard walked
// from its first page to "Finish". Header-only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShownTexts.h"
#include "support/WinProcess.h"

namespace programwindows {

inline void PressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Keys go to the window with the keyboard focus, on the window's thread.
inline HWND Focused(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus ? info.hwndFocus : window;
}

// The main window shown from the notification area, as a click on the icon shows it; true once
// it is visible.
inline bool RestoreMainWindow(HWND main)
{
    ShowWindow(main, SW_RESTORE);
    return WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 5000);
}

// Opens the view menu under the main window's "View Mode" button and picks the view that
// downPresses arrow presses reach; they pass over the disabled title: 2 All, 3 Reminders, 4 Usage.
inline testing::AssertionResult ChooseView(HWND main, DWORD processId, int downPresses)
{
    if (!ClickShown(main, L"View Mode"))
        return testing::AssertionFailure() << "no \"View Mode\" button shows";
    HWND menu = nullptr;
    if (!WaitUntil([&] { return (menu = FindWindowOf(processId, L"#32768", nullptr, true)) != nullptr; }))
        return testing::AssertionFailure() << "the view menu did not open";
    for (int press = 0; press < downPresses; ++press)
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    return testing::AssertionSuccess();
}

// The visible child windows of the class in the order they were made: on a page of a wizard,
// those of the page shown.
inline std::vector<HWND> VisibleChildren(HWND window, const wchar_t* className)
{
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM value) -> BOOL {
            auto* s = reinterpret_cast<Search*>(value);
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (_wcsicmp(name, s->className) == 0 && IsWindowVisible(child))
                s->found.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline void SetText(HWND field, const std::wstring& text)
{
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline std::vector<std::wstring> RowTexts(HWND listBox)
{
    std::vector<std::wstring> texts;
    const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        if (length <= 0)
            continue;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        texts.push_back(text);
    }
    return texts;
}

// Whether the one visible list of the window shows a row with the text.
inline bool ListShows(HWND window, const std::wstring& text)
{
    const std::vector<HWND> lists = VisibleChildren(window, L"ListBox");
    if (lists.size() != 1)
        return false;
    for (const std::wstring& row : RowTexts(lists[0])) {
        if (row == text)
            return true;
    }
    return false;
}

// The add wizard of the process as it opens on its sites page: the site typed and added with
// Enter, "Next >" to the scan page, Enter past it, the program typed on the last page and added
// with its "Add" button, then Enter for "Finish".
inline testing::AssertionResult AddThroughTheAddWizard(DWORD processId, const std::wstring& site,
                                                       const std::wstring& program)
{
    HWND wizard = nullptr;
    if (!WaitUntil([&] {
            return (wizard = FindWindowOf(processId, L"KeldramiSkinnedWindow", L"Add Websites to your time-limit list",
                                          true)) != nullptr;
        }))
        return testing::AssertionFailure() << "the add wizard did not open";

    // Address and tag; the page may still be on its way when the window shows.
    std::vector<HWND> fields;
    if (!WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 2; }, 5000))
        return testing::AssertionFailure() << "the sites page shows " << fields.size() << " fields, not address and tag";
    const HWND address = fields[0];
    SetText(address, site);
    PressKey(Focused(wizard), VK_RETURN);
    if (!WaitUntil([&] { return ListShows(wizard, site); }, 5000))
        return testing::AssertionFailure() << "Enter did not list the site";

    if (!ClickShown(wizard, L"Next >"))
        return testing::AssertionFailure() << "no \"Next >\" button shows";
    if (!WaitUntil([&] { return !IsWindowVisible(address); }, 5000))
        return testing::AssertionFailure() << "\"Next >\" did not leave the sites page";
    // Filter and the information memo, once the page is all there.
    std::vector<HWND> scanPage;
    if (!WaitUntil([&] { return (scanPage = VisibleChildren(wizard, L"Edit")).size() == 2; }, 5000))
        return testing::AssertionFailure() << "the scan page shows " << scanPage.size() << " edit windows";
    PressKey(Focused(wizard), VK_RETURN);
    if (!WaitUntil([&] { return !IsWindowVisible(scanPage[0]); }, 5000))
        return testing::AssertionFailure() << "Enter did not leave the scan page";

    // File, tag and the information memo.
    if (!WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 3; }, 5000))
        return testing::AssertionFailure() << "the applications page shows " << fields.size() << " edit windows";
    SetText(fields[0], program);
    if (!ClickShown(wizard, L"Add"))
        return testing::AssertionFailure() << "no \"Add\" button shows";
    if (!WaitUntil([&] { return ListShows(wizard, program); }, 5000))
        return testing::AssertionFailure() << "\"Add\" did not list the program";

    PressKey(Focused(wizard), VK_RETURN);
    if (!WaitUntil([&] { return !IsWindow(wizard) || !IsWindowVisible(wizard); }, 10000))
        return testing::AssertionFailure() << "Enter did not finish the wizard";
    return testing::AssertionSuccess();
}

}  // namespace programwindows
