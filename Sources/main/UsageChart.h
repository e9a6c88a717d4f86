#pragma once
// The usage page's chart without the window: its bars (a day each, or a week each over more than
// a month), the hours on its axis, where each part stands and what the hint over a bar says.
// Places are designed pixels within the chart.
#include <cstdint>
#include <string>
#include <vector>

#include "main/UsageDays.h"
#include "main/UsageReport.h"

struct TUsageChartBar {
    // Whole 04:00-to-04:00 days; today's ends now.
    TUsageRange Days;
    int DayCount = 1;
    // How many days before today the last of them is.
    int LastDaysBack = 0;
    std::int64_t Seconds = 0;
    // Whether the usage page shows these days, which the chart marks.
    bool Chosen = false;

    // What the bar's height shows: the seconds a day, which the daily limit compares with.
    std::int64_t DailySeconds() const { return Seconds / DayCount; }
};

// More days than this are shown a week to a bar.
inline constexpr int MaxDayBars = 31;

// The bars of the chart's days, their seconds still to read. Weeks are counted back from the last
// day, so the first may be shorter. The bars wholly within `chosen` are marked.
std::vector<TUsageChartBar> UsageChartBars(const TUsageRange& chartDays, const TUsageRange* chosen, TDateTime now);
// Gives each bar the report's total over its days from db, read a bar at a time (a week is one
// read, not seven), so a bar and the list of its days always agree. Failures to read the log are
// ESQLiteException, the bars left as they were.
void ReadBarSeconds(TSQLiteDatabase& db, std::vector<TUsageChartBar>& bars);

// The top of the hours axis and the step of its lines: the smallest of a set of round steps that
// reaches both the highest bar and the daily limit in at most four lines.
struct TUsageChartScale {
    std::int64_t TopSeconds = 3600;
    std::int64_t StepSeconds = 3600;
};
TUsageChartScale UsageChartScale(const std::vector<TUsageChartBar>& bars, std::int64_t limitSeconds);
// An axis line's label: "30m", "1h", "1h30".
std::string UsageAxisText(std::int64_t seconds);

struct TChartRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TChartRect&) const = default;
};

class TUsageChartLayout {
public:
    static constexpr int AxisWidth = 28, LabelHeight = 14, TopGap = 6;

    TUsageChartLayout(int width, int height, int barCount);

    // Where the bars stand, above their labels and right of the axis.
    const TChartRect& Plot() const { return FPlot; }
    // The bar's full height slot; the bar itself is the part up to its value.
    TChartRect BarSlot(int index) const;
    TChartRect Bar(int index, std::int64_t seconds, const TUsageChartScale& scale) const;
    // The height of a value: Plot().Bottom at 0, Plot().Top at the scale's top.
    int Y(std::int64_t seconds, const TUsageChartScale& scale) const;
    // The bar whose column holds x, -1 for none.
    int BarAt(int x) const;
    // Whether bar `index` gets a label under it: the last one always, the others spaced so that
    // labels `labelWidth` wide do not touch.
    bool Labelled(int index, int labelWidth) const;

private:
    TChartRect FPlot;
    int FBarCount;
};

// The label under a bar: the weekday for a week of days, else the first day's "12-06".
std::string UsageBarLabel(const TUsageChartBar& bar, int barCount);
// The hint over a bar: "Sat 2026-12-05: 01:24", or for a week
// "2026-11-30 – 12-06: 09:48, per day: 01:24".
std::string UsageBarHint(const TUsageChartBar& bar);
