// The real main window on the desktop under Wine: the notification icon's callback and Wine's own
// tray icon show and hide it, the paired hot key toggles it, a locked session pauses the counting,
// it docks to the work area's edge and parks there with auto-hide, and focus mode starts from its
// button through the real "Block Mode" dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DateTime.h"
#include "main/MainFRM.h"
#include "main/MainTimers_win.h"
#include "main/TrayIcon_win.h"
#include "monitor/UsageLogger.h"
#include "platform/Desktop_win.h"
#include "skin/Application_win.h"
#include "skin/SkinDrawing_win.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/MainWindowFixture.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"
#include "support/WineTray.h"
#include "support/WorkArea.h"

using namespace skintest;

namespace {

// Test fixture for these desktop tests. Its teardown stores no auto-hide and a right dock before
// the base teardown runs. Tests here switch auto-hide on or drag the window to the left, and any
// window built later reads these stored values at construction.
class MainWindowDesktop : public MainWindow {
protected:
    void TearDown() override
    {
        Appearance().SetAutohide(false);
        Appearance().SetAlign(AlignRight);
        MainWindow::TearDown();
    }
};

// Returns the window's screen rectangle. If GetWindowRect fails, the value-initialised rectangle
// stays all zeros.
RECT Bounds(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

// Clicks the middle of a control, taking the control's Left and Top as coordinates in the window.
// A control at (100, 10) sized 40 by 20 is clicked at (120, 20).
void ClickControl(const TfrmBase& window, const TGraphicControl& control)
{
    Click(window.Handle(), control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
}

// The width of a line of the label's text in designed pixels.
int CaptionWidth(const TLabel& label)
{
    // Measures on the screen's device context with the label's font selected. The previous object
    // is selected back before the context is released, so the screen context is left as it was
    // found.
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, SharedFont(label.Font()));
    const std::wstring text = Widen(label.Caption());
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// Sends the icon's callback message with WM_LBUTTONDOWN in lParam, which is the form the shell
// uses for a press on the icon. It then pumps, so anything the handler posted has run before the
// caller checks the window.
void ClickTrayCallback(const TfrmMain& main)
{
    SendMessageW(main.Handle(), TTrayIcon::CallbackMessage, 0, WM_LBUTTONDOWN);
    PumpMessages();
}

// The hot key's identifier is the global atom of that name. ASSERT_NE in a function returning void
// only ends this helper early, so the test goes on and fails at its own checks. The message is
// pumped so it is handled before the function returns.
void PressHotKey()
{
    const ATOM id = GlobalFindAtomW(L"OTA_ALT_Hotkey");
    ASSERT_NE(id, 0);
    const HWND main = FindWindowW(L"KeldramiSkinnedWindow", L"Keldrami");
    PostMessageW(main, WM_HOTKEY, id, MAKELPARAM(MOD_ALT, 0));
    PumpMessages();
}

// A fixture program's window, listed and in the foreground, so that each scan tick logs its time.
class TListedForegroundProgram {
public:
    // The title carries the process id, so two test runs at once each find only their own fixture
    // window. The constructor waits for the window to appear and lists the program by the image
    // path of the process that owns it. It then saves the lists, brings the window to the front
    // and waits up to five seconds for the foreground to switch.
    TListedForegroundProgram()
        : FTitle(L"Keldrami desktop test " + std::to_wstring(GetCurrentProcessId())),
          FProcess(TestExecutableFolder() + L"fixture_window.exe", L"\"" + FTitle + L"\"")
    {
        WaitUntil([&] { return (Window = FindWindowW(L"KeldramiFixtureWindow", FTitle.c_str())) != nullptr; });
        TWin32Desktop desktop;
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = "Fixture";
        item->Name = ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(Window));
        item->ItemType = ItemTypeApplication;
        Options().MonitoredList().Add("Fixture", std::move(item));
        // Saved, so that the logger's list of today has it.
        Options().SaveLists();
        SetForegroundWindow(Window);
        WaitUntil([&] { return GetForegroundWindow() == Window; }, 5000);
    }

    // The fixture window's handle, null until the constructor's wait finds it.
    HWND Window = nullptr;

private:
    // Must stay declared before FProcess: members are initialised in declaration order, and
    // FProcess's command line is built from FTitle.
    std::wstring FTitle;
    TTestProcess FProcess;
};

TEST_F(MainWindowDesktop, TheIconsCallbackShowsAndHidesItButNotWhileAModalWindowIsOpen)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ASSERT_FALSE(IsWindowVisible(main.Handle()));
    ClickTrayCallback(main);
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    EXPECT_FALSE(IsIconic(main.Handle()));
    ClickTrayCallback(main);
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    ClickTrayCallback(main);
    ASSERT_TRUE(IsWindowVisible(main.Handle()));

    // Set inside the notice's modal loop. The script sends a callback press while the notice is up
    // and records whether the window is still shown. It then presses Return to close the notice
    // and end ShowMessage.
    bool visibleWithNotice = false;
    TModalScript script({[&] {
        const HWND notice = FindWindowW(L"KeldramiSkinnedWindow", L"Please Note");
        SendMessageW(main.Handle(), TTrayIcon::CallbackMessage, 0, WM_LBUTTONDOWN);
        visibleWithNotice = IsWindowVisible(main.Handle());
        PressKey(notice, VK_RETURN);
    }});
    TfrmBase::ShowMessage(main.Handle(), "A notice", "Please Note");
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(visibleWithNotice);
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
}

// Waits up to five seconds for Wine's tray to list an icon. It then clicks the last icon listed
// and waits for the window to show.
TEST_F(MainWindowDesktop, AClickOnWinesTrayIconShowsIt)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ASSERT_TRUE(main.TrayIcon().Added());
    ASSERT_TRUE(PumpUntil([] { return !WineTrayIcons().empty(); }, 5000));
    ClickTrayIcon(WineTrayIcons().back(), false);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main.Handle()) != FALSE; }, 5000));
    // Leaves the pointer away from the tray for the tests that follow.
    MoveMouseAwayFromTheTray();
}

