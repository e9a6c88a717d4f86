/*
 * Decodes pictures through one imaging factory per thread. A stream or file decoder yields its
 * first frame, converted to 32-bit premultiplied BGRA and, when a bound is given, scaled before
 * any pixel is copied. Those pixels become a TPicture holding them, a PNG-with-alpha flag and a
 * DIB section. A resource PNG whose header parses is stored undecoded and decoded on the first
 * call to Decoded, which every pixel and bitmap accessor goes through. Resource lookups are cached
 * by name for the run.
 */
#include "skin/Picture_win.h"

#include <wincodec.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/WinText.h"
#include "skin/PngSize.h"

namespace {

// COM for this thread and one imaging factory, released in that order when the thread ends.
class TImagingThread {
public:
    TImagingThread()
    {
        // A failed creation leaves FFactory null; ImagingFactory passes that on and every decoding
        // path treats it as failure.
        ComCreateInstance(CLSID_WICImagingFactory, IID_IWICImagingFactory, ReceiveObject(FFactory));
    }
    IWICImagingFactory* Factory() const { return FFactory.Get(); }

private:
    // First, so that it ends after the factory.
    TComApartment FApartment;
    TComPtr<IWICImagingFactory> FFactory;
};

IWICImagingFactory* ImagingFactory()
{
    // Built on each thread's first call and destroyed when that thread exits, so every thread
    // decodes with its own factory in its own apartment.
    thread_local TImagingThread thread;
    return thread.Factory();
}

bool FormatHasAlpha(IWICImagingFactory* factory, const WICPixelFormatGUID& format)
{
    TComPtr<IWICComponentInfo> info;
    // Any failure along the way reads as no alpha.
    if (FAILED(factory->CreateComponentInfo(format, info.Receive())))
        return false;
    const TComPtr<IWICPixelFormatInfo2> formatInfo = As<IWICPixelFormatInfo2>(info.Get(), IID_IWICPixelFormatInfo2);
    if (!formatInfo)
        return false;
    BOOL transparency = FALSE;
    return SUCCEEDED(formatInfo->SupportsTransparency(&transparency)) && transparency;
}

}  // namespace

TScopedBitmap CreateDibSection(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row, matching the order in
    // which pixels are copied in.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* ignored = nullptr;
    // When bits is null, the pointer goes into a local the caller never sees.
    return TScopedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits ? bits : &ignored, nullptr, 0));
}

TScopedBitmap CreateBitmapOf(const TPixelImage& pixels)
{
    if (pixels.Empty())
        return {};
    void* bits = nullptr;
    TScopedBitmap bitmap = CreateDibSection(pixels.Width, pixels.Height, &bits);
    // 32-bit rows need no padding, so a single memcpy fills the whole bitmap; a failed creation
    // returns the null bitmap with nothing copied.
    if (bitmap)
        std::memcpy(bits, pixels.Pixels.data(), pixels.Pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

namespace {

struct TFrame {
    TPixelImage Pixels;
    // True only for a PNG container whose pixels or pixel format carry transparency.
    bool PngWithAlpha = false;
};

// The decoder's first frame as premultiplied pixels, scaled by the imaging component to fit bound
// before any pixel is copied, so a picture's memory is bounded by the bound and not by the file.
std::optional<TFrame> DecodeFirstFrame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, TPictureSize bound)
{
    TComPtr<IWICBitmapFrameDecode> frame;
    TComPtr<IWICFormatConverter> converter;
    TComPtr<IWICBitmapScaler> scaler;
    GUID container{};
    WICPixelFormatGUID format{};
    UINT width = 0, height = 0;
    // Any failed step, an empty frame, or a side too large for an int ends decoding with nothing.
    if (FAILED(decoder->GetContainerFormat(&container)) || FAILED(decoder->GetFrame(0, frame.Receive())) ||
        FAILED(frame->GetPixelFormat(&format)) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0 || width > INT_MAX || height > INT_MAX || FAILED(factory->CreateFormatConverter(converter.Receive())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    // A default bound returns the full size, so no scaler is made.
    const TPictureSize size = FitPicture({static_cast<int>(width), static_cast<int>(height)}, bound);
    IWICBitmapSource* source = converter.Get();
    if (size != TPictureSize{static_cast<int>(width), static_cast<int>(height)}) {
        if (FAILED(factory->CreateBitmapScaler(scaler.Receive())) ||
            FAILED(scaler->Initialize(converter.Get(), static_cast<UINT>(size.Width), static_cast<UINT>(size.Height),
                                      WICBitmapInterpolationModeFant)))
            return std::nullopt;
        source = scaler.Get();
    }
    const std::size_t count = static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height);
    // CopyPixels takes the buffer size as a UINT of count × 4 bytes. For example, 40000 × 40000
    // gives 1.6e9 pixels, which is above UINT_MAX / 4 (about 1.07e9), so the picture is refused.
    if (count > UINT_MAX / 4)
        return std::nullopt;
    TPixelImage pixels{size.Width, size.Height, {}};
    pixels.Pixels.resize(count);
    if (FAILED(source->CopyPixels(nullptr, static_cast<UINT>(size.Width) * 4, static_cast<UINT>(count * 4),
                                  reinterpret_cast<BYTE*>(pixels.Pixels.data()))))
        return std::nullopt;
    const bool png = IsEqualGUID(container, GUID_ContainerFormatPng);
    // Alpha is the top byte of each BGRA pixel; any value below 0xFF makes the picture
    // translucent.
    const bool translucent = std::any_of(pixels.Pixels.begin(), pixels.Pixels.end(),
                                         [](std::uint32_t pixel) { return (pixel >> 24) != 0xFF; });
    // A PNG counts as having alpha when some pixel is not fully opaque or when its source format
    // supports transparency; other containers never do.
    return TFrame{std::move(pixels), png && (translucent || FormatHasAlpha(factory, format))};
}

std::optional<TFrame> DecodeMemory(const void* data, std::size_t size)
{
    IWICImagingFactory* factory = ImagingFactory();
    // The stream takes its size as a DWORD, so larger data is refused rather than cut short.
    if (!factory || !data || size == 0 || size > MAXDWORD)
        return std::nullopt;
    TComPtr<IWICStream> stream;
    TComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateStream(stream.Receive())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.Receive())))
        return std::nullopt;
    return DecodeFirstFrame(factory, decoder.Get(), {});
}

