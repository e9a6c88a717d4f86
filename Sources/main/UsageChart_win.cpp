/*
 * Draws the usage bars as a skin graphic control and turns the mouse and keys into a hover, a hint
 * and bar clicks. SetBars stores the bars and the limit. Each paint builds the layout from the
 * current size and the scale from the bars, so no geometry is kept between paints. FHover is
 * shared by the mouse, the keyboard, the hint, the accessible name and the focus mark, while
 * FPressed carries a MouseDown's bar to the Click after it. Designed chart coordinates become
 * device pixels through DeviceRect.
 */
#include "main/UsageChart_win.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"
#include "skin/DpiScale_win.h"
#include "skin/BaseFRM.h"
#include "skin/ProgramAppearance.h"
#include "skin/SkinAccessible_win.h"
#include "skin/SkinDrawing_win.h"

namespace {

const TFont AxisFont{L"Arial", 10, false, false};
// The designed width of every bar label, used both to space the labels apart and as the box each
// one is drawn in.
constexpr int LabelWidth = 32;

void FillChartRect(HDC dc, const RECT& area, COLORREF color)
{
    // Skips empty or inverted areas, which arise when a bar has no height left after the base
    // line's pixel or the cut at the limit.
    if (area.left < area.right && area.top < area.bottom)
        FillSolid(dc, area, color);
}

void DrawText(HDC dc, const std::string& text, RECT area, UINT format)
{
    const std::wstring wide = Widen(text);
    // DT_NOPREFIX draws an ampersand in a label or hint as it is, instead of as an underline mark.
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, format | DT_SINGLELINE | DT_NOPREFIX);
}

void HorizontalLine(HDC dc, int left, int right, int y)
{
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

}  // namespace

TUsageChart::TUsageChart(TfrmBase& owner)
    : TGraphicControl(owner), FTextColor(static_cast<COLORREF>(Appearance().TextColor()))
{
}

void TUsageChart::SetBars(std::vector<TUsageChartBar> bars, std::int64_t limitSeconds)
{
    // The cursor stays where a click or a key left it over the same days' bars.
    const bool sameBars = bars.size() == FBars.size();
    FBars = std::move(bars);
    FLimitSeconds = limitSeconds;
    // A press made before the refill must not pick a bar of the new list.
    FPressed = -1;
    // SetHover also takes the hint from the new bars and repaints.
    SetHover(sameBars ? FHover : -1);
}

TUsageChartLayout TUsageChart::Layout() const
{
    return TUsageChartLayout(Width(), Height(), static_cast<int>(FBars.size()));
}

RECT TUsageChart::DeviceRect(const TChartRect& chart) const
{
    // Chart rects are relative to the control; adding Left() and Top() places them where the
    // control draws, and ToDevice then applies the DPI scale.
    return ToDevice(Scale(), RECT{Left() + chart.Left, Top() + chart.Top, Left() + chart.Right, Top() + chart.Bottom});
}

int TUsageChart::BarAt(POINT point) const
{
    // Rows above or below the control hit no bar; the column is left to the layout.
    if (FBars.empty() || point.y < Top() || point.y >= Top() + Height())
        return -1;
    return Layout().BarAt(point.x - Left());
}

void TUsageChart::SetHover(int bar)
{
    FHover = bar;
    // Indexes FBars directly, so bar must be -1 or a valid index, as BarAt, KeyDown and SetBars
    // give it.
    SetHint(bar >= 0 ? UsageBarHint(FBars[static_cast<std::size_t>(bar)]) : std::string());
    Repaint();
}

void TUsageChart::MouseMove(POINT point, WPARAM keys)
{
    // Only on a change, so moving within one bar neither repaints nor resets the hint.
    if (const int bar = BarAt(point); bar != FHover)
        SetHover(bar);
    TGraphicControl::MouseMove(point, keys);
}

void TUsageChart::MouseLeave()
{
    if (FHover >= 0)
        SetHover(-1);
}

void TUsageChart::MouseDown(POINT point)
{
    // -1 for a press outside every bar, which makes Click fall back on the cursor.
    FPressed = BarAt(point);
    TGraphicControl::MouseDown(point);
}

