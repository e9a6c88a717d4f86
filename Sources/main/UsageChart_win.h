#pragma once
// The usage page's chart: a bar for each day (or week) of the chart's days on an axis of hours,
// the daily limit as a line, the bar under the pointer named in the hint, and a click on a bar
// choosing its days. By keyboard, the arrows, Home and End move a cursor over the bars, which
// the chart's accessible name tells, and Space or Enter chooses the bar under it.
#include <cstdint>
#include <functional>
#include <vector>

#include "main/UsageChart.h"
#include "skin/ImageControls_win.h"

// Teal like the skin's buttons, readable on dark and light backgrounds alike; time past the limit
// and the limit itself in warm colours.
inline constexpr COLORREF UsageBarColor = RGB(0x2A, 0x9D, 0x8F);
inline constexpr COLORREF UsageBarHoverColor = RGB(0x52, 0xC4, 0xB4);
inline constexpr COLORREF UsageOverLimitColor = RGB(0xE7, 0x6F, 0x51);
inline constexpr COLORREF UsageLimitColor = RGB(0xF4, 0xA2, 0x61);

class TUsageChart : public TGraphicControl {
public:
    explicit TUsageChart(TfrmBase& owner);

    const std::vector<TUsageChartBar>& Bars() const { return FBars; }
    // The limit 0 draws no line.
    void SetBars(std::vector<TUsageChartBar> bars, std::int64_t limitSeconds);
    // The bar's own copy: the handler refills the chart.
    std::function<void(TUsageChartBar bar)> OnBarClick;

    void Paint(HDC dc) override;
    void MouseMove(POINT point, WPARAM keys) override;
    void MouseLeave() override;
    void MouseDown(POINT point) override;
    void Click() override;
    bool TabStop() const override { return !FBars.empty(); }
    bool KeyDown(WPARAM key) override;
    void ApplyTextColor(COLORREF color) override;
    std::wstring AccessibleName() const override;
    long AccessibleRole() const override;

private:
    TUsageChartLayout Layout() const;
    int BarAt(POINT point) const;
    void SetHover(int bar);
    RECT DeviceRect(const TChartRect& chart) const;
    void PaintAxis(HDC dc, const TUsageChartLayout& layout, const TUsageChartScale& scale) const;
    void PaintBars(HDC dc, const TUsageChartLayout& layout, const TUsageChartScale& scale) const;
    void PaintLabels(HDC dc, const TUsageChartLayout& layout) const;

    std::vector<TUsageChartBar> FBars;
    std::int64_t FLimitSeconds = 0;
    COLORREF FTextColor;
    // The bar under the pointer or the keyboard's cursor, -1 for none.
    int FHover = -1;
    int FPressed = -1;
};
