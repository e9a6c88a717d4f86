/*
 * Turns the chart's days into bars, reads their seconds, picks an axis scale, and maps seconds and
 * bar indices to designed pixels inside the plot. UsageChartBars comes first, then ReadBarSeconds
 * fills Seconds, and UsageChartScale and the layout work from the filled bars. Labels and hints
 * only format a bar. The layout keeps no state beyond its plot rectangle and bar count.
 */
#include "main/UsageChart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ClockTexts.h"
#include "core/DbDates.h"

namespace {

// Slack for Within, so range ends that differ by less than half a second through rounding in the
// day fractions still count as inside.
constexpr TDateTime HalfSecond = 0.5 / SecondsPerDay;
constexpr int DaysAWeek = 7;
constexpr std::int64_t MaxAxisLines = 4;

bool Within(const TUsageRange& inner, const TUsageRange& outer)
{
    return inner.From + HalfSecond >= outer.From && inner.To - HalfSecond <= outer.To;
}

std::string Duration(std::int64_t seconds)
{
    return FormatDurationHoursMinutes(static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX)));
}

}  // namespace

std::vector<TUsageChartBar> UsageChartBars(const TUsageRange& chartDays, const TUsageRange* chosen, TDateTime now)
{
    const TDateTime today = UsageDayStart(now);
    std::vector<TUsageChartBar> days;
    for (const TUsageRange& day : UsageDaysOf(chartDays))
        days.push_back({day, 1, static_cast<int>(std::llround(today - UsageDayStart(day.From)))});
    std::vector<TUsageChartBar> bars;
    if (static_cast<int>(days.size()) <= MaxDayBars) {
        bars = std::move(days);
    } else {
        // Weeks back from the last day.
        for (int last = static_cast<int>(days.size()) - 1; last >= 0; last -= DaysAWeek) {
            const int first = std::max(0, last - DaysAWeek + 1);
            // A week runs from its first day's From to its last day's To, and takes the last day's
            // LastDaysBack.
            bars.push_back({{days[first].Days.From, days[last].Days.To}, last - first + 1, days[last].LastDaysBack});
        }
        std::reverse(bars.begin(), bars.end());
    }
    for (TUsageChartBar& bar : bars)
        bar.Chosen = chosen != nullptr && Within(bar.Days, *chosen);
    return bars;
}

void ReadBarSeconds(TSQLiteDatabase& db, std::vector<TUsageChartBar>& bars)
{
    std::vector<TUsageRange> ranges;
    for (const TUsageChartBar& bar : bars)
        ranges.push_back(bar.Days);
    // One result per range, in order, so seconds[i] belongs to bars[i].
    const std::vector<std::int64_t> seconds = UsageSecondsOf(db, ranges);
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i].Seconds = seconds[i];
}

TUsageChartScale UsageChartScale(const std::vector<TUsageChartBar>& bars, std::int64_t limitSeconds)
{
    static constexpr std::array<std::int64_t, 10> steps = {900,   1800,  3600,  7200,  10800,
                                                           14400, 21600, 28800, 43200, 86400};
    // At least 1, so an empty chart or bars with no time still get a scale; the limit counts too,
    // so its line fits under the top.
    std::int64_t highest = std::max<std::int64_t>(limitSeconds, 1);
    for (const TUsageChartBar& bar : bars)
        highest = std::max(highest, bar.DailySeconds());
    for (const std::int64_t step : steps) {
        // Lines rounded up. Example: a highest of 9000 s needs 10 lines at 900, 5 at 1800 and 3 at
        // 3600, so the scale is 10800 with a step of 3600.
        const std::int64_t lines = (highest + step - 1) / step;
        // The largest step is taken whatever its count, so any highest gets a scale, possibly with
        // more than four lines.
        if (lines <= MaxAxisLines || step == steps.back())
            return {lines * step, step};
    }
    return {};
}

