// The notification icon of a real window with Wine's shell: added and deleted with the object,
// added again when the taskbar is created again, clicked with the real mouse, its tip and balloon
// requests taken by the shell and the balloon shown.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "main/TrayIcon_win.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"
#include "support/WineTray.h"

using namespace skintest;

namespace {

// A window that routes the taskbar's message to its icon, as the main window does.
class TIconWindow : public TBareWindow {
public:
    TIconWindow() : TBareWindow(200, 100), Icon(Handle(), "Keldrami") {}
    TTrayIcon Icon;
    int TaskbarCreatedSeen = 0;
    std::vector<LPARAM> MouseMessages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (Icon.TaskbarCreated(message)) {
            ++TaskbarCreatedSeen;
            return 0;
        }
        if (message == TTrayIcon::CallbackMessage) {
            MouseMessages.push_back(lParam);
            return 0;
        }
        return TBareWindow::WindowProc(message, wParam, lParam);
    }
};

NOTIFYICONDATAW IconRecord(HWND window)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 0;
    return data;
}

// The shell answers a change of an icon it does not have with a failure.
bool ShellHasIcon(HWND window)
{
    NOTIFYICONDATAW data = IconRecord(window);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// What Explorer's end does to the icon: the shell no longer has it.
void LoseIcon(HWND window)
{
    NOTIFYICONDATAW data = IconRecord(window);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

const TDateTime Noon = EncodeDate(2026, 5, 4) + 12 * OneHour;

}  // namespace

TEST(TrayIcon, AddedForTheObjectsLifeAndDeletedAtItsEnd)
{
    ResetAppearance();
    TBareWindow window(200, 100);
    ASSERT_FALSE(ShellHasIcon(window.Handle()));
    {
        TTrayIcon icon(window.Handle(), "Keldrami");
        EXPECT_TRUE(icon.Added());
        EXPECT_TRUE(ShellHasIcon(window.Handle()));
    }
    EXPECT_FALSE(ShellHasIcon(window.Handle()));
}

TEST(TrayIcon, AddedAgainWhenTheTaskbarIsCreated)
{
    ResetAppearance();
    TIconWindow window;
    LoseIcon(window.Handle());
    ASSERT_FALSE(ShellHasIcon(window.Handle()));

    SendMessageW(window.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);

    EXPECT_EQ(1, window.TaskbarCreatedSeen);
    EXPECT_TRUE(window.Icon.Added());
    EXPECT_TRUE(ShellHasIcon(window.Handle()));
}

TEST(TrayIcon, TaskbarCreatedAlsoWhenTheIconSurvived)
{
    ResetAppearance();
    TIconWindow window;
    SendMessageW(window.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_EQ(1, window.TaskbarCreatedSeen);
    EXPECT_TRUE(window.Icon.Added());
    EXPECT_TRUE(ShellHasIcon(window.Handle()));
}

TEST(TrayIcon, OtherMessagesAreNotTheTaskbars)
{
    ResetAppearance();
    TIconWindow window;
    for (UINT message : {UINT{WM_NULL}, UINT{TTrayIcon::CallbackMessage}, UINT{WM_SETTINGCHANGE}})
        EXPECT_FALSE(window.Icon.TaskbarCreated(message)) << message;
}

TEST(TrayIcon, TipAndBalloonReachTheShell)
{
    ResetAppearance();
    TIconWindow window;
    ASSERT_TRUE(window.Icon.Added());

    EXPECT_TRUE(window.Icon.UpdateTip("Keldrami \xE2\x80\x94 01:23 of 02:00 today", Noon));
    // Within the minute the shell is not asked.
    EXPECT_FALSE(window.Icon.UpdateTip("Keldrami \xE2\x80\x94 01:24 of 02:00 today", Noon + 1.0 / SecondsPerDay));
    EXPECT_TRUE(window.Icon.ShowBalloon("Keldrami", "5 minutes left on the list today"));

    LoseIcon(window.Handle());
    EXPECT_FALSE(window.Icon.ShowBalloon("Keldrami", "5 minutes left on the list today"));
    EXPECT_FALSE(window.Icon.UpdateTip("Keldrami \xE2\x80\x94 01:25 of 02:00 today", Noon + 1.0 / 24));
}

TEST(TrayIcon, ClicksOnTheIconArriveAsItsCallbackMessage)
{
    ResetAppearance();
    TIconWindow window;
    const std::vector<HWND> icons = WineTrayIcons();
    ASSERT_EQ(1u, icons.size());

    ClickTrayIcon(icons[0], false);
    EXPECT_TRUE(PumpUntil([&] { return !window.MouseMessages.empty() && window.MouseMessages.back() == WM_LBUTTONUP; }));
    EXPECT_EQ(1, std::count(window.MouseMessages.begin(), window.MouseMessages.end(), LPARAM{WM_LBUTTONDOWN}));

    window.MouseMessages.clear();
    ClickTrayIcon(icons[0], true);
    EXPECT_TRUE(PumpUntil([&] { return !window.MouseMessages.empty() && window.MouseMessages.back() == WM_RBUTTONUP; }));
    EXPECT_EQ(1, std::count(window.MouseMessages.begin(), window.MouseMessages.end(), LPARAM{WM_RBUTTONDOWN}));
    MoveMouseAwayFromTheTray();
}

TEST(TrayIcon, BalloonShowsOverTheIcon)
{
    ResetAppearance();
    MoveMouseAwayFromTheTray();
    TIconWindow window;
    ASSERT_TRUE(window.Icon.Added());
    PumpMessages();
    ASSERT_FALSE(WineTrayBalloonShown());

    ASSERT_TRUE(window.Icon.ShowBalloon("Keldrami", "5 minutes left on the list today"));
    // Wine waits a moment before it shows a balloon.
    EXPECT_TRUE(PumpUntil(WineTrayBalloonShown, 10000));
}
