/*
 * Prepares background pictures. A PNG with alpha passes through unchanged; any other picture is
 * flattened onto white by OverWhite and then colour-keyed on its bottom-left pixel.
 */
#include "skin/SkinPixels.h"

namespace {

// Source-over on white: each premultiplied channel gains what the pixel leaves uncovered.
std::uint32_t OverWhite(std::uint32_t pixel)
{
    const std::uint32_t uncovered = 255 - (pixel >> 24);
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Example: alpha 0x40 leaves 0xBF uncovered, so a red of 0x30 becomes 0xEF; the clamp
        // keeps sums above 255 in range.
        const std::uint32_t channel = ((pixel >> shift) & 0xFF) + uncovered;
        result |= (channel > 255 ? 255 : channel) << shift;
    }
    return result;
}

}  // namespace

TPixelImage PreparedBackground(const TPixelImage& picture, bool pngWithAlpha)
{
    if (picture.Empty())
        return {};
    if (pngWithAlpha)
        return picture;
    TPixelImage prepared = picture;
    for (std::uint32_t& pixel : prepared.Pixels)
        pixel = OverWhite(pixel);
    // The key is read after flattening, so the comparisons use the colours as laid on white.
    const std::uint32_t transparent = prepared.At(0, prepared.Height - 1);
    for (std::uint32_t& pixel : prepared.Pixels) {
        if (pixel == transparent)
            pixel = 0;
    }
    return prepared;
}