void TUsageChart::Click()
{
    // A press of the mouse names its bar; Space and Enter take the cursor's.
    const int pressed = std::exchange(FPressed, -1);
    const int bar = pressed >= 0 ? pressed : FHover;
    if (bar >= 0 && bar < static_cast<int>(FBars.size()) && OnBarClick)
        OnBarClick(FBars[static_cast<std::size_t>(bar)]);
}

bool TUsageChart::KeyDown(WPARAM key)
{
    const int last = static_cast<int>(FBars.size()) - 1;
    if (last < 0)
        return false;
    int cursor = FHover;
    // Example: with no cursor yet, Left starts from the chosen bar and lands on the one before it.
    if (cursor < 0) {
        // From the chosen days, or else from today.
        const auto chosen = std::find_if(FBars.begin(), FBars.end(), [](const TUsageChartBar& bar) { return bar.Chosen; });
        cursor = chosen != FBars.end() ? static_cast<int>(chosen - FBars.begin()) : last;
    }
    switch (key) {
    case VK_LEFT:
        cursor = std::max(0, cursor - 1);
        break;
    case VK_RIGHT:
        cursor = std::min(last, cursor + 1);
        break;
    case VK_HOME:
        cursor = 0;
        break;
    case VK_END:
        cursor = last;
        break;
    // False leaves any other key to the caller.
    default:
        return false;
    }
    SetHover(cursor);
    // The accessible name includes the cursor's hint, so screen readers are told that it changed.
    AnnounceNameChange(Owner(), *this);
    return true;
}

void TUsageChart::ApplyTextColor(COLORREF color)
{
    FTextColor = color;
    Repaint();
}

std::wstring TUsageChart::AccessibleName() const
{
    std::wstring name = FBars.size() > 0 && FBars.front().DayCount > 1 ? L"Time per week" : L"Time per day";
    // With a cursor, the name read out ends with the same text as the hint.
    if (FHover >= 0)
        name += L": " + Widen(Hint());
    return name;
}

long TUsageChart::AccessibleRole() const
{
    return ROLE_SYSTEM_CHART;
}

void TUsageChart::Paint(HDC dc)
{
    const TUsageChartLayout layout = Layout();
    const TUsageChartScale scale = UsageChartScale(FBars, FLimitSeconds);
    const TTextScope text(dc, SharedFont(AxisFont, Scale()), FTextColor);
    PaintAxis(dc, layout, scale);
    PaintBars(dc, layout, scale);
    PaintLabels(dc, layout);
    // The focus mark goes around the cursor's slot, or around the whole plot without a cursor,
    // widened by 2 device pixels on each side.
    if (Owner().FocusedControl() == this) {
        RECT mark = DeviceRect(FHover >= 0 ? layout.BarSlot(FHover) : layout.Plot());
        InflateRect(&mark, 2, 0);
        DrawFocusRect(dc, &mark);
    }
}

void TUsageChart::PaintAxis(HDC dc, const TUsageChartLayout& layout, const TUsageChartScale& scale) const
{
    const TChartRect& plot = layout.Plot();
    const RECT area = DeviceRect(plot);
    // The lines light, dotted over the background; the base solid.
    const TScopedHandle<HPEN, TGdiObjectCloser> dotted(CreatePen(PS_DOT, 1, FTextColor));
    const TScopedHandle<HPEN, TGdiObjectCloser> solid(CreatePen(PS_SOLID, 1, FTextColor));
    {
        const TSelectObject pen(dc, dotted.Get());
        // Starts at one step rather than zero, because the base is drawn solid afterwards.
        // Example: a top of 10800 with a step of 3600 draws lines at 1h, 2h and 3h.
        for (std::int64_t value = scale.StepSeconds; value <= scale.TopSeconds; value += scale.StepSeconds) {
            const int y = layout.Y(value, scale);
            // Only y is converted here, through a one-pixel rect, to get its device row.
            HorizontalLine(dc, area.left, area.right, DeviceRect(TChartRect{0, y, 1, y + 1}).top);
            // A label box 14 designed pixels high, centred on the line and right-aligned 4 pixels
            // short of the plot's left edge.
            DrawText(dc, UsageAxisText(value), DeviceRect(TChartRect{0, y - 7, TUsageChartLayout::AxisWidth - 4, y + 7}),
                     DT_RIGHT | DT_VCENTER);
        }
    }
    const TSelectObject pen(dc, solid.Get());
    HorizontalLine(dc, area.left, area.right, area.bottom - 1);
}

