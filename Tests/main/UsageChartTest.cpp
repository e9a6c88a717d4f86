/*
 * Tests how UsageChartBars splits a usage range into bars, counted back from today's 04:00. Each
 * bar is a day for up to MaxDayBars days and a week beyond that, with any leftover days in the
 * first bar. UsageChartScale picks the axis top and a round step. TUsageChartLayout maps pixel
 * columns to bars and seconds to rows, and UsageBarLabel and UsageBarHint name each bar.
 */
#include "main/UsageChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DbDates.h"

namespace {

// Monday 4 May 2026, 15:00: today's day began at 04:00.
const TDateTime Monday = EncodeDate(2026, 5, 4);
const TDateTime Now = Monday + EncodeTime(15, 0, 0);
const TDateTime MondayDay = Monday + EncodeTime(4, 0, 0);
// One second in TDateTime units; subtracting it ends a day at 03:59:59.
constexpr TDateTime OneSecond = 1.0 / SecondsPerDay;

}  // namespace

TEST(UsageChart, ADayToABarWithTheChosenDayMarked)
{
    // The day that began at 04:00 three days before today's, which makes it bar 3 of 7.
    const TUsageRange chosen{MondayDay - 3, MondayDay - 2 - OneSecond};
    const std::vector<TUsageChartBar> bars = UsageChartBars({MondayDay - 6, Now}, &chosen, Now);
    ASSERT_EQ(bars.size(), 7u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].DayCount, 1);
        // LastDaysBack counts days back from today: 6 for the first bar and 0 for today's.
        EXPECT_EQ(bars[i].LastDaysBack, static_cast<int>(6 - i));
        EXPECT_EQ(bars[i].Chosen, i == 3) << i;
    }
    EXPECT_EQ(FormatDbDateTime(bars[3].Days.From), "2026-05-01 04:00:00");
    EXPECT_EQ(FormatDbDateTime(bars[3].Days.To), "2026-05-02 03:59:59");
    // Today's bar ends at Now, not at the next 04:00.
    EXPECT_EQ(FormatDbDateTime(bars[6].Days.To), FormatDbDateTime(Now));
    EXPECT_EQ(UsageChartBars({MondayDay - 6, Now}, nullptr, Now)[3].Chosen, false);
}

TEST(UsageChart, MoreThanAMonthGoesAWeekToABarCountedBackFromToday)
{
    const TUsageRange lastWeek{MondayDay - 6, Now};
    // 91 days back plus today makes 92 days: 13 whole weeks ending today plus one leftover day at
    // the front.
    std::vector<TUsageChartBar> bars = UsageChartBars({MondayDay - 91, Now}, &lastWeek, Now);
    ASSERT_EQ(bars.size(), 14u);
    EXPECT_EQ(bars.front().DayCount, 1);
    EXPECT_EQ(bars.front().LastDaysBack, 91);
    EXPECT_EQ(FormatDbDateTime(bars.front().Days.To), "2026-02-03 03:59:59");
    for (std::size_t i = 1; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].DayCount, 7) << i;
        // Bar i ends 7 * (13 - i) days back: 84 for bar 1, down to 0 for the week ending today.
        EXPECT_EQ(bars[i].LastDaysBack, static_cast<int>(7 * (13 - i))) << i;
        EXPECT_EQ(bars[i].Chosen, i == 13) << i;
        // Each week starts where the one before ended.
        EXPECT_EQ(FormatDbDateTime(bars[i].Days.From), FormatDbDateTime(bars[i - 1].Days.To + OneSecond)) << i;
    }
    EXPECT_EQ(FormatDbDateTime(bars[13].Days.From), "2026-04-28 04:00:00");
    bars[13].Seconds = 7 * 3600;
    // DailySeconds divides by DayCount: 7 * 3600 / 7 = 3600.
    EXPECT_EQ(bars[13].DailySeconds(), 3600);
    EXPECT_EQ(UsageBarHint(bars[13]), "2026-04-28 \u2013 05-04: 07:00, per day: 01:00");
    // With 14 bars, a week is labelled by the month and day it starts.
    EXPECT_EQ(UsageBarLabel(bars[13], 14), "04-28");
    // Exactly a month stays a day to a bar.
    EXPECT_EQ(UsageChartBars({MondayDay - (MaxDayBars - 1), Now}, nullptr, Now).size(),
              static_cast<std::size_t>(MaxDayBars));
}

