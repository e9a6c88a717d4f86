/*
 * Checks that a transparency percentage gives an alpha of 255 minus 255 × percent / 100 rounded
 * half to even, marked blended for any percent above 0, and that percentages outside 0..100 act as
 * the nearer end.
 */
#include "skin/Opacity.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a failing TOpacity as its alpha number and blend flag instead of raw
// bytes.
void PrintTo(const TOpacity& opacity, std::ostream* out)
{
    *out << "alpha " << int(opacity.Alpha) << (opacity.Blended ? ", blended" : ", opaque");
}

TEST(Opacity, TransparencyPercentagesGiveAlphaWithHalvesToEven)
{
    struct Case {
        int percent;
        TOpacity opacity;
    };
    const Case cases[] = {
        {0, {255, false}},  {5, {242, true}},  // 12.75 rounds up
        {30, {179, true}},                     // 76.5 rounds to 76
        {70, {77, true}},                      // 178.5 rounds to 178
        {90, {25, true}},   {10, {229, true}},  // 25.5 rounds to 26
        {100, {0, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpacityFromTransparency(c.percent), c.opacity) << c.percent << "%";
}

TEST(Opacity, PercentagesOutsideTheRangeCountAsTheNearestEnd)
{
    EXPECT_EQ(OpacityFromTransparency(-5), OpacityFromTransparency(0));
    EXPECT_EQ(OpacityFromTransparency(250), OpacityFromTransparency(100));
}
