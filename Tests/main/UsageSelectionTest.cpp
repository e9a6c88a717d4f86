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
