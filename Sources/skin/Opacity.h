#pragma once
// The opacity of a skinned window from the stored transparency percentage.
#include <cstdint>

struct TOpacity {
    std::uint8_t Alpha = 255;
    // Blending is on exactly when the window is not fully opaque.
    bool Blended = false;

    bool operator==(const TOpacity&) const = default;
};

// Alpha = 255 - round(percent × 255 / 100), halves rounding to the even neighbour; a percentage
// outside 0..100 counts as the nearest end.
TOpacity OpacityFromTransparency(int percent);
