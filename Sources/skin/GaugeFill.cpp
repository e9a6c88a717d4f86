#include "skin/GaugeFill.h"

#include <algorithm>

int ClampGaugeProgress(int progress)
{
    return std::clamp(progress, GaugeMinimum, GaugeMaximum);
}

int GaugeFilledWidth(int width, int progress)
{
    if (width <= 0)
        return 0;
    // In whole numbers: a wide bar cannot lose a pixel to floating-point rounding.
    const long long scaled = static_cast<long long>(width) * ClampGaugeProgress(progress);
    return static_cast<int>((scaled * 2 + GaugeMaximum) / (2 * GaugeMaximum));
}
