#include "skin/SkinPixels.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Magenta = 0xFFFF00FF;
constexpr std::uint32_t Blue = 0xFF0000FF;

}  // namespace

TEST(SkinPixels, OtherPicturesTurnTheirBottomLeftColourTransparent)
{
    // A BMP: magenta frame around blue, magenta also at the bottom-left corner.
    TPixelImage bmp{3, 3, {Magenta, Magenta, Magenta,  //
                           Magenta, Blue, Magenta,     //
                           Magenta, Magenta, Blue}};
    const TPixelImage prepared = PreparedBackground(bmp, false);
    const std::vector<std::uint32_t> expected = {0, 0, 0, 0, Blue, 0, 0, 0, Blue};
    EXPECT_EQ(prepared.Pixels, expected);
}

TEST(SkinPixels, OtherPicturesAreLaidOnWhiteBeforeTheKeyColourIsTaken)
{
    // A GIF-like picture whose transparent pixels turn white; the key colour here is black.
    TPixelImage gif{2, 2, {0x00000000, 0x80400000, 0xFF000000, 0xFF000000}};
    const TPixelImage prepared = PreparedBackground(gif, false);
    const std::vector<std::uint32_t> expected = {0xFFFFFFFF, 0xFFBF7F7F, 0, 0};
    EXPECT_EQ(prepared.Pixels, expected);
}

TEST(SkinPixels, PngWithAlphaKeepsItsOwnTransparency)
{
    TPixelImage png{2, 1, {0x80400000, Magenta}};
    EXPECT_EQ(PreparedBackground(png, true).Pixels, png.Pixels);
    EXPECT_TRUE(PreparedBackground(TPixelImage{}, false).Empty());
}
