#include "skin/PictureFit.h"

#include <algorithm>
#include <cstdint>

TPictureSize FitPicture(TPictureSize picture, TPictureSize bound)
{
    if (bound.Width <= 0 || bound.Height <= 0 || (picture.Width <= bound.Width && picture.Height <= bound.Height))
        return picture;
    // Scale by the tighter side; 64-bit products, as both sides may be large.
    const std::int64_t w = picture.Width, h = picture.Height;
    if (w * bound.Height >= h * bound.Width)
        return {bound.Width, static_cast<int>(std::max<std::int64_t>(1, h * bound.Width / w))};
    return {static_cast<int>(std::max<std::int64_t>(1, w * bound.Height / h)), bound.Height};
}
