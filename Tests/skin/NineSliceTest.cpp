/*
 * Checks NineSliceParts, which cuts a picture and a target rectangle into nine pieces along fixed
 * side widths and heights: corners keep their size, edges stretch in one direction and the centre
 * in both. Parts come in a fixed order: the four corners top-left, top-right, bottom-left,
 * bottom-right, then the left, right, top and bottom edges, then the centre. Further cases cover
 * sides cut to half a small target, a picture too small to have a middle, and a DPI scale that
 * changes the target but keeps the source cut.
 */
#include "skin/NineSlice.h"

#include <gtest/gtest.h>

namespace {

using R = TSliceRect;

}  // namespace

TEST(NineSlice, CutsPictureAndTargetAtTheSidesInDrawingOrder)
{
    // A 60 × 50 picture with 20 × 10 sides into a 200 × 80 target at (5, 7).
    const auto parts = NineSliceParts(60, 50, R{5, 7, 200, 80}, 20, 10);
    // Worked: the right corner's source starts at 60 - 20 = 40 and its target at 5 + 200 - 20 =
    // 185; the stretched middle spans 200 - 2 × 20 = 160 across and 80 - 2 × 10 = 60 down.
    const TSlicePart expected[9] = {
        {R{0, 0, 20, 10}, R{5, 7, 20, 10}},      // top-left
        {R{40, 0, 20, 10}, R{185, 7, 20, 10}},   // top-right
        {R{0, 40, 20, 10}, R{5, 77, 20, 10}},    // bottom-left
        {R{40, 40, 20, 10}, R{185, 77, 20, 10}}, // bottom-right
        {R{0, 10, 20, 30}, R{5, 17, 20, 60}},    // left edge
        {R{40, 10, 20, 30}, R{185, 17, 20, 60}}, // right edge
        {R{20, 0, 20, 10}, R{25, 7, 160, 10}},   // top edge
        {R{20, 40, 20, 10}, R{25, 77, 160, 10}}, // bottom edge
        {R{20, 10, 20, 30}, R{25, 17, 160, 60}}, // centre
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(parts[i].Source, expected[i].Source) << "part " << i;
        EXPECT_EQ(parts[i].Target, expected[i].Target) << "part " << i;
    }
}

