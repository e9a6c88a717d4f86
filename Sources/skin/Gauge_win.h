#pragma once
// A progress gauge from 0 to 100: the skin's field frame, filled from the left in the fill colour
// (the artwork's accent unless set; the text colour would vanish on the light field).
#include <windows.h>

#include "skin/ImageControls_win.h"

class TGauge : public TGraphicControl {
public:
    explicit TGauge(TfrmBase& owner);

    int Progress() const { return FProgress; }
    // Kept between 0 and 100.
    void SetProgress(int progress);
    COLORREF ForeColor() const { return FForeColor; }
    void SetForeColor(COLORREF color);
    // The part of the bounds that fills, in device pixels; the frame is around it.
    RECT BarRect() const;

    void Paint(HDC dc) override;

private:
    int FProgress = 0;
    COLORREF FForeColor;
};
