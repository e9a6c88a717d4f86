/*
 * Tests TDpiScale, which maps coordinates designed at 96 DPI to device pixels and back, alone or
 * as TPixelEdges rectangles. ToDevice multiplies by dpi/96 and rounds halves toward plus infinity.
 * ToDesigned returns the largest designed coordinate whose device position is at or before the
 * pixel. A DPI that is not positive counts as 96. The property tests walk every DPI in Dpis: a
 * round trip holds at or above 96 DPI, hit testing agrees with drawing, and controls that share an
 * edge stay touching.
 */
#include "skin/DpiScale.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a rectangle as {Left, Top, Right, Bottom} when a check fails.
void PrintTo(const TPixelEdges& edges, std::ostream* out)
{
    *out << "{" << edges.Left << ", " << edges.Top << ", " << edges.Right << ", " << edges.Bottom << "}";
}

namespace {

// 75 %, 100 %, 125 %, 150 %, 175 %, 200 %, 250 % and an odd monitor's 110 DPI.
const int Dpis[] = {72, 96, 120, 144, 168, 192, 240, 110};

}  // namespace

TEST(DpiScale, DesignedPixelsToDevicePixelsRoundHalvesUp)
{
    struct Case {
        int dpi, designed, device;
    };
    // Example at 144 DPI: 13 × 1.5 = 19.5 rounds to 20. At 72 DPI: 3 × 0.75 = 2.25 gives 2.
    const Case cases[] = {
        {96, 0, 0},     {96, 1, 1},     {96, 445, 445},  {96, -7, -7},
        {120, 1, 1},    {120, 2, 3},    {120, 20, 25},   {120, 13, 16},  // 16.25
        {120, 26, 33},  // 32.5 rounds up
        {144, 1, 2},    {144, 3, 5},    {144, 13, 20},   {144, 20, 30},  {144, 319, 479},
        {144, 445, 668},  // 667.5 rounds up
        {144, -1, -1},  // -1.5 rounds up to -1
        {144, -3, -4},  // -4.5 rounds up to -4
        {192, 1, 2},    {192, 13, 26},  {192, 445, 890},
        {110, 10, 11},  // 11.46
        {110, 14, 16},  // 16.04
        {72, 1, 1},     {72, 2, 2},     {72, 3, 2},      {72, 445, 334},  // 333.75
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDpiScale(c.dpi).ToDevice(c.designed), c.device) << c.designed << " at " << c.dpi << " DPI";
}

TEST(DpiScale, ADpiThatIsNotPositiveCountsAsTheDesignedOne)
{
    for (const int dpi : {0, -144}) {
        EXPECT_EQ(TDpiScale(dpi).Dpi(), TDpiScale::DesignDpi);
        EXPECT_EQ(TDpiScale(dpi).ToDevice(445), 445);
    }
    // A default-built scale equals one built at 96 DPI.
    EXPECT_EQ(TDpiScale(), TDpiScale(96));
}

