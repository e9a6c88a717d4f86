/*
 * Draws the skin with GDI. TBitmapDc selects a premultiplied bitmap into a memory DC, and the
 * bitmap is blended onto the target DC whole, in the nine parts NineSliceParts lays out, or as
 * tiles. SharedFont creates fonts once for each face, height, weight, underline and DPI and keeps
 * them for the run, and the text helpers measure with them. EdgeColor picks an outline colour from
 * the background's brightness.
 */
#include "skin/SkinDrawing_win.h"

#include <algorithm>
#include <map>
#include <utility>
#include <tuple>

#include "platform/WinText.h"
#include "skin/NineSlice.h"
#include "skin/Picture_win.h"

namespace {

void Blend(HDC dc, const RECT& target, HDC source, int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight,
           BYTE opacity = 255)
{
    // AC_SRC_ALPHA uses each pixel's alpha, which needs premultiplied colours; opacity then fades
    // the whole blend on top of that.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    // GDI's own blend, which msimg32's AlphaBlend forwards to: one library fewer at start.
    GdiAlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source,
                  sourceLeft, sourceTop, sourceWidth, sourceHeight, blend);
}

}  // namespace

// FDc is declared before FPrevious, so the DC exists when the selection runs. The previous object
// is kept so the destructor can select it back before the DC is freed.
TBitmapDc::TBitmapDc(HBITMAP bitmap) : FDc(CreateCompatibleDC(nullptr)), FPrevious(SelectObject(FDc.Get(), bitmap)) {}

TBitmapDc::~TBitmapDc()
{
    SelectObject(FDc.Get(), FPrevious);
}

void DrawNineSlice(HDC dc, HBITMAP bitmap, int width, int height, const RECT& target, int sideWidth, int sideHeight,
                   const TDpiScale& scale, BYTE opacity)
{
    if (!bitmap)
        return;
    const TSliceRect area{target.left, target.top, target.right - target.left, target.bottom - target.top};
    TBitmapDc source(bitmap);
    for (const TSlicePart& part : NineSliceParts(width, height, area, sideWidth, sideHeight, scale)) {
        if (part.Source.Empty() || part.Target.Empty())
            continue;
        const RECT to{part.Target.Left, part.Target.Top, part.Target.Left + part.Target.Width,
                      part.Target.Top + part.Target.Height};
        Blend(dc, to, source.Dc(), part.Source.Left, part.Source.Top, part.Source.Width, part.Source.Height, opacity);
    }
}

void DrawPicture(HDC dc, const TPicture& picture, const RECT& target, BYTE opacity)
{
    if (!picture.Bitmap())
        return;
    TBitmapDc source(picture.Bitmap());
    Blend(dc, target, source.Dc(), 0, 0, picture.Width(), picture.Height(), opacity);
}

void TilePicture(HDC dc, const TPicture& picture, int width, int height)
{
    const int w = picture.Width(), h = picture.Height();
    if (!picture.Bitmap() || w <= 0 || h <= 0)
        return;
    TBitmapDc source(picture.Bitmap());
    // The loops run one step past the whole tiles to cover what remains, and when the size divides
    // evenly that extra step has zero size and is skipped. Example: a width of 50 with 16-pixel
    // tiles gives columns 0 to 3, the last one 2 pixels wide.
    for (int column = 0; column <= width / w; ++column) {
        for (int row = 0; row <= height / h; ++row) {
            // Cut the last tiles to what is left, so every blend stays inside the target.
            const int tileWidth = std::min(w, width - column * w), tileHeight = std::min(h, height - row * h);
            if (tileWidth > 0 && tileHeight > 0)
                Blend(dc, RECT{column * w, row * h, column * w + tileWidth, row * h + tileHeight}, source.Dc(), 0, 0,
                      tileWidth, tileHeight);
        }
    }
}

void FillSolid(HDC dc, const RECT& area, COLORREF color)
{
    // DC_BRUSH paints in the colour set by SetDCBrushColor, so no brush is created, and the
    // previous colour is restored afterwards.
    const COLORREF previous = SetDCBrushColor(dc, color);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

COLORREF EdgeColor(COLORREF background)
{
    const int red = GetRValue(background), green = GetGValue(background), blue = GetBValue(background);
    // Brightness weighs red, green and blue by 0.299, 0.587 and 0.114. Example: RGB(40,40,40) is
    // dark, and each channel becomes 40+215*2/5=126; RGB(200,200,200) is light and becomes 120.
    const bool dark = (299 * red + 587 * green + 114 * blue) / 1000 < 128;
    // Two fifths of the way to white, or to black.
    const auto shift = [dark](int channel) { return dark ? channel + (255 - channel) * 2 / 5 : channel * 3 / 5; };
    return RGB(shift(red), shift(green), shift(blue));
}

void FrameOutline(HDC dc, HWND window, COLORREF background)
{
    const TScopedRegion outline(CreateRectRgn(0, 0, 0, 0));
    // The window's region is copied into an empty region. A window without a region gives ERROR,
    // and nothing is drawn.
    if (!outline || GetWindowRgn(window, outline.Get()) == ERROR)
        return;
    const COLORREF previous = SetDCBrushColor(dc, EdgeColor(background));
    FrameRgn(dc, outline.Get(), static_cast<HBRUSH>(GetStockObject(DC_BRUSH)), 1, 1);
    SetDCBrushColor(dc, previous);
}

bool TFont::operator<(const TFont& other) const
{
    return std::tie(Face, Height, Bold, Underline) < std::tie(other.Face, other.Height, other.Bold, other.Underline);
}

HFONT SharedFont(const TFont& font, const TDpiScale& scale)
{
    static std::map<std::pair<TFont, int>, TScopedFont> fonts;
    // The map is keyed by font and DPI, so each scale gets its own handle. A handle is created the
    // first time its pair is asked for and stays in the static map for the rest of the run.
    TScopedFont& handle = fonts[{font, scale.Dpi()}];
    if (!handle)
        handle.Reset(CreateFontW(-scale.ToDevice(font.Height), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, font.Underline, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, font.Face.c_str()));
    return handle.Get();
}

int DesignedTextWidth(const TFont& font, const std::string& text)
{
    // A scratch memory DC holds the font at SharedFont's default scale, so the measured width is
    // in designed pixels.
    const TScopedMemoryDc dc(CreateCompatibleDC(nullptr));
    const TSelectObject selection(dc.Get(), SharedFont(font));
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

int FontLineHeight(HWND window)
{
    const TWindowDc dc(window);
    const TSelectObject font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    // The result is never below 1, even when GetTextMetricsW fails and leaves the metrics at zero.
    return std::max<int>(1, metrics.tmHeight);
}
