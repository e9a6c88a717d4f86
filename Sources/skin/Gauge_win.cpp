/*
 * Draws a progress gauge. The skin's field frame is stretched over the whole bounds by nine-slice
 * scaling, and then a solid bar in the fill colour is painted inside the frame, sized by
 * GaugeFilledWidth. Setting the progress repaints only when the clamped value actually changes.
 */
#include "skin/Gauge_win.h"

#include <algorithm>

#include "skin/GaugeFill.h"
#include "skin/SkinArt.h"

namespace {

// The frame's rim and shade, inside which the bar fills.
constexpr int FrameInset = 3;

}  // namespace

TGauge::TGauge(TfrmBase& owner)
    : TGraphicControl(owner), FForeColor(SkinArt::AccentColor)
{
}

void TGauge::SetProgress(int progress)
{
    const int clamped = ClampGaugeProgress(progress);
    // Clamping before the comparison means 150 and 120 both store 100, so the second call repaints
    // nothing.
    if (clamped == FProgress)
        return;
    FProgress = clamped;
    Repaint();
}

void TGauge::SetForeColor(COLORREF color)
{
    FForeColor = color;
    Repaint();
}

RECT TGauge::BarRect() const
{
    RECT bar = DeviceRect();
    const int inset = Scale().ToDevice(FrameInset);
    InflateRect(&bar, -inset, -inset);
    // Without this, a control smaller than twice the inset would give an inverted rectangle.
    bar.right = std::max(bar.left, bar.right);
    bar.bottom = std::max(bar.top, bar.bottom);
    return bar;
}

void TGauge::Paint(HDC dc)
{
    const TPictureRef frame = ResourcePicture(SkinArt::Field);
    if (frame)
        DrawNineSlice(dc, frame->PreparedBackground(), frame->Width(), frame->Height(), BoundsRect(),
                      SkinArt::FieldSide, SkinArt::FieldSide, Scale());
    RECT filled = BarRect();
    // For example, a bar 5 pixels wide at 50 gives (250·2+100)/200 = 3 pixels, so the half pixel
    // rounds up.
    filled.right = filled.left + GaugeFilledWidth(filled.right - filled.left, FProgress);
    if (filled.right > filled.left)
        FillSolid(dc, filled, FForeColor);
}
