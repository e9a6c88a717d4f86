/*
 * Drives TDocking against a fake dock window and an INI file in a temporary folder, checking where
 * PositionWindow, LoadAlignment, the Set calls, header drags through CanMoveTo and work-area
 * changes through SettingChanged place the window. The fake's Screen rectangle is what WorkArea is
 * expected to report. The expected coordinates show a window 200 wide and, in lite view, 600 high.
 * Chosen sides are read back from the position section of the INI file to show they were stored.
 */
#include "main/Docking.h"

#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "platform/SystemFileContents.h"
#include "support/FakeDockWindow.h"
#include "support/TempDir.h"

namespace {

class Docking : public ::testing::Test {
protected:
    int StoredAlign() const { return ini.ReadInteger(PositionSection, "Align", 0); }
    // AlignVertical defaults to -1 because 0 is a value the tests store, so an absent key stays
    // distinguishable.
    int StoredAlignVertical() const { return ini.ReadInteger(PositionSection, "AlignVertical", -1); }

    // Members are built in declaration order: the folder before the INI file in it, the INI file
    // before the appearance whose first lambda returns it, and window and appearance before the
    // docking that takes both.
    TTempDir temp;
    TIniFile ini{temp.File("Keldrami.ini"), SystemFileContents()};
    TAppearance appearance{[this]() -> TIniFile& { return ini; }, [](const std::string&) { return false; }};
    TFakeDockWindow window;
    TDocking docking{window, appearance};
};

TEST_F(Docking, PositionsOnTheSideAndInLiteViewAtTheTopOrBottom)
{
    // A right dock puts X at 1700 - 200 = 1500, and a lite bottom dock puts Y at 950 - 600 = 350.
    // Outside lite view Y stays at the top, 50, even with AlignBottom.
    window.Screen = {100, 50, 1700, 950};
    struct TCase {
        std::uint8_t Align;
        std::uint8_t AlignVertical;
        bool Lite;
        int Left, Top;
    };
    for (const TCase c : {TCase{AlignRight, 0, false, 1500, 50}, TCase{AlignLeft, 0, false, 100, 50},
                          TCase{AlignRight, AlignBottom, false, 1500, 50}, TCase{AlignRight, AlignBottom, true, 1500, 350},
                          TCase{AlignLeft, AlignBottom, true, 100, 350}, TCase{AlignLeft, AlignTop, true, 100, 50},
                          TCase{AlignRight, 0, true, 1500, 50}}) {
        SCOPED_TRACE(testing::Message() << int(c.Align) << "/" << int(c.AlignVertical) << " lite " << c.Lite);
        window.Lite = c.Lite;
        docking.SetAlign(c.Align);
        docking.SetAlignVertical(c.AlignVertical);
        docking.PositionWindow();
        EXPECT_EQ(window.X, c.Left);
        EXPECT_EQ(window.Y, c.Top);
        EXPECT_EQ(docking.WorkArea(), window.Screen);
    }
}

TEST_F(Docking, LoadingDocksToTheStoredSides)
{
    ini.WriteInteger(PositionSection, "Align", AlignLeft);
    ini.WriteInteger(PositionSection, "AlignVertical", AlignBottom);
    window.Lite = true;
    docking.LoadAlignment();
    EXPECT_EQ(docking.Align(), AlignLeft);
    EXPECT_EQ(docking.AlignVertical(), AlignBottom);
    // On the default screen a left dock gives X 0, and a lite window at the bottom gets Y 1040 -
    // 600 = 440.
    EXPECT_EQ(window.X, 0);
    EXPECT_EQ(window.Y, 1040 - 600);
}

TEST_F(Docking, WithoutStoredSidesItDocksRightAtTheTop)
{
    docking.LoadAlignment();
    EXPECT_EQ(docking.Align(), AlignRight);
    EXPECT_EQ(window.X, 1920 - 200);
    EXPECT_EQ(window.Y, 0);
    // With nothing stored the side is right, so X is 1920 - 200, and ClientFits must read exactly
    // 1 after the load.
    EXPECT_EQ(window.ClientFits, 1);
}

TEST_F(Docking, ANewSideDocksAndIsStoredTheSameSideChangesNothing)
{
    docking.SetAlign(AlignRight);
    // Lefts grows with each X the fake records, so an unchanged size shows that setting the same
    // side again placed nothing.
    const std::size_t moves = window.Lefts.size();
    docking.SetAlign(AlignRight);
    EXPECT_EQ(window.Lefts.size(), moves);

    docking.SetAlign(AlignLeft);
    EXPECT_EQ(window.X, 0);
    EXPECT_EQ(StoredAlign(), AlignLeft);

    window.Lite = true;
    docking.SetAlignVertical(AlignBottom);
    EXPECT_EQ(window.Y, 1040 - 600);
    EXPECT_EQ(StoredAlignVertical(), AlignBottom);
    const std::size_t movesBefore = window.Lefts.size();
    docking.SetAlignVertical(AlignBottom);
    EXPECT_EQ(window.Lefts.size(), movesBefore);
}

TEST_F(Docking, TheHeaderDragPicksTheSideByTheHalfItPointsIntoAndNeverMovesFreely)
{
    window.Screen = {100, 0, 1100, 800};  // HalfW 500: the middle is at 600
    struct TCase {
        std::uint8_t From;
        int Left;
        std::uint8_t To;
    };
    // Exactly at the middle the current side is kept from either side: 600 keeps right and keeps
    // left, while one pixel across switches. CanMoveTo always refuses, and the docking sets X to
    // 900 or 100 itself.
    for (const TCase c : {TCase{AlignRight, 599, AlignLeft}, TCase{AlignRight, 600, AlignRight},
                          TCase{AlignRight, 1000, AlignRight}, TCase{AlignLeft, 601, AlignRight},
                          TCase{AlignLeft, 600, AlignLeft}, TCase{AlignLeft, 150, AlignLeft}}) {
        SCOPED_TRACE(testing::Message() << int(c.From) << " dragged to " << c.Left);
        docking.SetAlign(c.From);
        docking.PositionWindow();
        EXPECT_FALSE(docking.CanMoveTo(c.Left, 300));
        EXPECT_EQ(docking.Align(), c.To);
        EXPECT_EQ(window.X, c.To == AlignRight ? 1100 - 200 : 100);
    }
}

TEST_F(Docking, InLiteViewTheDragAlsoPicksTopOrBottom)
{
    window.Screen = {0, 40, 1000, 840};  // HalfH 400: the middle is at 440
    window.Lite = true;
    docking.SetAlign(AlignRight);
    struct TCase {
        int Top;
        std::uint8_t AlignVertical;
    };
    // Unlike the sides, the middle itself (440) picks the top even coming from the bottom case
    // before it.
    for (const TCase c : {TCase{441, AlignBottom}, TCase{440, AlignTop}, TCase{100, AlignTop}, TCase{800, AlignBottom}}) {
        SCOPED_TRACE(c.Top);
        EXPECT_FALSE(docking.CanMoveTo(900, c.Top));
        EXPECT_EQ(docking.AlignVertical(), c.AlignVertical);
        EXPECT_EQ(window.Y, c.AlignVertical == AlignBottom ? 840 - 600 : 40);
    }
    EXPECT_EQ(docking.Align(), AlignRight);
}

TEST_F(Docking, OutsideLiteViewTheDragLeavesTheVerticalSide)
{
    docking.SetAlign(AlignRight);
    // Outside lite view, even a drag into the lower half leaves AlignVertical at 0.
    docking.CanMoveTo(1800, 900);
    EXPECT_EQ(docking.AlignVertical(), 0);
}

TEST_F(Docking, WhileAutoHideSlidesOrHasParkedTheWindowTheDragPicksNoSide)
{
    window.Lite = true;
    docking.SetAlign(AlignRight);
    docking.SetAlignVertical(AlignTop);
    for (const std::uint8_t slide : {SlideHiding, SlideParked, SlideShowing}) {
        SCOPED_TRACE(int(slide));
        window.Slide = slide;
        // Clearing the record first makes any placement during a blocked drag show up.
        window.Lefts.clear();
        EXPECT_FALSE(docking.CanMoveTo(10, 1000));
        EXPECT_EQ(docking.Align(), AlignRight);
        EXPECT_EQ(docking.AlignVertical(), AlignTop);
        EXPECT_TRUE(window.Lefts.empty());
    }
    window.Slide = SlideShown;
    docking.CanMoveTo(10, 1000);
    EXPECT_EQ(docking.Align(), AlignLeft);
    EXPECT_EQ(docking.AlignVertical(), AlignBottom);
}

TEST_F(Docking, AChangedWorkAreaBringsAParkedWindowBackAndDocksAgain)
{
    docking.SetAlign(AlignRight);
    window.Slide = SlideParked;
    window.X = 1918;
    window.Screen = {0, 0, 1860, 1040};  // the taskbar moved to the right edge
    // The new work area shows the parked window again and docks it against the new right edge,
    // 1860 - 200.
    docking.SettingChanged(SpiSetWorkArea);
    EXPECT_EQ(window.Slide, SlideShown);
    EXPECT_EQ(window.X, 1860 - 200);
    EXPECT_EQ(docking.WorkArea(), window.Screen);
}

TEST_F(Docking, TheSameWorkAreaOrAnotherSettingLeavesTheWindow)
{
    docking.SetAlign(AlignRight);
    window.Slide = SlideParked;
    window.X = 1918;
    // The unchanged work area is reported first, then a changed screen only under another setting
    // code; neither unparks or moves the window.
    docking.SettingChanged(SpiSetWorkArea);
    window.Screen = {0, 0, 1860, 1040};
    docking.SettingChanged(SpiSetWorkArea + 1);  // another setting
    EXPECT_EQ(window.Slide, SlideParked);
    EXPECT_EQ(window.X, 1918);
}

}  // namespace