// The top is never below 900 seconds and covers both the highest bar and the limit. For example,
// 3601 seconds takes 1800-second steps to a top of 5400, and 9 hours plus one second with a 2-hour
// limit takes 3-hour steps to 12 hours.
TEST(UsageChart, TheAxisReachesTheHighestBarAndTheLimitInAtMostFourRoundSteps)
{
    const struct {
        std::int64_t Highest;
        std::int64_t Limit;
        std::int64_t Top;
        std::int64_t Step;
        std::vector<std::string> Labels;
    } cases[] = {
        {0, 0, 900, 900, {"15m"}},
        {600, 0, 900, 900, {"15m"}},
        {3601, 0, 5400, 1800, {"30m", "1h", "1h30"}},
        {3 * 3600, 2 * 3600, 3 * 3600, 3600, {"1h", "2h", "3h"}},
        {1000, 8 * 3600, 8 * 3600, 7200, {"2h", "4h", "6h", "8h"}},
        {9 * 3600 + 1, 2 * 3600, 12 * 3600, 10800, {"3h", "6h", "9h", "12h"}},
        {24 * 3600, 0, 24 * 3600, 21600, {"6h", "12h", "18h", "24h"}},
        // More than a day a day only when the log is damaged: the largest step, however many lines.
        {5 * 86400, 0, 5 * 86400, 86400, {"24h", "48h", "72h", "96h", "120h"}},
    };
    for (const auto& c : cases) {
        TUsageChartBar bar;
        bar.Seconds = c.Highest;
        // An empty bar next to the tested one shows that the highest bar alone sets the scale.
        const TUsageChartScale scale = UsageChartScale({TUsageChartBar{}, bar}, c.Limit);
        EXPECT_EQ(scale.TopSeconds, c.Top) << c.Highest << " " << c.Limit;
        EXPECT_EQ(scale.StepSeconds, c.Step) << c.Highest << " " << c.Limit;
        std::vector<std::string> labels;
        // One label per grid line, from the first step up to the top.
        for (std::int64_t line = scale.StepSeconds; line <= scale.TopSeconds; line += scale.StepSeconds)
            labels.push_back(UsageAxisText(line));
        EXPECT_EQ(labels, c.Labels) << c.Highest << " " << c.Limit;
    }
}

TEST(UsageChart, EveryColumnHitsItsOwnBarAndTheLastBarIsAlwaysLabelled)
{
    // The page's chart, and a narrow one whose columns leave no gap between bars.
    const std::pair<int, int> charts[] = {{305, 1}, {305, 2}, {305, 7}, {305, 14}, {305, 31}, {130, 31}};
    for (const auto& [width, count] : charts) {
        const TUsageChartLayout layout(width, 110, count);
        const TChartRect& plot = layout.Plot();
        // The column just left of the plot and the column at its Right edge hit no bar, so Right
        // is exclusive.
        EXPECT_EQ(layout.BarAt(plot.Left - 1), -1);
        EXPECT_EQ(layout.BarAt(plot.Right), -1);
        for (int i = 0; i < count; ++i) {
            const TChartRect slot = layout.BarSlot(i);
            EXPECT_LT(slot.Left, slot.Right) << count << " " << i;
            // Every pixel of a bar hits it; bars do not overlap.
            for (int x = slot.Left; x < slot.Right; ++x)
                ASSERT_EQ(layout.BarAt(x), i) << count << " " << x;
            if (i > 0) {
                // A bar's right edge never passes the next bar's left edge.
                EXPECT_LT(layout.BarSlot(i - 1).Right, slot.Left + 1) << count << " " << i;
            }
        }
        // Asked with a spacing of 40, the last bar is always labelled.
        EXPECT_TRUE(layout.Labelled(count - 1, 40)) << count;
        // Labelled columns stand far enough apart for their labels.
        int previous = -1;
        for (int i = 0; i < count; ++i) {
            if (!layout.Labelled(i, 40))
                continue;
            if (previous >= 0) {
                EXPECT_GE(layout.BarSlot(i).Left - layout.BarSlot(previous).Left, 36) << count << " " << i;
            }
            previous = i;
        }
    }
    const TUsageChartLayout layout(305, 110, 7);
    const TUsageChartScale scale{7200, 3600};
    EXPECT_EQ(layout.Y(0, scale), layout.Plot().Bottom);
    EXPECT_EQ(layout.Y(7200, scale), layout.Plot().Top);
    // Seconds above the top are clamped to the plot's top row.
    EXPECT_EQ(layout.Y(99999, scale), layout.Plot().Top);
    EXPECT_EQ(layout.Bar(0, 0, scale).Top, layout.Plot().Bottom) << "no time, no bar";
    // Even one second lifts the bar one pixel above the bottom.
    EXPECT_EQ(layout.Bar(0, 1, scale).Top, layout.Plot().Bottom - 1) << "a second shows";
}

TEST(UsageChart, BarsAreNamedByWeekdayInAWeekAndByDateOtherwise)
{
    TUsageChartBar saturday;
    saturday.Days = {MondayDay - 2, MondayDay - 1 - OneSecond};
    saturday.Seconds = 5040;
    // Among 7 bars a day is named by its weekday; among 8 it is named by month and day.
    EXPECT_EQ(UsageBarLabel(saturday, 7), "Sat");
    EXPECT_EQ(UsageBarLabel(saturday, 8), "05-02");
    // 5040 seconds shows as 01:24.
    EXPECT_EQ(UsageBarHint(saturday), "Sat 2026-05-02: 01:24");
}
