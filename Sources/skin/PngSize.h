#pragma once
// The size a PNG file states in its header, read without decoding it: the skin's pictures give
// their sizes to the layout at start, and are decoded only when first drawn.
#include <cstddef>
#include <optional>

#include "skin/PictureFit.h"

// Empty when the data does not begin with a PNG signature and an image header, or states a side of
// zero or beyond what a signed int holds.
std::optional<TPictureSize> PngSize(const void* data, std::size_t size);
