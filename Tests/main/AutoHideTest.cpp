/*
 * Tests the auto-hide behaviour that slides a docked window off the screen edge and back, by
 * calling TAutoHide's timer and mouse handlers directly instead of waiting for real timers. The
 * fixture builds one fake window and one recording timer set and shares them with the appearance
 * settings, the docking object and the auto-hide object, with auto-hide switched on in SetUp. Each
 * test sets window flags and timer states, calls one handler, then checks which timers run and
 * where the window moved. The tests follow the flow the handlers form: the deactivation timer
 * starts the wait, the end of the wait starts the slide, and each slide tick steps the window
 * until it is parked or shown again; a mouse move on a parked window starts the slide back.
 */
#include "main/AutoHide.h"

#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "platform/SystemFileContents.h"
#include "support/FakeDockWindow.h"
#include "support/RecordingTimers.h"
#include "support/TempDir.h"

namespace {

class AutoHide : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake window reads the very map the recorder switches, so both sides see the same on
        // and off state.
        window.Timers = &timers.Enabled;
        appearance.SetAutohide(true);
    }

    // Docks the window to the side, shown.
    void DockTo(std::uint8_t align)
    {
        // Docking moves the window into place, so the recorded moves and switches are cleared
        // afterwards; later checks then count only what the auto-hide handlers did.
        docking.SetAlign(align);
        window.Lefts.clear();
        timers.Switches.clear();
    }
    // The slide timer fires until it stops; how often it fired.
    int Slide()
    {
        int ticks = 0;
        // The 100-tick cap ends the loop even if a slide never stops its own timer; the tick count
        // is returned so a test can check it, such as 11 for a right-docked slide.
        while (timers.Enabled[TMainTimer::AutohideSlide] && ticks < 100) {
            autoHide.tmrAutohideSlideTimer();
            ++ticks;
        }
        return ticks;
    }
    bool Running(TMainTimer timer) { return timers.Enabled[timer]; }

    // Members are built in declaration order, so the INI file exists before appearance's lambda
    // can return it, and docking and autoHide take references to members already built.
    TTempDir temp;
    TIniFile ini{temp.File("Keldrami.ini"), SystemFileContents()};
    TAppearance appearance{[this]() -> TIniFile& { return ini; }, [](const std::string&) { return false; }};
    TFakeDockWindow window;
    TRecordingTimers timers;
    TDocking docking{window, appearance};
    TAutoHide autoHide{window, timers, docking, appearance};
};

TEST_F(AutoHide, InFocusWhenInFrontOrUnderTheMouseButNeverWhilePaused)
{
    struct TCase {
        bool Paused, Foreground, CursorInside, InFocus;
    };
    // The last case shows that pausing wins even when the window is in front and under the mouse.
    for (const TCase c : {TCase{false, false, false, false}, TCase{false, true, false, true},
                          TCase{false, false, true, true}, TCase{false, true, true, true},
                          TCase{true, true, true, false}}) {
        window.Paused = c.Paused;
        window.Foreground = c.Foreground;
        window.CursorInside = c.CursorInside;
        EXPECT_EQ(autoHide.ApplicationInFocus(), c.InFocus)
            << c.Paused << c.Foreground << c.CursorInside;
    }
}

TEST_F(AutoHide, AFailureToTellCountsAsNotInFocus)
{
    // The cursor is inside, yet a failed foreground check still gives false.
    window.FailForeground = true;
    window.CursorInside = true;
    EXPECT_FALSE(autoHide.ApplicationInFocus());
}