TEST(NineSlice, SidesLargerThanHalfTheTargetAreCutToHalf)
{
    struct Case {
        int width, height, sideWidth, sideHeight, cornerWidth, cornerHeight;
    };
    const Case cases[] = {
        {30, 32, 20, 20, 15, 16},  // the 30-px button: 15-px corners
        {31, 40, 20, 20, 15, 20},  // odd widths round down; 40 = 2 × 20 keeps the side
        {40, 39, 20, 20, 20, 19},
        {0, 0, 20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        // The 64 × 64 picture is larger than both sides, so only the target limits the corners.
        const auto parts = NineSliceParts(64, 64, R{0, 0, c.width, c.height}, c.sideWidth, c.sideHeight);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        for (int corner = 0; corner < 4; ++corner) {
            // A side larger than half the target is cut to half of it, rounded down: 30 wide gives
            // 15 and 31 still gives 15, and the source corner takes the same width.
            EXPECT_EQ(parts[corner].Target.Width, c.cornerWidth);
            EXPECT_EQ(parts[corner].Target.Height, c.cornerHeight);
            EXPECT_EQ(parts[corner].Source.Width, c.cornerWidth);
        }
        // The right corner stays flush with the right edge of both the target and the picture, so
        // a cut corner still takes the outermost pixels.
        EXPECT_EQ(parts[1].Target.Left, c.width - c.cornerWidth);
        EXPECT_EQ(parts[8].Target.Width, c.width - 2 * c.cornerWidth);
        EXPECT_EQ(parts[1].Source.Left, 64 - c.cornerWidth);
    }
}

TEST(NineSlice, PictureSmallerThanItsSidesLeavesTheMiddleEmpty)
{
    const auto parts = NineSliceParts(30, 30, R{0, 0, 100, 100}, 20, 20);
    // Sides of 20 leave 30 - 40, less than nothing, for the middle of a 30-px picture, so the
    // centre and the top edge take an empty source while the corners still take pixels.
    EXPECT_TRUE(parts[8].Source.Empty());
    EXPECT_TRUE(parts[6].Source.Empty());
    EXPECT_FALSE(parts[0].Source.Empty());
}

TEST(NineSlice, AtAnotherDpiTheTargetAndTheCornersScaleWhileTheSourceCutStays)
{
    // The 60 × 50 picture with 20 × 10 sides into the designed 200 × 80 target at (5, 7).
    struct Case {
        int dpi;
        R topLeft, bottomRight, centre;
    };
    const Case cases[] = {
        {96, R{5, 7, 20, 10}, R{185, 77, 20, 10}, R{25, 17, 160, 60}},
        // 7.5, 10.5, 307.5 and 130.5 round up: the device target is 8..308 × 11..131.
        {144, R{8, 11, 30, 15}, R{278, 116, 30, 15}, R{38, 26, 240, 90}},
        {192, R{10, 14, 40, 20}, R{370, 154, 40, 20}, R{50, 34, 320, 120}},
        {120, R{6, 9, 25, 13}, R{231, 96, 25, 13}, R{31, 22, 200, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI");
        // Worked at 144 DPI, a factor of 1.5: the 20 × 10 corner becomes 30 × 15, the device
        // target runs 8..308, and the centre is what the corners leave, 300 - 2 × 30 = 240 wide
        // from 38.
        const auto parts = NineSliceParts(60, 50, R{5, 7, 200, 80}, 20, 10, TDpiScale(c.dpi));
        EXPECT_EQ(parts[0].Target, c.topLeft);
        EXPECT_EQ(parts[3].Target, c.bottomRight);
        EXPECT_EQ(parts[8].Target, c.centre);
        EXPECT_EQ(parts[0].Source, (R{0, 0, 20, 10}));
        EXPECT_EQ(parts[3].Source, (R{40, 40, 20, 10}));
        EXPECT_EQ(parts[8].Source, (R{20, 10, 20, 30}));
        // The nine parts cover the device target without a gap: each band starts where the last ends.
        EXPECT_EQ(parts[4].Target.Top, parts[0].Target.Top + parts[0].Target.Height);
        EXPECT_EQ(parts[2].Target.Top, parts[4].Target.Top + parts[4].Target.Height);
        EXPECT_EQ(parts[6].Target.Left, parts[0].Target.Left + parts[0].Target.Width);
        EXPECT_EQ(parts[1].Target.Left, parts[6].Target.Left + parts[6].Target.Width);
    }
}

TEST(NineSlice, ScaledSidesOfANarrowTargetNeverOverlap)
{
    struct Case {
        int dpi, width, deviceWidth, deviceCorner;
    };
    const Case cases[] = {
        {144, 30, 45, 22},  // designed corners of 15 would be 22.5 each: cut to half of 45
        {192, 30, 60, 30},
        {120, 31, 39, 19},  // 15 → 18.75 → 19
        {144, 41, 62, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.dpi << " DPI");
        // Each device corner is the smaller of the scaled side and half the device width, rounded
        // down: at 144 DPI the side 20 becomes 30 but half of 45 is 22, so the corner is 22 and
        // the centre 1.
        const auto parts = NineSliceParts(64, 64, R{0, 0, c.width, 40}, 20, 20, TDpiScale(c.dpi));
        EXPECT_EQ(parts[0].Target.Width, c.deviceCorner);
        EXPECT_EQ(parts[1].Target.Left + parts[1].Target.Width, c.deviceWidth);
        EXPECT_EQ(parts[8].Target.Width, c.deviceWidth - 2 * c.deviceCorner);
        EXPECT_GE(parts[8].Target.Width, 0);
    }
}