TEST_F(MainWindowDesktop, ARightPressOnTheIconBringsItInFrontForTheTrayMenuWhichShowsNothing)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    TfrmBase other(nullptr, "Elsewhere", 200, 100);
    other.Show();
    // Another window takes the foreground first, so only the right press can bring the main window
    // back to the front.
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Handle(); }));
    SendMessageW(main.Handle(), TTrayIcon::CallbackMessage, 0, WM_RBUTTONDOWN);
    PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), main.Handle());
    EXPECT_EQ(OpenMenuWindow(), nullptr) << "its only item, Exit, is hidden";
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
}

TEST_F(MainWindowDesktop, MinimizeEscapeAndCloseHideItUnlessAModalWindowIsOpen)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // Each call toggles the window through the callback. Each step below hides the window, so the
    // next call shows it again and reports whether it did.
    const auto shown = [&] {
        ClickTrayCallback(main);
        return IsWindowVisible(main.Handle()) != FALSE;
    };
    ASSERT_TRUE(shown());
    ClickControl(main, *main.Header->btnMinimize);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(main.Handle())) << "Minimize button";

    ASSERT_TRUE(shown());
    // A single Escape key-down with a repeat count of 1, handed to the shortcut check as the
    // message loop would hand it. IsShortCut returns true when it handles the key.
    const MSG escape{main.Handle(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    EXPECT_TRUE(TfrmBase::IsShortCut(escape));
    EXPECT_FALSE(IsWindowVisible(main.Handle())) << "Escape";

    ASSERT_TRUE(shown());
    // A disabled window is what an open modal dialog leaves its owner with. While it is disabled,
    // neither WM_CLOSE nor the minimise action hides it.
    EnableWindow(main.Handle(), FALSE);
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    main.actMinimizeExecute();
    EXPECT_TRUE(IsWindowVisible(main.Handle())) << "a modal window holds it";
    EnableWindow(main.Handle(), TRUE);
    // Once the window is enabled again, WM_CLOSE hides it but does not destroy it.
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main.Handle()));
    EXPECT_FALSE(IsWindowVisible(main.Handle())) << "closing";
}

TEST_F(MainWindowDesktop, TwoHotKeyPressesWithinHalfASecondToggleItAndFurtherApartDoNothing)
{
    // The fake program clock drives the hot key's timing, so the gaps between the presses below
    // are exact.
    TFakeProgramClock clock(46000.5);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // The window's construction counts as a press; the first real press comes long after it.
    clock.Source.AdvanceSeconds(5);
    // This press comes 5 s after construction, too late to pair with it. The next press, 0.4 s
    // later, completes a pair and shows the window.
    PressHotKey();
    clock.Source.AdvanceSeconds(0.4);
    PressHotKey();
    EXPECT_TRUE(IsWindowVisible(main.Handle())) << "shown";

    // This press follows the pair at once but does not pair with its last press, because the press
    // that completed a pair is used up. The next press comes 0.6 s later, too late to pair, so the
    // window stays shown.
    PressHotKey();
    clock.Source.AdvanceSeconds(0.6);
    PressHotKey();
    EXPECT_TRUE(IsWindowVisible(main.Handle())) << "0.6 s apart";

    // Comes 0.4 s after the previous press, which was left unpaired, so these two make a pair and
    // hide the window.
    clock.Source.AdvanceSeconds(0.4);
    PressHotKey();
    EXPECT_FALSE(IsWindowVisible(main.Handle())) << "the last press and this one make a pair: hidden";
}

