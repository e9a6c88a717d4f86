// The progress gauge as it reaches the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "skin/BaseFRM.h"
#include "skin/Gauge_win.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Window colour, so pixels outside the bar can be told apart from the orange fill.
constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Orange = RGB(255, 128, 0);

}  // namespace

TEST(SkinGauge, HalfFilledGaugeFillsHalfItsBarInTheForeColour)
{
    // Starts from the reset appearance, so an image or opacity left by another test does not reach
    // these pixels.
    ResetAppearance(0);
    TfrmBase window(nullptr, "Gauge test", 300, 120);
    window.SetColor(Navy);
    TGauge& gauge = window.Add<TGauge>();
    // Bounds 207 wide leave a bar of 201 pixels inside the skin's frame; an odd width makes half
    // of it 100.5 pixels, which pins down how the fill rounds.
    gauge.SetBounds(20, 60, 207, 18);
    gauge.SetForeColor(Orange);
    window.Show();
    PumpMessages();

    const RECT bar = gauge.BarRect();
    ASSERT_EQ(bar.right - bar.left, 201);
    const int middle = (bar.top + bar.bottom) / 2;
    // What the empty bar shows where the fill will end.
    const COLORREF emptyAt100 = ClientPixel(window.Handle(), bar.left + 101, middle);
    const COLORREF emptyAtStart = ClientPixel(window.Handle(), bar.left, middle);
    EXPECT_NE(emptyAt100, Orange);
    EXPECT_NE(emptyAtStart, Orange);

    // 100.5 pixels round to 101.
    gauge.SetProgress(50);
    PumpMessages();
    // In every row of the bar, columns 0 through 100 are filled, 101 pixels, and column 101
    // matches its unfilled neighbour 102, so the fill ends exactly there.
    for (int y = bar.top; y < bar.bottom; ++y) {
        EXPECT_EQ(ClientPixel(window.Handle(), bar.left, y), Orange) << y;
        EXPECT_EQ(ClientPixel(window.Handle(), bar.left + 100, y), Orange) << y;
        EXPECT_EQ(ClientPixel(window.Handle(), bar.left + 101, y), ClientPixel(window.Handle(), bar.left + 102, y))
            << y;
    }
    EXPECT_EQ(ClientPixel(window.Handle(), bar.left + 101, middle), emptyAt100);
    // The frame around the bar stays the skin's.
    EXPECT_NE(ClientPixel(window.Handle(), bar.left - 1, middle), Orange);
    EXPECT_NE(ClientPixel(window.Handle(), bar.left + 50, bar.top - 1), Orange);

    // Out-of-range progress is clamped: 250 reads back as 100, and the fill reaches the bar's last
    // column, bar.right - 1, but not bar.right.
    gauge.SetProgress(250);
    PumpMessages();
    EXPECT_EQ(gauge.Progress(), 100);
    EXPECT_EQ(ClientPixel(window.Handle(), bar.right - 1, middle), Orange);
    EXPECT_NE(ClientPixel(window.Handle(), bar.right, middle), Orange);
}
