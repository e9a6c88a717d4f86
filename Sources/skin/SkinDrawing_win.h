#pragma once
// Drawing primitives of the skin: nine-slice blending, pictures, tiles, fonts.
#include <windows.h>

#include <string>

#include "platform/ScopedHandle_win.h"
#include "skin/DpiScale.h"

class TPicture;

// A bitmap selected into a memory DC of its own for as long as the object lives.
class TBitmapDc {
public:
    explicit TBitmapDc(HBITMAP bitmap);
    ~TBitmapDc();
    TBitmapDc(const TBitmapDc&) = delete;
    TBitmapDc& operator=(const TBitmapDc&) = delete;
    HDC Dc() const { return FDc.Get(); }

private:
    TScopedMemoryDc FDc;
    HGDIOBJ FPrevious;
};

// Blends a premultiplied bitmap of width × height into target in nine parts: corners keep their
// size, edges and centre stretch. target and the sides are designed pixels, drawn at the scale:
// the blend stretches by repeating pixels, so the corners and the edges across stay as crisp as
// the picture, and the edges along and the centre, uniform in the skin's pictures, stretch evenly.
// Faded (opacity below 255) for a control that is unavailable.
void DrawNineSlice(HDC dc, HBITMAP bitmap, int width, int height, const RECT& target, int sideWidth, int sideHeight,
                   const TDpiScale& scale = {}, BYTE opacity = 255);
// The picture with its own transparency, stretched over target (device pixels) by repeating pixels;
// faded as the nine slices are.
void DrawPicture(HDC dc, const TPicture& picture, const RECT& target, BYTE opacity = 255);
// The picture repeated from the top-left corner over width × height; the last column and row
// show as much of it as fits.
void TilePicture(HDC dc, const TPicture& picture, int width, int height);
void FillSolid(HDC dc, const RECT& area, COLORREF color);
// The colour of a window's edge on the background: lighter on a dark one, darker on a light one.
COLORREF EdgeColor(COLORREF background);
// The window's outline (its region, in the client coordinates of a window without a frame) drawn
// one pixel wide in the edge colour, so that it stands apart from what lies behind it, another
// window of the same skin too. Nothing for a window without a region.
void FrameOutline(HDC dc, HWND window, COLORREF background);

struct TFont {
    std::wstring Face = L"Arial";
    int Height = 13;  // pixels, character height
    bool Bold = false;
    bool Underline = false;

    bool operator<(const TFont& other) const;
};
// A font for the run, shared by every control that asks for the same one at the same scale; its
// height is scaled, so text is drawn by the font at the screen's resolution.
HFONT SharedFont(const TFont& font, const TDpiScale& scale = {});
// A DC holding the given font and colour, with transparent text, for one scope.
class TTextScope {
public:
    TTextScope(HDC dc, HFONT font, COLORREF color)
        : FDc(dc), FFont(dc, font), FColor(SetTextColor(dc, color)), FMode(SetBkMode(dc, TRANSPARENT))
    {
    }
    ~TTextScope()
    {
        SetTextColor(FDc, FColor);
        SetBkMode(FDc, FMode);
    }
    TTextScope(const TTextScope&) = delete;
    TTextScope& operator=(const TTextScope&) = delete;

private:
    HDC FDc;
    TSelectObject FFont;
    COLORREF FColor;
    int FMode;
};

// The width of a single line of text in the font at the designed scale, in designed pixels.
int DesignedTextWidth(const TFont& font, const std::string& text);
// The height of a line of text in the window's font (WM_GETFONT), in device pixels; at least 1.
int FontLineHeight(HWND window);