TEST(DpiScale, DevicePixelGoesBackToTheDesignedPixelThatCoversIt)
{
    struct Case {
        int dpi, device, designed;
    };
    // At 120 DPI designed 25 lands on 31.25 → 31 and designed 26 on 32.5 → 33, so device 32 still
    // belongs to designed 25.
    const Case cases[] = {
        {96, 17, 17}, {96, -5, -5},
        // At 150 % designed 0 covers device 0 and 1, designed 1 covers 2, designed 2 covers 3 and 4.
        {144, 0, 0}, {144, 1, 0}, {144, 2, 1}, {144, 3, 2}, {144, 4, 2}, {144, 5, 3},
        {144, 668, 445}, {144, -1, -1}, {144, -2, -2},
        {192, 889, 444}, {192, 890, 445},
        {120, 32, 25}, {120, 33, 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDpiScale(c.dpi).ToDesigned(c.device), c.designed) << c.device << " at " << c.dpi << " DPI";
}

TEST(DpiScale, ToDesignedIsTheLargestDesignedCoordinateAtOrBeforeTheDevicePixel)
{
    for (const int dpi : Dpis) {
        const TDpiScale scale(dpi);
        for (int device = -300; device <= 1000; ++device) {
            const int designed = scale.ToDesigned(device);
            ASSERT_LE(scale.ToDevice(designed), device) << device << " at " << dpi << " DPI";
            // Together the two checks bound the answer: designed lands at or before the pixel and
            // designed + 1 lands past it.
            ASSERT_GT(scale.ToDevice(designed + 1), device) << device << " at " << dpi << " DPI";
        }
    }
}

TEST(DpiScale, AtOrAboveTheDesignedDpiEveryDesignedCoordinateComesBackUnchanged)
{
    for (const int dpi : Dpis) {
        // Below 96 DPI two designed values can share a pixel, as 2 and 3 both give device 2 at 72
        // DPI, so no round trip is possible.
        if (dpi < TDpiScale::DesignDpi)
            continue;
        const TDpiScale scale(dpi);
        for (int designed = -300; designed <= 1000; ++designed)
            ASSERT_EQ(scale.ToDesigned(scale.ToDevice(designed)), designed) << designed << " at " << dpi << " DPI";
    }
}

TEST(DpiScale, AMouseHitsADesignedRectangleExactlyWhereItsDeviceFormIsDrawn)
{
    struct Span {
        int from, to;  // designed, end excluded
    };
    const Span spans[] = {{0, 1}, {3, 4}, {7, 20}, {13, 46}, {294, 319}, {-5, 2}};
    for (const int dpi : Dpis) {
        const TDpiScale scale(dpi);
        for (const Span span : spans) {
            // Scans three pixels past each end of the drawn span, so misses just outside it are
            // checked too.
            for (int device = scale.ToDevice(span.from) - 3; device <= scale.ToDevice(span.to) + 3; ++device) {
                // A span is drawn from the device form of its start up to, but not including, the
                // device form of its end.
                const bool drawn = scale.ToDevice(span.from) <= device && device < scale.ToDevice(span.to);
                const int designed = scale.ToDesigned(device);
                const bool hit = span.from <= designed && designed < span.to;
                ASSERT_EQ(hit, drawn) << "device " << device << " for " << span.from << ".." << span.to << " at " << dpi
                                      << " DPI";
            }
        }
    }
}

TEST(DpiScale, NeighboursSharingAnEdgeStayTouchingWithoutGapOrOverlap)
{
    // A row of controls with odd widths, each starting where the one before ends.
    const int widths[] = {13, 7, 26, 1, 85, 3, 150};
    for (const int dpi : Dpis) {
        const TDpiScale scale(dpi);
        int left = 5;
        int deviceCovered = 0;
        // Each control's left edge must equal the device right edge kept from the one before,
        // which holds because both come from the same designed coordinate.
        TPixelEdges previous{};
        for (const int width : widths) {
            const TPixelEdges device = scale.ToDevice(TPixelEdges{left, 40, left + width, 72});
            if (left != 5) {
                EXPECT_EQ(device.Left, previous.Right) << "at " << dpi << " DPI";
            }
            EXPECT_GE(device.Right, device.Left);
            deviceCovered += device.Right - device.Left;
            previous = device;
            left += width;
        }
        // With no gaps or overlaps the device widths add up to the device distance from 5 to the
        // final left edge, 290.
        EXPECT_EQ(deviceCovered, scale.ToDevice(left) - scale.ToDevice(5)) << "at " << dpi << " DPI";
    }
}

TEST(DpiScale, RectanglesScaleByTheirEdges)
{
    const TDpiScale scale(144);
    // At 144 DPI: 13 → 19.5 → 20, 3 → 4.5 → 5, 20 → 30, 46 → 69, and ToDesigned maps each back.
    EXPECT_EQ(scale.ToDevice(TPixelEdges{13, 3, 20, 46}), (TPixelEdges{20, 5, 30, 69}));
    EXPECT_EQ(scale.ToDesigned(TPixelEdges{20, 5, 30, 69}), (TPixelEdges{13, 3, 20, 46}));
    // A size that no designed size gives keeps the largest designed size that fits.
    EXPECT_EQ(scale.ToDesigned(TPixelEdges{0, 0, 669, 200}), (TPixelEdges{0, 0, 446, 133}));
}
