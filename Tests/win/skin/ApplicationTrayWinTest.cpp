// Minimising the program to the notification area and restoring it, with a real window owned by
// the application window as the main window is.
#include <windows.h>

#include <gtest/gtest.h>

#include "skin/Application_win.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// The application window of the test run, made once like the program's.
HWND ApplicationWindow()
{
    if (!Application().Handle())
        Application().Initialize("Keldrami");
    return Application().Handle();
}

bool HasExStyle(HWND window, LONG_PTR style)
{
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & style) != 0;
}

}  // namespace

TEST(ApplicationTray, MinimiseHidesAndRestoreShowsInFront)
{
    ResetAppearance();
    TBareWindow mainWindow(300, 200, ApplicationWindow());
    TBareWindow other(200, 100);
    TTrayHandlers handlers(mainWindow.Handle());
    ShowWindow(mainWindow.Handle(), SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(mainWindow.Handle()));

    Application().Minimize();
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(mainWindow.Handle()));
    EXPECT_FALSE(IsWindowVisible(ApplicationWindow()));

    // Another window has the foreground when the icon is clicked.
    ShowWindow(other.Handle(), SW_SHOW);
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Handle(); }));

    Application().Restore();
    EXPECT_TRUE(IsWindowVisible(mainWindow.Handle()));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == mainWindow.Handle(); }));
    EXPECT_FALSE(IsWindowVisible(ApplicationWindow()));
}

TEST(ApplicationTray, RestoredWindowHasNoTaskbarButton)
{
    ResetAppearance();
    TBareWindow mainWindow(300, 200, ApplicationWindow());
    Application().ShowFromTray(mainWindow.Handle());
    ASSERT_TRUE(IsWindowVisible(mainWindow.Handle()));
    // The system's rule: a taskbar button for a visible window that is unowned and no tool
    // window, or that asks for one. The owner, hidden, is a tool window and asks for none.
    EXPECT_EQ(ApplicationWindow(), GetWindow(mainWindow.Handle(), GW_OWNER));
    EXPECT_FALSE(HasExStyle(mainWindow.Handle(), WS_EX_APPWINDOW));
    EXPECT_TRUE(HasExStyle(ApplicationWindow(), WS_EX_TOOLWINDOW));
    EXPECT_FALSE(HasExStyle(ApplicationWindow(), WS_EX_APPWINDOW));
    EXPECT_FALSE(IsWindowVisible(ApplicationWindow()));
}

TEST(ApplicationTray, WithoutHandlersMinimiseAndRestoreLeaveTheWindow)
{
    ResetAppearance();
    TBareWindow mainWindow(300, 200, ApplicationWindow());
    ShowWindow(mainWindow.Handle(), SW_SHOW);
    Application().Minimize();
    EXPECT_TRUE(IsWindowVisible(mainWindow.Handle()));
    ShowWindow(mainWindow.Handle(), SW_HIDE);
    Application().Restore();
    EXPECT_FALSE(IsWindowVisible(mainWindow.Handle()));
}

TEST(ApplicationTray, RestoreBringsBackAMinimisedWindow)
{
    ResetAppearance();
    TBareWindow mainWindow(300, 200, ApplicationWindow());
    ShowWindow(mainWindow.Handle(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(mainWindow.Handle()));
    Application().ShowFromTray(mainWindow.Handle());
    EXPECT_FALSE(IsIconic(mainWindow.Handle()));
    EXPECT_TRUE(IsWindowVisible(mainWindow.Handle()));
}