std::string UsageAxisText(std::int64_t seconds)
{
    // Example: 5400 gives "1h30", 3900 gives "1h05", 1800 gives "30m"; seconds under a whole
    // minute are dropped.
    const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60;
    if (hours == 0)
        return std::to_string(minutes) + "m";
    std::string text = std::to_string(hours) + "h";
    if (minutes != 0)
        text += (minutes < 10 ? "0" : "") + std::to_string(minutes);
    return text;
}

TUsageChartLayout::TUsageChartLayout(int width, int height, int barCount)
    : FPlot{AxisWidth, TopGap, std::max(AxisWidth + 1, width - 2), std::max(TopGap + 1, height - LabelHeight)},
      FBarCount(std::max(barCount, 1))
{
}

TChartRect TUsageChartLayout::BarSlot(int index) const
{
    const int width = FPlot.Right - FPlot.Left;
    // Integer division makes the columns differ by at most a pixel and cover the plot without
    // gaps. Example: width 100 with 3 bars gives columns 0–33, 33–66 and 66–100.
    const int left = FPlot.Left + index * width / FBarCount;
    const int right = FPlot.Left + (index + 1) * width / FBarCount;
    // A quarter of the column stays free between bars.
    const int gap = (right - left) / 4;
    // The gap's odd pixel goes to the right: a gap of 9 leaves 4 pixels on the left and 5 on the
    // right.
    return {left + gap / 2, FPlot.Top, right - (gap - gap / 2), FPlot.Bottom};
}

int TUsageChartLayout::Y(std::int64_t seconds, const TUsageChartScale& scale) const
{
    const std::int64_t height = FPlot.Bottom - FPlot.Top;
    const std::int64_t clamped = std::clamp<std::int64_t>(seconds, 0, scale.TopSeconds);
    // Adding half the top before dividing rounds to the nearest pixel. TopSeconds must not be 0,
    // and UsageChartScale always gives at least one step. Example: height 100 with a top of 10800
    // puts 5400 s at Bottom - 50.
    return FPlot.Bottom - static_cast<int>((clamped * height + scale.TopSeconds / 2) / scale.TopSeconds);
}

TChartRect TUsageChartLayout::Bar(int index, std::int64_t seconds, const TUsageChartScale& scale) const
{
    TChartRect bar = BarSlot(index);
    bar.Top = Y(seconds, scale);
    // Any time at all shows.
    if (seconds > 0 && bar.Top >= bar.Bottom)
        bar.Top = bar.Bottom - 1;
    return bar;
}

int TUsageChartLayout::BarAt(int x) const
{
    if (x < FPlot.Left || x >= FPlot.Right)
        return -1;
    // The last column whose left edge, as BarSlot rounds it, lies at or before x.
    return std::min(FBarCount - 1, ((x - FPlot.Left + 1) * FBarCount - 1) / (FPlot.Right - FPlot.Left));
}

bool TUsageChartLayout::Labelled(int index, int labelWidth) const
{
    const int width = FPlot.Right - FPlot.Left;
    // Columns per label, rounded up: labelWidth / (width / count).
    const int every = std::max(1, (labelWidth * FBarCount + width - 1) / width);
    // Counted from the last bar. Example: 40 bars in 200 pixels with labels 32 wide give every =
    // (1280+199)/200 = 7, so bars 39, 32, 25, and so on are labelled.
    return (FBarCount - 1 - index) % every == 0;
}

std::string UsageBarLabel(const TUsageChartBar& bar, int barCount)
{
    const TDateTime first = UsageDayStart(bar.Days.From);
    // A single day gets its weekday only while there are at most seven bars; otherwise, and for
    // weeks, the first five characters of the date are cut off, as in the "12-06" of the
    // declaration.
    if (bar.DayCount == 1 && barCount <= DaysAWeek)
        return WeekdayText(first);
    return FormatDbDate(first).substr(5);
}

std::string UsageBarHint(const TUsageChartBar& bar)
{
    std::string hint = UsageDaysText(bar.Days) + ": " + Duration(bar.Seconds);
    // Only bars of more than one day add the per-day figure, which is DailySeconds and so
    // truncated to whole seconds.
    if (bar.DayCount > 1)
        hint += ", per day: " + Duration(bar.DailySeconds());
    return hint;
}
