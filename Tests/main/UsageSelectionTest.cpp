#include "main/UsageSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/DbDates.h"

namespace {

const TDateTime Monday = EncodeDate(2026, 5, 4);
constexpr TDateTime OneSecond = 1.0 / SecondsPerDay;

bool SameSecond(TDateTime a, TDateTime b)
{
    return std::fabs(a - b) * SecondsPerDay < 0.001;
}

enum class TStep { Choose, Back, Forward };

}  // namespace

TEST(UsageSelection, StepsDayByDayFromAnyChoice)
{
    // Monday 15:00, and Monday 02:00, which still belongs to Sunday's day.
    const TDateTime afternoon = Monday + EncodeTime(15, 0, 0);
    const TDateTime night = Monday + EncodeTime(2, 0, 0);
    const TDateTime mondayDay = Monday + EncodeTime(4, 0, 0);
    const struct {
        std::vector<std::pair<TStep, int>> Steps;
        TDateTime Now;
        int PeriodIndex;
        TDateTime From;
        TDateTime To;
        std::string DayText;
    } cases[] = {
        {{}, afternoon, 0, mondayDay, afternoon, "Mon 2026-05-04"},
        {{}, night, 0, mondayDay - 1, night, "Sun 2026-05-03"},
        {{{TStep::Choose, 6}}, afternoon, 6, mondayDay - 1, mondayDay - OneSecond, "Sun 2026-05-03"},
        {{{TStep::Back, 0}}, afternoon, 6, mondayDay - 1, mondayDay - OneSecond, "Sun 2026-05-03"},
        {{{TStep::Back, 0}, {TStep::Back, 0}}, afternoon, -1, mondayDay - 2, mondayDay - 1 - OneSecond,
         "Sat 2026-05-02"},
        {{{TStep::Choose, 6}, {TStep::Back, 0}, {TStep::Forward, 0}, {TStep::Forward, 0}}, afternoon, 0, mondayDay,
         afternoon, "Mon 2026-05-04"},
        // Forward stops at today.
        {{{TStep::Forward, 0}}, afternoon, 0, mondayDay, afternoon, "Mon 2026-05-04"},
        // A period ends now; back goes to yesterday, forward to today.
        {{{TStep::Choose, 2}}, afternoon, 2, afternoon - 7, afternoon, ""},
        {{{TStep::Choose, 2}, {TStep::Back, 0}}, afternoon, 6, mondayDay - 1, mondayDay - OneSecond,
         "Sun 2026-05-03"},
        {{{TStep::Choose, 5}, {TStep::Forward, 0}}, afternoon, 0, mondayDay, afternoon, "Mon 2026-05-04"},
        // Choosing a period after stepping leaves the steps behind.
        {{{TStep::Back, 0}, {TStep::Back, 0}, {TStep::Choose, 1}}, afternoon, 1, afternoon - 1, afternoon, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        TUsageSelection selection;
        for (const auto& [step, period] : c.Steps) {
            if (step == TStep::Choose)
                selection.ChoosePeriod(period);
            else if (step == TStep::Back)
                selection.StepBack();
            else
                selection.StepForward();
        }
        EXPECT_EQ(selection.PeriodIndex(), c.PeriodIndex) << "case " << i;
        const TUsageRange range = selection.Range(c.Now);
        EXPECT_TRUE(SameSecond(range.From, c.From)) << "case " << i << " from " << FormatDbDateTime(range.From);
        EXPECT_TRUE(SameSecond(range.To, c.To)) << "case " << i << " to " << FormatDbDateTime(range.To);
        EXPECT_EQ(selection.DayText(c.Now), c.DayText) << "case " << i;
    }
}

TEST(UsageSelection, ForwardOnlyBeforeTodayAndBackOnlyAsFarAsTheLogGoes)
{
    TUsageSelection selection;
    EXPECT_FALSE(selection.CanStepForward());
    EXPECT_TRUE(selection.CanStepBack());
    selection.ChoosePeriod(static_cast<int>(TUsagePeriod::Last7Days));
    EXPECT_TRUE(selection.CanStepForward());
    for (int i = 0; i < TUsageSelection::MaxDaysBack + 10; ++i)
        selection.StepBack();
    EXPECT_FALSE(selection.CanStepBack());
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    EXPECT_TRUE(SameSecond(selection.Range(now).From, Monday + EncodeTime(4, 0, 0) - TUsageSelection::MaxDaysBack));
    EXPECT_TRUE(selection.CanStepForward());
    // A week steps back only while all of it lies within reach.
    selection.ChooseDays(TUsageSelection::MaxDaysBack - 13, 7);
    EXPECT_TRUE(selection.CanStepBack());
    selection.StepBack();
    EXPECT_FALSE(selection.CanStepBack());
    EXPECT_TRUE(SameSecond(selection.Range(now).From, Monday + EncodeTime(4, 0, 0) - TUsageSelection::MaxDaysBack));
}

TEST(UsageSelection, AverageOnlyOverPeriodsOfSeveralDays)
{
    const struct {
        int Period;
        int Days;
    } cases[] = {{0, 0}, {1, 0}, {2, 7}, {3, 14}, {4, 30}, {5, 90}, {6, 0}};
    for (const auto& c : cases) {
        TUsageSelection selection;
        selection.ChoosePeriod(c.Period);
        EXPECT_EQ(selection.AverageDays(), c.Days) << UsagePeriodItems()[static_cast<std::size_t>(c.Period)];
    }
    TUsageSelection day;
    day.StepBack();
    day.StepBack();
    EXPECT_EQ(day.AverageDays(), 0);
}

TEST(UsageSelection, ABarsDaysStepByTheirLengthAndTheChartKeepsThePeriodWhileTheyLieInIt)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    const TDateTime mondayDay = Monday + EncodeTime(4, 0, 0);
    TUsageSelection selection;
    selection.ChoosePeriod(static_cast<int>(TUsagePeriod::Last3Months));
    // A week's bar: the seven days to yesterday.
    selection.ChooseDays(1, 7);
    EXPECT_EQ(selection.PeriodIndex(), -1);
    EXPECT_TRUE(SameSecond(selection.Range(now).From, mondayDay - 7));
    EXPECT_TRUE(SameSecond(selection.Range(now).To, mondayDay - OneSecond));
    // The days are named by the date of their 04:00, the last one's ending the next morning.
    EXPECT_EQ(selection.DayText(now), "2026-04-27 \u2013 05-03");
    EXPECT_EQ(selection.AverageDays(), 7);
    EXPECT_TRUE(SameSecond(selection.ChartRange(now).From, UsageDayStart(now - 90)));
    EXPECT_TRUE(SameSecond(selection.ChartRange(now).To, now));
    selection.StepBack();
    EXPECT_TRUE(SameSecond(selection.Range(now).From, mondayDay - 14));
    EXPECT_TRUE(selection.CanStepForward());
    selection.StepForward();
    selection.StepForward();
    EXPECT_TRUE(SameSecond(selection.Range(now).To, now)) << "forward stops at today";
    EXPECT_FALSE(selection.CanStepForward());
}