TEST_F(AutoHide, TheDeactivationTimerStartsTheWaitOnlyWhenTheUserHasLeftAShownWindow)
{
    struct TCase {
        const char* Name;
        bool Paused, InFocus;
        std::uint8_t Slide;
        bool WaitRunning, Autohide;
        bool Starts;
    };
    // Only "left" makes a switch; a wait that already runs stays running without a new switch,
    // hence the check against Starts or WaitRunning.
    for (const TCase c : {TCase{"left", false, false, SlideShown, false, true, true},
                          TCase{"paused", true, false, SlideShown, false, true, false},
                          TCase{"in focus", false, true, SlideShown, false, true, false},
                          TCase{"parked", false, false, SlideParked, false, true, false},
                          TCase{"sliding", false, false, SlideHiding, false, true, false},
                          TCase{"waiting", false, false, SlideShown, true, true, false},
                          TCase{"auto-hide off", false, false, SlideShown, false, false, false}}) {
        SCOPED_TRACE(c.Name);
        window.Paused = c.Paused;
        window.Foreground = c.InFocus;
        window.Slide = c.Slide;
        timers.Enabled[TMainTimer::Autohide] = c.WaitRunning;
        appearance.SetAutohide(c.Autohide);
        timers.Switches.clear();
        autoHide.tmrDeactivationTimer();
        EXPECT_EQ(timers.Switches.size(), c.Starts ? 1u : 0u);
        EXPECT_EQ(Running(TMainTimer::Autohide), c.Starts || c.WaitRunning);
    }
}

TEST_F(AutoHide, AfterTheWaitTheSlideBeginsUnlessTheUserCameBack)
{
    struct TCase {
        const char* Name;
        bool Paused, Normal, InFocus, Autohide;
        std::uint8_t Slide;
        bool WaitEnds, SlideStarts;
    };
    // "already parked" ends the wait but starts no slide, since there is nothing left to hide.
    for (const TCase c : {TCase{"away", false, true, false, true, SlideShown, true, true},
                          TCase{"already parked", false, true, false, true, SlideParked, true, false},
                          TCase{"paused", true, true, false, true, SlideShown, false, false},
                          TCase{"minimised", false, false, false, true, SlideShown, false, false},
                          TCase{"back", false, true, true, true, SlideShown, false, false},
                          TCase{"auto-hide off", false, true, false, false, SlideShown, false, false}}) {
        SCOPED_TRACE(c.Name);
        window.Paused = c.Paused;
        window.Normal = c.Normal;
        window.Foreground = c.InFocus;
        window.Slide = c.Slide;
        appearance.SetAutohide(c.Autohide);
        timers.Enabled[TMainTimer::Autohide] = true;
        timers.Enabled[TMainTimer::AutohideSlide] = false;
        autoHide.tmrAutohideTimer();
        EXPECT_EQ(Running(TMainTimer::Autohide), !c.WaitEnds);
        EXPECT_EQ(Running(TMainTimer::AutohideSlide), c.SlideStarts);
    }
}

TEST_F(AutoHide, ARightDockedWindowSlidesOutInTenthsAndParksWithTwoPixelsVisible)
{
    // Worked numbers: the step is a tenth of 205, which is 20; docked X is 1000 - 205 = 795; ten
    // steps reach 995, and the eleventh tick parks at 1000 - 2 = 998.
    window.Screen = {0, 0, 1000, 800};
    window.W = 205;  // a step of 20
    DockTo(AlignRight);
    EXPECT_EQ(window.X, 795);
    timers.Enabled[TMainTimer::AutohideSlide] = true;
    timers.Enabled[TMainTimer::Autohide] = true;
    EXPECT_EQ(Slide(), 11);
    EXPECT_EQ(window.Lefts, (std::vector<int>{815, 835, 855, 875, 895, 915, 935, 955, 975, 995, 998}));
    EXPECT_EQ(window.Slide, SlideParked);
    EXPECT_FALSE(Running(TMainTimer::Autohide));
}

TEST_F(AutoHide, ALeftDockedWindowSlidesOutToTheLeftAndParksWithTwoPixelsVisible)
{
    // With the screen starting at 100 and a width of 100, the steps are 10; parking puts X at 2 so
    // that X + W - Left = 2.
    window.Screen = {100, 0, 1000, 800};
    window.W = 100;  // a step of 10
    DockTo(AlignLeft);
    EXPECT_EQ(window.X, 100);
    timers.Enabled[TMainTimer::AutohideSlide] = true;
    Slide();
    EXPECT_EQ(window.Lefts, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 2}));
    EXPECT_EQ(window.Slide, SlideParked);
    EXPECT_EQ(window.X + window.W - window.Screen.Left, 2);
}

