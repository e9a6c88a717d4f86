#include "skin/Opacity.h"

#include <algorithm>

TOpacity OpacityFromTransparency(int percent)
{
    // In whole numbers, so 76.5 and 178.5 round to even without floating-point doubt.
    const int scaled = std::clamp(percent, 0, 100) * 255;
    int rounded = scaled / 100;
    const int remainder = scaled % 100;
    if (remainder > 50 || (remainder == 50 && rounded % 2 == 1))
        ++rounded;
    const auto alpha = static_cast<std::uint8_t>(255 - rounded);
    return {alpha, alpha != 255};
}
