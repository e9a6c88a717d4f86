/*
 * Shows an error through TMessageBoxErrorWindow on a worker thread, so that the test thread can
 * find the resulting standard dialog among that thread's windows, read its caption and control
 * texts, and press OK before joining.
 */
#include "app/MessageBoxErrorWindow_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/WinText.h"

namespace {

struct TFoundDialog {
    HWND Dialog = nullptr;
    std::vector<std::string> Texts;
};

// #32770 is the window class of standard dialogs, message boxes among them; enumeration stops at
// the first one.
BOOL CALLBACK FindDialog(HWND window, LPARAM data)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (std::wstring(className) != L"#32770")
        return TRUE;
    reinterpret_cast<TFoundDialog*>(data)->Dialog = window;
    return FALSE;
}

BOOL CALLBACK CollectText(HWND window, LPARAM data)
{
    wchar_t text[512] = {};
    const int length = GetWindowTextW(window, text, 512);
    reinterpret_cast<TFoundDialog*>(data)->Texts.push_back(Narrow(text, length));
    return TRUE;
}

}  // namespace

TEST(MessageBoxErrorWindowWin, ShowsTheMessageUnderApplicationErrorUntilOk)
{
    const std::string message = "no such table: settings \xE2\x80\x93 K\xC3\xB6ln";
    // Atomic since the worker writes it and the test reads it; while it is still 0 the search
    // finds nothing and retries.
    std::atomic<DWORD> threadId{0};
    std::thread shower([&] {
        threadId = GetCurrentThreadId();
        TMessageBoxErrorWindow().ShowErrorWindow(message);
    });

    // Waits for the box to come up; the bound only keeps a broken run from hanging.
    TFoundDialog found;
    // At most 500 looks 10 ms apart, about five seconds.
    for (int attempt = 0; attempt < 500 && !found.Dialog; ++attempt) {
        EnumThreadWindows(threadId, FindDialog, reinterpret_cast<LPARAM>(&found));
        if (!found.Dialog)
            Sleep(10);
    }
    if (!found.Dialog) {
        // Detached, as joining would block on a box no one closes.
        shower.detach();
        FAIL() << "no message box appeared";
    }
    wchar_t caption[64] = {};
    GetWindowTextW(found.Dialog, caption, 64);
    EnumChildWindows(found.Dialog, CollectText, reinterpret_cast<LPARAM>(&found));
    PostMessageW(found.Dialog, WM_COMMAND, IDOK, 0);
    shower.join();

    EXPECT_EQ(std::wstring(caption), L"Application Error");
    EXPECT_NE(std::find(found.Texts.begin(), found.Texts.end(), message), found.Texts.end());
}
