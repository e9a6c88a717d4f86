#pragma once
// Pictures decoded with the Windows Imaging Component into 32-bit premultiplied bitmaps, from the
// program's resources or from files. A picture is immutable and shared; controls keep references.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ScopedHandle_win.h"
#include "skin/PictureFit.h"
#include "skin/SkinPixels.h"

class TPicture {
public:
    TPicture(TPixelImage pixels, bool pngWithAlpha);
    // A PNG of the executable's resources (the bytes stay mapped for the run): its size is known
    // from the header, and it is decoded when first drawn. A hidden start decodes nothing, and so
    // does not load the imaging component. Pixels it cannot decode are empty.
    TPicture(TPictureSize size, const void* png, std::size_t bytes);

    int Width() const { return FSize.Width; }
    int Height() const { return FSize.Height; }
    // A PNG with its own transparency; any other picture is keyed by its bottom-left colour
    // when it serves as a control's background.
    bool PngWithAlpha() const { return Decoded().PngWithAlpha; }
    const TPixelImage& Pixels() const { return Decoded().Pixels; }
    // The picture as it is, for drawing with its own transparency.
    HBITMAP Bitmap() const { return Decoded().Bitmap.Get(); }
    // The picture's form as a control background; made on first use, then kept.
    HBITMAP PreparedBackground() const;

private:
    struct TDecoded {
        TPixelImage Pixels;
        bool PngWithAlpha = false;
        TScopedBitmap Bitmap;
    };
    const TDecoded& Decoded() const;

    TPictureSize FSize;
    const void* FPng = nullptr;
    std::size_t FPngBytes = 0;
    mutable std::optional<TDecoded> FDecoded;
    mutable TScopedBitmap FPrepared;
};

using TPictureRef = std::shared_ptr<const TPicture>;

// Null, and no error, when the data is not a picture the decoders read.
TPictureRef DecodePicture(const void* data, std::size_t size);
// Null, and no error, when the file is missing or not a picture. A picture larger than bound is
// decoded scaled down to fit it, in proportion; the default bounds nothing.
TPictureRef LoadPictureFile(const std::string& path, TPictureSize bound = {});
// An RCDATA picture of the executable, found once per run (a PNG is decoded when first drawn); null
// when there is none.
TPictureRef ResourcePicture(const wchar_t* name);

// A top-down 32-bit DIB section holding the pixels; null for an empty image.
TScopedBitmap CreateBitmapOf(const TPixelImage& pixels);
// An uninitialised top-down 32-bit DIB section; bits receives its pixels.
TScopedBitmap CreateDibSection(int width, int height, void** bits = nullptr);
