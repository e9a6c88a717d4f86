/*
 * Checks that FitPicture shrinks a picture in proportion until it fits the bound, never enlarges
 * it, keeps each side at least one pixel, and leaves it as it is under a zero-width bound.
 */
#include "skin/PictureFit.h"

#include <gtest/gtest.h>

TEST(PictureFit, ScaledDownInProportionToFitTheBound)
{
    const struct {
        TPictureSize Picture, Bound, Expected;
    } cases[] = {
        {{20000, 20000}, {1920, 1080}, {1080, 1080}},
        {{20000, 10000}, {1920, 1080}, {1920, 960}},
        {{1000, 4000}, {1920, 1080}, {270, 1080}},
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},    // fits as it is
        {{30, 20}, {1920, 1080}, {30, 20}},             // never enlarged
        {{2000000000, 1}, {1920, 1080}, {1920, 1}},     // no side below one pixel
        {{1, 2000000000}, {1920, 1080}, {1, 1080}},
        {{4000, 3000}, {0, 1080}, {4000, 3000}},        // no bound
    };
    // Worked: 20000 × 10000 is limited by width, 1920 / 20000 = 0.096, giving 960 high; 1000 ×
    // 4000 by height, 1080 / 4000 = 0.27, giving 270 wide.
    for (const auto& c : cases)
        EXPECT_EQ(FitPicture(c.Picture, c.Bound), c.Expected)
            << c.Picture.Width << "x" << c.Picture.Height << " in " << c.Bound.Width << "x" << c.Bound.Height;
}
