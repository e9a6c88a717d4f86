#pragma once
// A navy skinned window with nothing drawn on it but what a test adds, and pictures made in code.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "skin/BaseFRM.h"
#include "skin/Picture_win.h"

namespace skintest {

constexpr COLORREF Navy = RGB(0, 0, 128);

constexpr std::uint32_t Opaque(COLORREF color)
{
    return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// An opaque picture made in code.
inline TPictureRef SolidPicture(int width, int height, const std::function<COLORREF(int, int)>& colorAt)
{
    TPixelImage pixels{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Pixels.push_back(Opaque(colorAt(x, y)));
    return std::make_shared<TPicture>(pixels, true);
}

// Header and body are hidden.
class TBareWindow : public TfrmBase {
public:
    TBareWindow(int width, int height, HWND owner = nullptr) : TfrmBase(owner, "Skin test", width, height)
    {
        for (TGraphicControl* control : std::initializer_list<TGraphicControl*>{pnlHeader, pnlBody, imgIcon, lblCaption})
            control->SetVisible(false);
        SetColor(Navy);
    }
};

}  // namespace skintest