TEST(UsageSelection, TheChartShowsTheWeekToTheChosenDayOnceItLeavesThePeriodsDays)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    const TDateTime mondayDay = Monday + EncodeTime(4, 0, 0);
    const struct {
        int Period;
        int Backs;
        TDateTime ChartFrom;
        TDateTime ChartTo;
    } cases[] = {
        // "Today" and "Yesterday" show the week to today, their steps too until they leave it.
        {0, 0, mondayDay - 6, now},
        {6, 0, mondayDay - 6, now},
        {0, 6, mondayDay - 6, now},
        {0, 7, mondayDay - 13, mondayDay - 6 - OneSecond},
        // A rolling period shows every day it touches, the first one whole.
        {2, 0, mondayDay - 7, now},
        {2, 7, mondayDay - 7, now},
        {2, 8, mondayDay - 14, mondayDay - 7 - OneSecond},
        {1, 1, mondayDay - 1, now},
    };
    for (const auto& c : cases) {
        TUsageSelection selection;
        selection.ChoosePeriod(c.Period);
        for (int i = 0; i < c.Backs; ++i)
            selection.StepBack();
        const TUsageRange chart = selection.ChartRange(now);
        EXPECT_TRUE(SameSecond(chart.From, c.ChartFrom))
            << c.Period << " back " << c.Backs << " from " << FormatDbDateTime(chart.From);
        EXPECT_TRUE(SameSecond(chart.To, c.ChartTo))
            << c.Period << " back " << c.Backs << " to " << FormatDbDateTime(chart.To);
    }
}
