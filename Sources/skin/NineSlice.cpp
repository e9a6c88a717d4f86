#include "skin/NineSlice.h"

#include <algorithm>

namespace {

// Start and length of the three bands along one axis, cut at side and size - side.
struct TBands {
    int Start[3];
    int Length[3];
};

TBands Bands(int origin, int size, int side)
{
    return {{origin, origin + side, origin + size - side}, {side, size - 2 * side, side}};
}

}  // namespace

std::array<TSlicePart, 9> NineSliceParts(int sourceWidth, int sourceHeight, const TSliceRect& target, int sideWidth,
                                         int sideHeight, const TDpiScale& scale)
{
    if (target.Width < 2 * sideWidth)
        sideWidth = target.Width / 2;
    if (target.Height < 2 * sideHeight)
        sideHeight = target.Height / 2;
    const TPixelEdges device =
        scale.ToDevice(TPixelEdges{target.Left, target.Top, target.Left + target.Width, target.Top + target.Height});
    const int deviceWidth = device.Right - device.Left, deviceHeight = device.Bottom - device.Top;
    // Rounding may make two scaled sides one pixel wider than the scaled target.
    const int deviceSideWidth = std::min(scale.ToDevice(sideWidth), deviceWidth / 2);
    const int deviceSideHeight = std::min(scale.ToDevice(sideHeight), deviceHeight / 2);
    const TBands sourceColumns = Bands(0, sourceWidth, sideWidth);
    const TBands sourceRows = Bands(0, sourceHeight, sideHeight);
    const TBands targetColumns = Bands(device.Left, deviceWidth, deviceSideWidth);
    const TBands targetRows = Bands(device.Top, deviceHeight, deviceSideHeight);

    auto part = [&](int column, int row) {
        return TSlicePart{{sourceColumns.Start[column], sourceRows.Start[row], sourceColumns.Length[column],
                           sourceRows.Length[row]},
                          {targetColumns.Start[column], targetRows.Start[row], targetColumns.Length[column],
                           targetRows.Length[row]}};
    };
    // Column and row 0 = first band, 1 = middle, 2 = last.
    return {part(0, 0), part(2, 0), part(0, 2), part(2, 2),  // corners
            part(0, 1), part(2, 1),                          // left and right edges
            part(1, 0), part(1, 2),                          // top and bottom edges
            part(1, 1)};                                     // centre
}
