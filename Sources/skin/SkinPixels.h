#pragma once
// Pixel rules of the skin's pictures, kept apart from GDI so they can be checked anywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

// 32-bit pixels 0xAARRGGBB with colours already multiplied by alpha (what per-pixel alpha blending
// expects), rows from the top.
struct TPixelImage {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The prepared form of a control's background picture. A PNG with its own transparency is used
// as it is. Any other picture is laid on white and its bottom-left colour becomes the transparent
// one: every pixel of that colour turns fully transparent (all bits zero), every other is opaque.
TPixelImage PreparedBackground(const TPixelImage& picture, bool pngWithAlpha);
