// The notification icon's menu over a real window: its hidden "&Exit", the window in front while
// it is open, and the WM_NULL that follows it.
#include <windows.h>

#include <gtest/gtest.h>

#include "main/TrayMenu_win.h"
#include "support/BareWindow.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

class TTrayMenuWindow : public TBareWindow {
public:
    TTrayMenuWindow() : TBareWindow(200, 100), Menu(*this, [this] { ++Exits; }) {}
    TTrayMenu Menu;
    int Exits = 0;
    int NullMessages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NULL)
            ++NullMessages;
        return TBareWindow::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(TrayMenu, HoldsOnlyTheHiddenExitWhichEndsTheProgram)
{
    ResetAppearance();
    TTrayMenuWindow window;
    ASSERT_EQ(1u, window.Menu.pmnTray.Items.Count());
    TMenuItem& exit = window.Menu.pmnTray.Items.Item(0);
    EXPECT_EQ(&exit, &window.Menu.miExit);
    EXPECT_EQ("&Exit", exit.Caption);
    EXPECT_FALSE(exit.Visible);
    EXPECT_EQ(0, window.Exits);
    exit.Click();
    EXPECT_EQ(1, window.Exits);
}

TEST(TrayMenu, PopupBringsTheWindowInFrontAndPostsWmNullAfter)
{
    ResetAppearance();
    TTrayMenuWindow window;
    window.Show();
    TBareWindow other(200, 100);
    ShowWindow(other.Handle(), SW_SHOW);
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Handle(); }));
    PumpMessages();
    window.NullMessages = 0;

    {
        // With nothing visible in it the system shows no menu; one that opened all the same is
        // closed, so that a failure cannot hang the test.
        TModalScript script({[] { EndMenu(); }});
        window.Menu.Popup();
    }
    EXPECT_EQ(nullptr, OpenMenuWindow());
    EXPECT_EQ(window.Handle(), GetForegroundWindow());
    EXPECT_EQ(0, window.NullMessages);
    EXPECT_TRUE(PumpUntil([&] { return window.NullMessages == 1; }));
    EXPECT_EQ(0, window.Exits);
}