TPictureRef PictureOf(std::optional<TFrame> frame)
{
    return frame ? std::make_shared<TPicture>(std::move(frame->Pixels), frame->PngWithAlpha) : nullptr;
}

}  // namespace

TPicture::TPicture(TPixelImage pixels, bool pngWithAlpha) : FSize{pixels.Width, pixels.Height}
{
    // The bitmap is built from the pixels before they are moved into FDecoded.
    TScopedBitmap bitmap = CreateBitmapOf(pixels);
    FDecoded.emplace(TDecoded{std::move(pixels), pngWithAlpha, std::move(bitmap)});
}

TPicture::TPicture(TPictureSize size, const void* png, std::size_t bytes) : FSize(size), FPng(png), FPngBytes(bytes)
{
}

const TPicture::TDecoded& TPicture::Decoded() const
{
    if (!FDecoded) {
        // FDecoded is filled before decoding, so a failed decode is remembered as empty pixels and
        // is never tried again.
        FDecoded.emplace();
        std::optional<TFrame> frame = DecodeMemory(FPng, FPngBytes);
        // The layout has used the header's size; pixels of another size would not match it.
        if (frame && frame->Pixels.Width == FSize.Width && frame->Pixels.Height == FSize.Height) {
            FDecoded->Bitmap = CreateBitmapOf(frame->Pixels);
            FDecoded->Pixels = std::move(frame->Pixels);
            FDecoded->PngWithAlpha = frame->PngWithAlpha;
        }
    }
    return *FDecoded;
}

HBITMAP TPicture::PreparedBackground() const
{
    const TDecoded& decoded = Decoded();
    // Built on the first call that finds decoded pixels; an undecodable picture returns the null
    // handle of an empty FPrepared.
    if (!FPrepared && !decoded.Pixels.Empty())
        FPrepared = CreateBitmapOf(::PreparedBackground(decoded.Pixels, decoded.PngWithAlpha));
    return FPrepared.Get();
}

TPictureRef DecodePicture(const void* data, std::size_t size)
{
    return PictureOf(DecodeMemory(data, size));
}

TPictureRef LoadPictureFile(const std::string& path, TPictureSize bound)
{
    // Decoded from the file as it is read, so a large file is never held in memory whole.
    IWICImagingFactory* factory = ImagingFactory();
    TComPtr<IWICBitmapDecoder> decoder;
    if (!factory || FAILED(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                              WICDecodeMetadataCacheOnDemand, decoder.Receive())))
        return nullptr;
    return PictureOf(DecodeFirstFrame(factory, decoder.Get(), bound));
}

TPictureRef ResourcePicture(const wchar_t* name)
{
    // The cache lives for the whole run and remembers failures too: a missing or undecodable
    // resource is stored as null and is not looked up again.
    static std::map<std::wstring, TPictureRef> pictures;
    auto known = pictures.find(name);
    if (known != pictures.end())
        return known->second;
    TPictureRef picture;
    const HMODULE module = GetModuleHandleW(nullptr);
    if (HRSRC resource = FindResourceW(module, name, RT_RCDATA)) {
        if (HGLOBAL loaded = LoadResource(module, resource)) {
            const void* data = LockResource(loaded);
            const DWORD size = SizeofResource(module, resource);
            // A readable PNG header defers decoding; anything else, including a PNG with a bad
            // header, is decoded at once at full size.
            if (const std::optional<TPictureSize> header = PngSize(data, size))
                picture = std::make_shared<TPicture>(*header, data, size);
            else
                picture = DecodePicture(data, size);
        }
    }
    pictures.emplace(name, picture);
    return picture;
}
