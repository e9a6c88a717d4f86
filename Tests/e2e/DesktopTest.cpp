// The real Keldrami.exe in the notification area: a click on its icon in Wine's tray shows the
// main window, docked at the right edge of the work area, and the next click hides it again; a
// second start of the program shows it too. Until it is shown, it loads no library that only a
// shown window needs.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/WinText.h"
#include "support/ProcessModules.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/WinProcess.h"
#include "support/WineTray.h"
#include "support/WorkArea.h"

using namespace skintest;

namespace {

using Desktop = TProgramScenarioTest;

TEST_F(Desktop, AClickOnTheTrayIconShowsTheDockedWindowAndTheNextHidesIt)
{
    WriteEarlierStart();
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForStartedMainWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([] { return !WineTrayIcons().empty(); }, 15000)) << "no icon in Wine's tray";
    EXPECT_FALSE(IsWindowVisible(main));
    // Out of sight the program has no list, field or drop-down, draws no picture and talks to no
    // COM object, so it has loaded neither the common controls, the imaging component nor COM.
    for (const wchar_t* library : {L"comctl32.dll", L"windowscodecs.dll", L"ole32.dll", L"oleaut32.dll"})
        EXPECT_FALSE(ProcessHasModule(program.Id(), library)) << Narrow(library);

    ClickTrayIcon(WineTrayIcons().back(), false);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return ProcessHasModule(program.Id(), L"windowscodecs.dll"); }, 10000))
        << "the shown window draws its pictures";
    EXPECT_TRUE(ProcessHasModule(program.Id(), L"comctl32.dll")) << "the shown window has its lists and fields";
    RECT bounds{};
    GetWindowRect(main, &bounds);
    const RECT work = WorkAreaNow();
    EXPECT_EQ(bounds.right, work.right);
    EXPECT_EQ(bounds.top, work.top);

    // Two clicks within the double-click time would make the second a double click.
    Sleep(GetDoubleClickTime() + 100);
    ClickTrayIcon(WineTrayIcons().back(), false);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) == FALSE; }, 10000));
    MoveMouseAwayFromTheTray();
    EXPECT_TRUE(program.Running());
}

// Starting the program again: the refused start says so, and once that is dismissed the running
// one shows its window.
TEST_F(Desktop, ASecondStartShowsTheRunningMainWindow)
{
    WriteEarlierStart();
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForStartedMainWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(IsWindowVisible(main));

    TTestProcess again(distFolder + L"Keldrami.exe");
    HWND note = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (note = FindProcessWindow(again.Id(), L"Please Note")) != nullptr; }));
    EXPECT_FALSE(IsWindowVisible(main)) << "shown only once the note is dismissed";
    programwindows::PressKey(note, VK_RETURN);
    ASSERT_TRUE(again.WaitForExit(20000));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 10000));
    EXPECT_TRUE(program.Running());
}

}  // namespace