void TUsageChart::PaintBars(HDC dc, const TUsageChartLayout& layout, const TUsageChartScale& scale) const
{
    // The device row of the limit, or -1 when the limit is 0 or less and no limit is drawn.
    const int limitY = FLimitSeconds > 0 ? DeviceRect(TChartRect{0, layout.Y(FLimitSeconds, scale), 1, 1}).top : -1;
    bool anyTime = false;
    for (std::size_t i = 0; i < FBars.size(); ++i) {
        const TUsageChartBar& bar = FBars[i];
        const int index = static_cast<int>(i);
        // Decided from the raw Seconds, so a bar whose daily share is 0 still counts as time.
        anyTime = anyTime || bar.Seconds > 0;
        // The base line stays visible under every bar.
        RECT area = DeviceRect(layout.Bar(index, bar.DailySeconds(), scale));
        area.bottom -= 1;
        if (bar.Chosen) {
            // The chosen days stand out in a frame of the text's colour around their whole column.
            RECT column = DeviceRect(layout.BarSlot(index));
            column.bottom -= 1;
            InflateRect(&column, 1, 0);
            // The temporary brush is freed at the end of this statement, after FrameRect has used
            // it.
            FrameRect(dc, &column, TScopedHandle<HBRUSH, TGdiObjectCloser>(CreateSolidBrush(FTextColor)).Get());
        }
        const COLORREF color = index == FHover ? UsageBarHoverColor : UsageBarColor;
        // Example: a bar from device row 20 with the limit at row 50 gets rows 20–49 in the
        // over-limit colour and the rest in its own colour.
        if (limitY >= 0 && area.top < limitY) {
            FillChartRect(dc, RECT{area.left, area.top, area.right, limitY}, UsageOverLimitColor);
            area.top = limitY;
        }
        FillChartRect(dc, area, color);
    }
    if (limitY >= 0) {
        const RECT plot = DeviceRect(layout.Plot());
        // Two designed pixels, at least one device pixel, centred on limitY with the odd pixel
        // below: a thickness of 3 covers rows limitY-1 to limitY+1.
        const int thickness = std::max(1, Scale().ToDevice(2));
        FillSolid(dc, RECT{plot.left, limitY - thickness / 2, plot.right, limitY - thickness / 2 + thickness},
                  UsageLimitColor);
    }
    if (!anyTime) {
        // The message goes in the upper half of the plot, clear of the base line and the labels.
        const TChartRect& plot = layout.Plot();
        DrawText(dc, "No time on the list on these days",
                 DeviceRect(TChartRect{plot.Left, plot.Top, plot.Right, (plot.Top + plot.Bottom) / 2}),
                 DT_CENTER | DT_VCENTER);
    }
}

void TUsageChart::PaintLabels(HDC dc, const TUsageChartLayout& layout) const
{
    const int count = static_cast<int>(FBars.size());
    for (int i = 0; i < count; ++i) {
        if (!layout.Labelled(i, LabelWidth))
            continue;
        const TChartRect slot = layout.BarSlot(i);
        // Centred under the slot; the box is clipped to the control's width and runs down to its
        // bottom.
        const int middle = (slot.Left + slot.Right) / 2;
        // Kept within the chart, the last one against its right edge.
        DrawText(dc, UsageBarLabel(FBars[static_cast<std::size_t>(i)], count),
                 DeviceRect(TChartRect{std::max(0, middle - LabelWidth / 2), slot.Bottom + 1,
                                       std::min(Width(), middle + LabelWidth / 2), Height()}),
                 DT_CENTER | DT_TOP);
    }
}
