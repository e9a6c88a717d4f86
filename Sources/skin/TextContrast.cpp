/*
 * Picks a readable text colour for a background, which may be a picture laid over a plain colour.
 * AverageColor samples the picture into one colour. ContrastRatio compares two colours by the
 * standard sRGB relative luminance, which Luminance builds from Linear. ReadableTextColor keeps
 * the wanted text colour or falls back to black or white.
 */
#include "skin/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int MaxSamples = 64;
constexpr double LargeTextContrast = 3.0;
constexpr int Black = 0x000000, White = 0xFFFFFF;

int Channel(int color, int shift)
{
    // With 0x00BBGGRR colours, shift 0 gives red, 8 green and 16 blue.
    return (color >> shift) & 0xFF;
}

double Linear(int channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB gamma: a channel of 128 gives about 0.216.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(int color)
{
    return 0.2126 * Linear(Channel(color, 0)) + 0.7152 * Linear(Channel(color, 8)) +
           0.0722 * Linear(Channel(color, 16));
}

}  // namespace

int AverageColor(const TPixelImage& picture, int behind)
{
    if (picture.Empty())
        return behind;
    // A 200 x 100 picture takes 64 columns and 64 rows; row 63 reads y = 63 * 100 / 64 = 98 and
    // column 63 reads x = 63 * 200 / 64 = 196, so the samples reach the far edges.
    const int columns = std::min(picture.Width, MaxSamples), rows = std::min(picture.Height, MaxSamples);
    // Sums of the red, green and blue shown, each pixel laid over the colour behind.
    std::uint64_t sums[3] = {};
    for (int row = 0; row < rows; ++row) {
        const int y = row * picture.Height / rows;
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t pixel = picture.At(column * picture.Width / columns, y);
            // The pixel's channels are added as they stand, plus the uncovered share of behind; a
            // pixel with alpha 0 adds behind whole.
            const std::uint32_t uncovered = 255 - (pixel >> 24);
            sums[0] += ((pixel >> 16) & 0xFF) + uncovered * Channel(behind, 0) / 255;
            sums[1] += ((pixel >> 8) & 0xFF) + uncovered * Channel(behind, 8) / 255;
            sums[2] += (pixel & 0xFF) + uncovered * Channel(behind, 16) / 255;
        }
    }
    const std::uint64_t count = static_cast<std::uint64_t>(columns) * rows;
    // Each mean is rounded to nearest and capped at 255.
    const auto mean = [&](int i) { return static_cast<int>(std::min<std::uint64_t>(255, (sums[i] + count / 2) / count)); };
    return mean(0) | mean(1) << 8 | mean(2) << 16;
}

double ContrastRatio(int first, int second)
{
    const double a = Luminance(first), b = Luminance(second);
    // Adding 0.05 keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int ReadableTextColor(int text, int background)
{
    if (ContrastRatio(text, background) >= LargeTextContrast)
        return text;
    // Ties go to black.
    return ContrastRatio(Black, background) >= ContrastRatio(White, background) ? Black : White;
}
