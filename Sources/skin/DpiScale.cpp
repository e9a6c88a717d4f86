#include "skin/DpiScale.h"

namespace {

// Division rounding toward minus infinity, also for negative coordinates (a captured mouse may
// be left of or above the window).
int FloorDivide(long long numerator, long long denominator)
{
    const long long quotient = numerator / denominator;
    return static_cast<int>(numerator % denominator != 0 && (numerator < 0) != (denominator < 0) ? quotient - 1
                                                                                                  : quotient);
}

}  // namespace

TDpiScale::TDpiScale(int dpi) : FDpi(dpi > 0 ? dpi : DesignDpi) {}

int TDpiScale::ToDevice(int designed) const
{
    return FloorDivide(static_cast<long long>(designed) * FDpi + DesignDpi / 2, DesignDpi);
}

int TDpiScale::ToDesigned(int device) const
{
    // ToDevice(d) <= device  <=>  d * dpi + 48 < (device + 1) * 96  <=>  d * dpi <= device * 96 + 47.
    return FloorDivide(static_cast<long long>(device) * DesignDpi + DesignDpi / 2 - 1, FDpi);
}

TPixelEdges TDpiScale::ToDevice(const TPixelEdges& designed) const
{
    return {ToDevice(designed.Left), ToDevice(designed.Top), ToDevice(designed.Right), ToDevice(designed.Bottom)};
}

TPixelEdges TDpiScale::ToDesigned(const TPixelEdges& device) const
{
    return {ToDesigned(device.Left), ToDesigned(device.Top), ToDesigned(device.Right), ToDesigned(device.Bottom)};
}