TEST_F(AutoHide, TheMouseOnAParkedWindowSlidesItBackToItsDockedPlace)
{
    for (const std::uint8_t align : {AlignRight, AlignLeft}) {
        SCOPED_TRACE(int(align));
        window.Screen = {0, 0, 1000, 800};
        window.W = 200;
        DockTo(align);
        const int docked = window.X;
        timers.Enabled[TMainTimer::AutohideSlide] = true;
        Slide();
        ASSERT_EQ(window.Slide, SlideParked);

        window.Lefts.clear();
        autoHide.pnlBodyMouseMove();
        ASSERT_TRUE(Running(TMainTimer::AutohideSlide));
        Slide();
        EXPECT_EQ(window.Slide, SlideShown);
        EXPECT_EQ(window.X, docked);
        EXPECT_EQ(window.Lefts.size(), 10u);
        // The last move is left out because it lands exactly on the docked place: from 998 back to
        // 800 the steps are 20 as far as 818, then 18.
        for (std::size_t i = 0; i + 1 < window.Lefts.size() - 1; ++i)
            EXPECT_EQ(std::abs(window.Lefts[i + 1] - window.Lefts[i]), 20);
        // Back in place, the wait for the user to leave again runs.
        EXPECT_TRUE(Running(TMainTimer::Autohide));
        EXPECT_FALSE(Running(TMainTimer::AutohideSlide));
    }
}

TEST_F(AutoHide, BackInPlaceWithAutoHideSwitchedOffNothingWaits)
{
    DockTo(AlignRight);
    window.Slide = SlideParked;
    // A parked right-docked window sits with only its visible pixels left inside the screen's
    // right edge.
    window.X = window.Screen.Right - ParkedVisiblePixels;
    timers.Enabled[TMainTimer::AutohideSlide] = true;
    appearance.SetAutohide(false);
    Slide();
    EXPECT_EQ(window.Slide, SlideShown);
    EXPECT_FALSE(Running(TMainTimer::Autohide));
}

TEST_F(AutoHide, TheMouseMovesNothingUnlessParkedWithAutoHideOn)
{
    struct TCase {
        std::uint8_t Slide;
        bool Autohide;
        bool SlideStarts;
    };
    for (const TCase c : {TCase{SlideParked, true, true}, TCase{SlideParked, false, false},
                          TCase{SlideShown, true, false}, TCase{SlideHiding, true, false},
                          TCase{SlideShowing, true, false}}) {
        SCOPED_TRACE(int(c.Slide));
        window.Slide = c.Slide;
        appearance.SetAutohide(c.Autohide);
        timers.Enabled[TMainTimer::AutohideSlide] = false;
        autoHide.pnlBodyMouseMove();
        EXPECT_EQ(Running(TMainTimer::AutohideSlide), c.SlideStarts);
    }
}

TEST_F(AutoHide, TheSlideWaitsWhilePausedAndAnUndockedWindowDoesNotMove)
{
    DockTo(AlignRight);
    timers.Enabled[TMainTimer::AutohideSlide] = true;
    window.Paused = true;
    // While paused a tick changes nothing: the state stays Shown and no move is recorded.
    autoHide.tmrAutohideSlideTimer();
    EXPECT_EQ(window.Slide, SlideShown);
    EXPECT_TRUE(window.Lefts.empty());

    window.Paused = false;
    docking.SetAlign(3);
    window.Lefts.clear();
    // With align 3 the tick still sets the state to Hiding, but the window records no move.
    autoHide.tmrAutohideSlideTimer();
    EXPECT_EQ(window.Slide, SlideHiding);
    EXPECT_TRUE(window.Lefts.empty());
}

}  // namespace
