#pragma once
// Nine-slice scaling: a picture cut into corners, edges and centre so that a frame of any size
// keeps sharp corners. The geometry only; the Win32 layer blends the parts.
#include <array>

#include "skin/DpiScale.h"

struct TSliceRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const TSliceRect&) const = default;
};

// One part: where it comes from in the picture and where it goes in the target.
struct TSlicePart {
    TSliceRect Source;
    TSliceRect Target;
};

// The nine parts of a sourceWidth × sourceHeight picture drawn into target, in drawing order:
// corners top-left, top-right, bottom-left, bottom-right; left and right edges; top and bottom
// edges; centre. A side larger than half the target is cut to half, so corners never overlap.
// A part may come out empty when the picture is smaller than its sides; drawing skips it.
// target and the sides are designed pixels; the targets of the parts are device pixels of the
// scale, the sides scaled with the picture's own corners, edges and centre.
std::array<TSlicePart, 9> NineSliceParts(int sourceWidth, int sourceHeight, const TSliceRect& target, int sideWidth,
                                         int sideHeight, const TDpiScale& scale = {});
