#include "skin/TextContrast.h"

#include <gtest/gtest.h>

namespace {

constexpr int Black = 0x000000, White = 0xFFFFFF;

// A picture whose left half is one pixel value and right half another.
TPixelImage Halves(int width, int height, std::uint32_t left, std::uint32_t right)
{
    TPixelImage picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back(x * 2 < width ? left : right);
    }
    return picture;
}

}  // namespace

TEST(TextContrast, AverageColorOfAPictureAsItShowsOverTheColourBehind)
{
    // Colours are 0x00BBGGRR; pixels 0xAARRGGBB premultiplied.
    EXPECT_EQ(AverageColor(Halves(2, 1, 0xFF000000, 0xFFFFFFFF), Black), 0x808080);
    EXPECT_EQ(AverageColor(Halves(2, 2, 0xFFFF0000, 0xFFFF0000), White), 0x0000FF) << "red, channel order";
    EXPECT_EQ(AverageColor(Halves(1, 1, 0x00000000, 0), 0x123456), 0x123456) << "transparent shows what is behind";
    EXPECT_EQ(AverageColor(Halves(1, 1, 0x80800000, 0), 0xFF0000), 0x7F0080) << "half red over blue";
    EXPECT_EQ(AverageColor(TPixelImage{}, 0x445566), 0x445566);
    // A picture wider than the samples still weighs both halves alike.
    EXPECT_EQ(AverageColor(Halves(4000, 3000, 0xFF000000, 0xFFFFFFFF), Black), 0x808080);
}

TEST(TextContrast, TextKeepsItsColourWhileReadableElseBlackOrWhite)
{
    struct TCase {
        int Text, Background, Expected;
    } cases[] = {
        {White, Black, White},        // the default look
        {White, 0xD8E6EE, Black},     // white on a light linen
        {0x00FFFF, White, Black},     // yellow on white
        {Black, 0x402010, White},     // black on a dark navy
        {0x0000FF, Black, 0x0000FF},  // red on black reads well enough
        {0x808080, 0x7F7F7F, Black},  // grey on grey: black stands out a little more
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Text << " on " << c.Background);
        EXPECT_EQ(ReadableTextColor(c.Text, c.Background), c.Expected);
    }
    EXPECT_NEAR(ContrastRatio(Black, White), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x123456, 0x123456), 1.0, 1e-9);
}
