/*
 * Checks that the gauge's filled width is the bar width times the progress clamped to 0..100,
 * divided by 100 and rounded half up to a whole pixel, and that a zero or negative width fills
 * nothing.
 */
#include "skin/GaugeFill.h"

#include <gtest/gtest.h>

TEST(GaugeFill, FilledWidthRoundsToTheNearestPixelAndClampsTheProgress)
{
    struct Case {
        int width, progress, filled;
    };
    // Worked: 199 at 50 is 99.5 and must give 100, 3 at 49 is 1.47 and gives 1; 2000000000 at 99
    // multiplies to 198000000000, far past an int, so the expected 1980000000 holds only if that
    // product does not wrap.
    const Case cases[] = {
        {200, 0, 0},   {200, 50, 100}, {200, 100, 200},
        {199, 50, 100},                 // 99.5 rounds up
        {101, 33, 33},                  // 33.33
        {3, 50, 2},    {3, 49, 1},      // 1.5 up, 1.47 down
        {7, 1, 0},     {70, 1, 1},      // 0.07 and 0.7
        {200, -20, 0}, {200, 150, 200}, // outside 0..100
        {0, 50, 0},    {-10, 50, 0},
        {2000000000, 99, 1980000000},   // no overflow on a very wide bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(GaugeFilledWidth(c.width, c.progress), c.filled) << c.width << " at " << c.progress;
}

TEST(GaugeFill, ProgressIsKeptWithinTheGaugeRange)
{
    // Progress below 0 or above 100 is pinned to the nearer end, and anything inside passes
    // unchanged.
    EXPECT_EQ(ClampGaugeProgress(-1), 0);
    EXPECT_EQ(ClampGaugeProgress(0), 0);
    EXPECT_EQ(ClampGaugeProgress(57), 57);
    EXPECT_EQ(ClampGaugeProgress(100), 100);
    EXPECT_EQ(ClampGaugeProgress(101), 100);
}
