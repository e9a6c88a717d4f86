// Docking and auto-hide on a real skinned window with its real timers: the window docks to the
// work area's edge, slides out in tenths of its width after the user has left it, parks with two
// pixels on the screen, slides back when the mouse comes onto it, docks again when the work area
// changes, and a header drag only picks the side.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "main/AutoHide.h"
#include "main/DockedWindow_win.h"
#include "main/Docking.h"
#include "main/MainTimers_win.h"
#include "skin/BaseFRM.h"
#include "support/SkinWindows.h"
#include "support/WorkArea.h"

using namespace skintest;

namespace {

RECT Bounds(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

// A window wired the way the main window wires docking and auto-hide to its messages.
class TDockTestWindow : public TfrmBase {
public:
    TDockTestWindow()
        : TfrmBase(nullptr, "Docked", 200, 300), timers(Handle()),
          docked(*this, timers, [] { return false; }, [] { return false; }, [] {}),
          docking(docked, Appearance()), autoHide(docked, timers, docking, Appearance())
    {
    }
    // The other tests find the appearance as a fresh program has it.
    ~TDockTestWindow() override
    {
        Appearance().SetAutohide(false);
        Appearance().SetAlign(AlignRight);
    }

    TWindowTimers timers;
    TDockedWindow docked;
    TDocking docking;
    TAutoHide autoHide;
    // The left edge after every move.
    std::vector<int> lefts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_TIMER:
            if (const auto timer = TWindowTimers::FromId(wParam)) {
                if (*timer == TMainTimer::Deactivation)
                    autoHide.tmrDeactivationTimer();
                else if (*timer == TMainTimer::Autohide)
                    autoHide.tmrAutohideTimer();
                else if (*timer == TMainTimer::AutohideSlide)
                    autoHide.tmrAutohideSlideTimer();
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            autoHide.pnlBodyMouseMove();
            break;
        case WM_WINDOWPOSCHANGED:
            lefts.push_back(reinterpret_cast<const WINDOWPOS*>(lParam)->x);
            break;
        case WM_SETTINGCHANGE: {
            const LRESULT result = TfrmBase::WindowProc(message, wParam, lParam);
            docking.SettingChanged(wParam);
            return result;
        }
        default:
            break;
        }
        return TfrmBase::WindowProc(message, wParam, lParam);
    }
    bool CanMoveTo(int left, int top) override { return docking.CanMoveTo(left, top); }
};

// Another program's window takes the focus and the mouse goes away from the docked window.
class TUserElsewhere {
public:
    TUserElsewhere() : FOther(nullptr, "Elsewhere", 200, 100)
    {
        FOther.Show();
        SetWindowPos(FOther.Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetForegroundWindow(FOther.Handle());
        SetCursorPos(50, 50);
    }

private:
    TfrmBase FOther;
};

TEST(DockedWindow, ARightDockedWindowSlidesOutParksWithTwoPixelsAndComesBackUnderTheMouse)
{
    ResetAppearance(0);
    Appearance().SetAutohide(true);
    TDockTestWindow window;
    window.Show();
    window.docking.SetAlign(AlignRight);
    const RECT work = WorkAreaNow();
    const RECT docked = Bounds(window.Handle());
    const int width = docked.right - docked.left;
    EXPECT_EQ(docked.right, work.right);
    EXPECT_EQ(docked.top, work.top);

    {
        TUserElsewhere user;
        window.lefts.clear();
        ASSERT_TRUE(PumpUntil([&] { return window.docked.SlideState() == SlideParked; }, 10000));
    }
    EXPECT_EQ(Bounds(window.Handle()).left, work.right - ParkedVisiblePixels);
    ASSERT_GE(window.lefts.size(), 3u);
    for (std::size_t i = 1; i + 1 < window.lefts.size(); ++i)
        EXPECT_EQ(window.lefts[i] - window.lefts[i - 1], width / 10) << i;
    EXPECT_FALSE(window.timers.Enabled(TMainTimer::AutohideSlide));
    EXPECT_FALSE(window.timers.Enabled(TMainTimer::Autohide));

    // The mouse onto the two pixels left on the screen.
    SetCursorPos(work.right - 1, docked.top + 100);
    PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, PointParam(0, 100));
    ASSERT_TRUE(PumpUntil([&] { return window.docked.SlideState() == SlideShown; }, 5000));
    EXPECT_EQ(Bounds(window.Handle()).left, docked.left);
}

TEST(DockedWindow, ALeftDockedWindowParksWithTwoPixelsAtTheLeftEdge)
{
    ResetAppearance(0);
    Appearance().SetAutohide(true);
    TDockTestWindow window;
    window.Show();
    window.docking.SetAlign(AlignLeft);
    const RECT work = WorkAreaNow();
    EXPECT_EQ(Bounds(window.Handle()).left, work.left);
    {
        TUserElsewhere user;
        SetCursorPos(work.right - 50, work.bottom - 50);
        ASSERT_TRUE(PumpUntil([&] { return window.docked.SlideState() == SlideParked; }, 10000));
    }
    EXPECT_EQ(Bounds(window.Handle()).right, work.left + ParkedVisiblePixels);
}

TEST(DockedWindow, AChangedWorkAreaDocksTheWindowAgainAndBringsAParkedOneBack)
{
    ResetAppearance(0);
    TWorkAreaRestore restore;
    TDockTestWindow window;
    window.Show();
    window.docking.SetAlign(AlignRight);
    const RECT before = WorkAreaNow();
    const int width = Bounds(window.Handle()).right - Bounds(window.Handle()).left;
    window.docked.SetSlideState(SlideParked);
    SetWindowPos(window.Handle(), nullptr, before.right - ParkedVisiblePixels, before.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A taskbar along the right edge.
    RECT narrower = before;
    narrower.right -= 60;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &narrower, 0));
    ASSERT_EQ(WorkAreaNow().right, narrower.right);
    SendMessageW(window.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(window.docked.SlideState(), SlideShown);
    EXPECT_EQ(Bounds(window.Handle()).left, narrower.right - width);

    // Another setting, or the same work area again, leaves the window where it is.
    SetWindowPos(window.Handle(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    SendMessageW(window.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA + 1, 0);
    EXPECT_EQ(Bounds(window.Handle()).left, 100);
}

// Presses on the header and moves the mouse, left button held, to a screen point.
void DragHeaderTo(HWND window, POINT screen)
{
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 20));
    const RECT bounds = Bounds(window);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(screen.x - bounds.left, screen.y - bounds.top));
    SendMessageW(window, WM_LBUTTONUP, 0, PointParam(screen.x - bounds.left, screen.y - bounds.top));
}

TEST(DockedWindow, AHeaderDragToTheOtherHalfDocksThereAndTheWindowNeverFollowsTheMouse)
{
    ResetAppearance(0);
    TDockTestWindow window;
    window.Show();
    window.docking.SetAlign(AlignRight);
    const RECT work = WorkAreaNow();
    const int width = Bounds(window.Handle()).right - Bounds(window.Handle()).left;

    DragHeaderTo(window.Handle(), {work.right - 300, 400});
    EXPECT_EQ(Bounds(window.Handle()).left, work.right - width);
    EXPECT_EQ(Bounds(window.Handle()).top, work.top);

    DragHeaderTo(window.Handle(), {work.left + 150, 400});
    EXPECT_EQ(window.docking.Align(), AlignLeft);
    EXPECT_EQ(Bounds(window.Handle()).left, work.left);
    EXPECT_EQ(Bounds(window.Handle()).top, work.top);

    DragHeaderTo(window.Handle(), {work.right - 100, 400});
    EXPECT_EQ(window.docking.Align(), AlignRight);
    EXPECT_EQ(Bounds(window.Handle()).left, work.right - width);
}

}  // namespace