TEST_F(MainWindowDesktop, ALockedSessionLogsNothingAndTheTickAfterTheUnlockOnlyItsSeconds)
{
    TFakeProgramClock clock(46000.5);
    // An eight-hour limit (28800 s) with reminders only, so the seconds counted here never trigger
    // the limit's action.
    SetLimit(28800, TExpirationAction::ReminderOnly);
    // A one-second scan period gives several ticks within the real-time waits below.
    Options().ScanPeriodSeconds = 1;
    TListedForegroundProgram program;
    ASSERT_EQ(GetForegroundWindow(), program.Window);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // The day's total before the lock, which the lock must leave unchanged.
    const std::int32_t before = main.Cycle().Logger().Total;

    SendMessageW(main.Handle(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_TRUE(main.Cycle().IsPaused());
    // Ten minutes of fake time pass while the session is locked, and none of them may be logged.
    clock.Source.AdvanceSeconds(600);
    // Several scan ticks' worth while locked.
    PumpUntil([] { return false; }, 2500);
    EXPECT_EQ(main.Cycle().Logger().Total, before);

    SendMessageW(main.Handle(), WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_FALSE(main.Cycle().IsPaused());
    // Three seconds pass after the unlock. The next tick must log exactly these 3, not the 600
    // locked seconds before them, so the total becomes before + 3.
    clock.Source.AdvanceSeconds(3);
    ASSERT_TRUE(PumpUntil([&] { return main.Cycle().Logger().Total != before; }, 5000));
    EXPECT_EQ(main.Cycle().Logger().Total, before + 3);
    EXPECT_FALSE(IsWindowVisible(main.Handle())) << "the session change minimises";
}

TEST_F(MainWindowDesktop, ASuspendPausesItsTimersUntilTheResumeAndHidesIt)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    // The suspend broadcast is answered with TRUE, pauses the scan cycle and hides the window. The
    // resume broadcast unpauses the cycle.
    EXPECT_EQ(SendMessageW(main.Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
    EXPECT_TRUE(main.Cycle().IsPaused());
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    SendMessageW(main.Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    EXPECT_FALSE(main.Cycle().IsPaused());
}

TEST_F(MainWindowDesktop, ARightDockedWindowParksWithTwoPixelsAndTheMouseOverThemBringsItBack)
{
    // Auto-hide is stored before the window is built, so the window reads it at construction. The
    // fixture's teardown switches it off again.
    Appearance().SetAutohide(true);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    const RECT work = WorkAreaNow();
    const RECT docked = Bounds(main.Handle());
    // Once shown through the callback, the window docks to the work area's top right corner.
    EXPECT_EQ(docked.right, work.right);
    EXPECT_EQ(docked.top, work.top);

    {
        // Another window in front and the mouse away from the panel.
        TfrmBase other(nullptr, "Elsewhere", 200, 100);
        other.Show();
        SetWindowPos(other.Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetForegroundWindow(other.Handle());
        SetCursorPos(50, 50);
        // Parking may take up to ten seconds. The other window is destroyed at the block's end,
        // only after the panel has parked.
        ASSERT_TRUE(PumpUntil([&] { return main.DockedWindow().SlideState() == SlideParked; }, 10000));
    }
    // When parked, only ParkedVisiblePixels of the panel stay inside the work area. With a right
    // edge at 1920 and 2 pixels, its left edge is 1918.
    EXPECT_EQ(Bounds(main.Handle()).left, work.right - ParkedVisiblePixels);

    // The real cursor moves over the visible strip, and a move message at client point (0, 100) is
    // posted as well. The panel must then slide back to its docked left edge.
    SetCursorPos(work.right - 1, docked.top + 100);
    PostMessageW(main.Handle(), WM_MOUSEMOVE, 0, PointParam(0, 100));
    ASSERT_TRUE(PumpUntil([&] { return main.DockedWindow().SlideState() == SlideShown; }, 5000));
    EXPECT_EQ(Bounds(main.Handle()).left, docked.left);
}

TEST_F(MainWindowDesktop, AChangedWorkAreaDocksItAgain)
{
    // Puts the work area back at the end of the scope, since the test changes it for the whole
    // session.
    TWorkAreaRestore restore;
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    RECT narrower = WorkAreaNow();
    narrower.right -= 60;
    // The work area is narrowed by 60 pixels without broadcasting the change, because the last
    // argument is 0. The test therefore sends WM_SETTINGCHANGE to the window itself, and the
    // window must redock its right edge to the new edge.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &narrower, 0));
    SendMessageW(main.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(Bounds(main.Handle()).right, narrower.right);
}

// Presses on the header and moves the mouse, left button held, to a screen point.
void DragHeaderTo(HWND window, POINT screen)
{
    // The press is at client point (50, 20). The move and release carry the screen target, offset
    // by the window rectangle read after the press. With the window at left 1600, top 0 and a
    // target of (100, 300), both messages carry (-1500, 300).
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 20));
    const RECT bounds = Bounds(window);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(screen.x - bounds.left, screen.y - bounds.top));
    SendMessageW(window, WM_LBUTTONUP, 0, PointParam(screen.x - bounds.left, screen.y - bounds.top));
}

TEST_F(MainWindowDesktop, AHeaderDragDocksItLeftAndTheStoredSideHoldsForTheNextWindow)
{
    // The work area is read once and compared against both windows.
    const RECT work = WorkAreaNow();
    {
        TfrmMain main(nullptr, actions, TestProgramFiles());
        ClickTrayCallback(main);
        DragHeaderTo(main.Handle(), {work.left + 100, 300});
        // Dropped near the left edge, the window docks left at the work area's top left corner.
        EXPECT_EQ(main.Docking().Align(), AlignLeft);
        EXPECT_EQ(Bounds(main.Handle()).left, work.left);
        EXPECT_EQ(Bounds(main.Handle()).top, work.top);
    }
    // Checked after the first window is destroyed: the left side stays stored, and the next window
    // opens there. The teardown restores the right side.
    EXPECT_EQ(Appearance().Align(), AlignLeft);
    TfrmMain next(nullptr, actions, TestProgramFiles());
    EXPECT_EQ(Bounds(next.Handle()).left, work.left);
}

TEST_F(MainWindowDesktop, AHeaderDragWhileAutoHideSlidesOrHasParkedItMovesNothing)
{
    const RECT work = WorkAreaNow();
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    // The window is docked right first, so a drag that took effect would show as a change of side
    // or position.
    main.Docking().SetAlign(AlignRight);
    const RECT docked = Bounds(main.Handle());
    // For each of the three sliding or parked states, the drag must leave the side and position as
    // they were. SCOPED_TRACE names the state in any failure.
    for (const std::uint8_t slide : {SlideHiding, SlideParked, SlideShowing}) {
        SCOPED_TRACE(int(slide));
        main.DockedWindow().SetSlideState(slide);
        DragHeaderTo(main.Handle(), {work.left + 100, 300});
        EXPECT_EQ(main.Docking().Align(), AlignRight);
        EXPECT_EQ(Bounds(main.Handle()).left, docked.left);
        EXPECT_EQ(Bounds(main.Handle()).top, docked.top);
    }
}

TEST_F(MainWindowDesktop, TheToolsButtonPopsItsMenuWhoseAutoHideItemFollowsTheStoredValue)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    // Set inside the menu's modal loop.
    bool opened = false;
    // The script records that the menu opened, then highlights the first item with one Down and
    // chooses it with Return.
    TModalScript script({[&] {
        const HWND menu = OpenMenuWindow();
        opened = menu != nullptr;
        // "Auto-hide" is the first item.
        for (WPARAM key : {VK_DOWN, VK_RETURN})
            PostMessageW(menu, WM_KEYDOWN, key, 1);
    }});
    ClickControl(main, *main.Header->btnLinks);
    PumpMessages();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(opened);
    // The teardown left auto-hide off, so choosing the item stores it as on.
    EXPECT_TRUE(Appearance().Autohide());
}

TEST_F(MainWindowDesktop, FocusModeFromItsButtonThroughTheRealDialog)
{
    Options().ScanPeriodSeconds = 1;
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ClickTrayCallback(main);
    TMainHeader& header = *main.Header;
    // The script has two steps. The first runs once the Block Mode dialog is up: it checks that
    // keyboard focus is inside the dialog, puts the caret at the start with nothing selected, and
    // posts the digits 0130. The second step presses Return in whatever has focus, which accepts
    // the dialog.
    TModalScript script({
        [&] {
            const HWND dialog = FindWindowW(L"KeldramiSkinnedWindow", L"Block Mode");
            const HWND entry = GetFocus();
            EXPECT_EQ(GetAncestor(entry, GA_ROOT), dialog);
            SendMessageW(entry, EM_SETSEL, 0, 0);
            for (const wchar_t c : std::wstring(L"0130"))
                PostMessageW(entry, WM_CHAR, c, 1);
        },
        [&] { PressKey(GetFocus(), VK_RETURN); },
    });
    // Clicking the header's focus button opens the dialog, and the script closes it.
    ClickControl(main, *header.btnFocus);
    PumpMessages();
    EXPECT_FALSE(script.TimedOut());
    // Once the dialog is accepted, focus mode hides the time and the focus button and shows the
    // focus display.
    ASSERT_TRUE(main.Cycle().InFocusMode());
    EXPECT_TRUE(header.lblMain_FocusTimeTitle->Visible());
    EXPECT_FALSE(header.btnFocus->Visible());
    EXPECT_FALSE(header.lblMain_Time->Visible());
    EXPECT_EQ(header.lblMain_FocusTimeTitle->Caption(), "Focus Started:");
    EXPECT_EQ(header.lblMain_FocusTime->Caption(), "00:00");

    // The mode link switches the display to the end time, 01:30 from the typed digits.
    ClickControl(main, *header.lblMain_FocusModeTimeLink);
    PumpMessages();
    EXPECT_EQ(header.lblMain_FocusTimeTitle->Caption(), "Focus Ends In:");
    EXPECT_EQ(header.lblMain_FocusTime->Caption(), "01:30");
    EXPECT_EQ(header.lblMain_FocusModeTimeLink->Caption(), "Show Time Now");

    // Each mode's link fits on the panel, clear of the time.
    for (int mode = 0; mode < 3; ++mode) {
        const TLabel& link = *header.lblMain_FocusModeTimeLink;
        SCOPED_TRACE(link.Caption());
        // The caption must fit inside the label, the label must fit inside the panel, and the
        // label must start right of the drawn time text.
        EXPECT_LE(CaptionWidth(link), link.Width());
        EXPECT_LE(link.BoundsRect().right, header.pnlMain_FocusTime->BoundsRect().right);
        EXPECT_GE(link.Left(), header.lblMain_FocusTime->Left() + CaptionWidth(*header.lblMain_FocusTime));
        main.actChangeFocusModeTimeFormatExecute();
    }
}

TEST_F(MainWindowDesktop, AfterTheFirstRunItShowsAndItsIconSaysWhereItLives)
{
    // Moves the pointer off the tray and waits up to 15 s for a balloon left by an earlier test to
    // close, so the balloon seen below comes from this window.
    MoveMouseAwayFromTheTray();
    ASSERT_TRUE(PumpUntil([] { return !WineTrayBalloonShown(); }, 15000)) << "a balloon of an earlier test";
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ASSERT_FALSE(IsWindowVisible(main.Handle()));
    // The window is built hidden. The first-run call shows it and makes its icon show a balloon,
    // which Wine must report within ten seconds.
    main.ShowAfterFirstRun();
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    EXPECT_TRUE(PumpUntil(WineTrayBalloonShown, 10000));
}

TEST_F(MainWindowDesktop, WithinFiveMinutesOfTheLimitTheScanTickShowsTheWarningBalloonOverTheIcon)
{
    // A twenty-minute limit with 16 minutes already logged leaves 1200 − 960 = 240 s. That is
    // inside the five minutes that bring the warning.
    SetLimit(20 * 60, TExpirationAction::ReminderOnly);
    ListApplication("Game", "C:\\Games\\game.exe");
    LogSeconds("C:\\Games\\game.exe", 16 * 60);
    Options().ScanPeriodSeconds = 1;
    MoveMouseAwayFromTheTray();
    ASSERT_TRUE(PumpUntil([] { return !WineTrayBalloonShown(); }, 15000)) << "a balloon of an earlier test";
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // The window's logger starts from the logged 960 seconds. The first one-second scan tick must
    // then show the balloon.
    ASSERT_EQ(main.Cycle().Logger().Total, 16 * 60);
    EXPECT_TRUE(PumpUntil(WineTrayBalloonShown, 10000));
}

}  // namespace
