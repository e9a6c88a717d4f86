#include "skin/Picture_win.h"

#include <wincodec.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/WinText.h"

namespace {

// COM for this thread and one imaging factory, released in that order when the thread ends.
class TImagingThread {
public:
    TImagingThread()
    {
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         ReceiveObject(FFactory));
    }
    IWICImagingFactory* Factory() const { return FFactory.Get(); }

private:
    // First, so that it ends after the factory.
    TComApartment FApartment;
    TComPtr<IWICImagingFactory> FFactory;
};

IWICImagingFactory* ImagingFactory()
{
    thread_local TImagingThread thread;
    return thread.Factory();
}

bool FormatHasAlpha(IWICImagingFactory* factory, const WICPixelFormatGUID& format)
{
    TComPtr<IWICComponentInfo> info;
    if (FAILED(factory->CreateComponentInfo(format, info.Receive())))
        return false;
    const TComPtr<IWICPixelFormatInfo2> formatInfo = As<IWICPixelFormatInfo2>(info.Get(), IID_IWICPixelFormatInfo2);
    if (!formatInfo)
        return false;
    BOOL transparency = FALSE;
    return SUCCEEDED(formatInfo->SupportsTransparency(&transparency)) && transparency;
}

}  // namespace

TPicture::TPicture(TPixelImage pixels, bool pngWithAlpha)
    : FPixels(std::move(pixels)), FPngWithAlpha(pngWithAlpha), FBitmap(CreateBitmapOf(FPixels))
{
}

HBITMAP TPicture::PreparedBackground() const
{
    if (!FPrepared && !FPixels.Empty())
        FPrepared = CreateBitmapOf(::PreparedBackground(FPixels, FPngWithAlpha));
    return FPrepared.Get();
}

TScopedBitmap CreateDibSection(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* ignored = nullptr;
    return TScopedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits ? bits : &ignored, nullptr, 0));
}

TScopedBitmap CreateBitmapOf(const TPixelImage& pixels)
{
    if (pixels.Empty())
        return {};
    void* bits = nullptr;
    TScopedBitmap bitmap = CreateDibSection(pixels.Width, pixels.Height, &bits);
    if (bitmap)
        std::memcpy(bits, pixels.Pixels.data(), pixels.Pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

namespace {

// The decoder's first frame as premultiplied pixels, scaled by the imaging component to fit bound
// before any pixel is copied, so a picture's memory is bounded by the bound and not by the file.
TPictureRef DecodeFirstFrame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, TPictureSize bound)
{
    TComPtr<IWICBitmapFrameDecode> frame;
    TComPtr<IWICFormatConverter> converter;
    TComPtr<IWICBitmapScaler> scaler;
    GUID container{};
    WICPixelFormatGUID format{};
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetContainerFormat(&container)) || FAILED(decoder->GetFrame(0, frame.Receive())) ||
        FAILED(frame->GetPixelFormat(&format)) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0 || width > INT_MAX || height > INT_MAX || FAILED(factory->CreateFormatConverter(converter.Receive())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    const TPictureSize size = FitPicture({static_cast<int>(width), static_cast<int>(height)}, bound);
    IWICBitmapSource* source = converter.Get();
    if (size != TPictureSize{static_cast<int>(width), static_cast<int>(height)}) {
        if (FAILED(factory->CreateBitmapScaler(scaler.Receive())) ||
            FAILED(scaler->Initialize(converter.Get(), static_cast<UINT>(size.Width), static_cast<UINT>(size.Height),
                                      WICBitmapInterpolationModeFant)))
            return nullptr;
        source = scaler.Get();
    }
    const std::size_t count = static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height);
    if (count > UINT_MAX / 4)
        return nullptr;
    TPixelImage pixels{size.Width, size.Height, {}};
    pixels.Pixels.resize(count);
    if (FAILED(source->CopyPixels(nullptr, static_cast<UINT>(size.Width) * 4, static_cast<UINT>(count * 4),
                                  reinterpret_cast<BYTE*>(pixels.Pixels.data()))))
        return nullptr;
    const bool png = IsEqualGUID(container, GUID_ContainerFormatPng);
    const bool translucent = std::any_of(pixels.Pixels.begin(), pixels.Pixels.end(),
                                         [](std::uint32_t pixel) { return (pixel >> 24) != 0xFF; });
    return std::make_shared<TPicture>(std::move(pixels), png && (translucent || FormatHasAlpha(factory, format)));
}

}  // namespace

TPictureRef DecodePicture(const void* data, std::size_t size)
{
    IWICImagingFactory* factory = ImagingFactory();
    if (!factory || !data || size == 0 || size > MAXDWORD)
        return nullptr;
    TComPtr<IWICStream> stream;
    TComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateStream(stream.Receive())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.Receive())))
        return nullptr;
    return DecodeFirstFrame(factory, decoder.Get(), {});
}

TPictureRef LoadPictureFile(const std::string& path, TPictureSize bound)
{
    // Decoded from the file as it is read, so a large file is never held in memory whole.
    IWICImagingFactory* factory = ImagingFactory();
    TComPtr<IWICBitmapDecoder> decoder;
    if (!factory || FAILED(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                              WICDecodeMetadataCacheOnDemand, decoder.Receive())))
        return nullptr;
    return DecodeFirstFrame(factory, decoder.Get(), bound);
}

TPictureRef ResourcePicture(const wchar_t* name)
{
    static std::map<std::wstring, TPictureRef> decoded;
    auto known = decoded.find(name);
    if (known != decoded.end())
        return known->second;
    TPictureRef picture;
    const HMODULE module = GetModuleHandleW(nullptr);
    if (HRSRC resource = FindResourceW(module, name, RT_RCDATA)) {
        if (HGLOBAL loaded = LoadResource(module, resource))
            picture = DecodePicture(LockResource(loaded), SizeofResource(module, resource));
    }
    decoded.emplace(name, picture);
    return picture;
}
