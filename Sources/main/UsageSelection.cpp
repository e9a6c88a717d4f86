#include "main/UsageSelection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DbDates.h"

void TUsageSelection::ChoosePeriod(int periodIndex)
{
    FPeriod = periodIndex;
    const auto period = static_cast<TUsagePeriod>(periodIndex);
    FIsDay = period == TUsagePeriod::Today || period == TUsagePeriod::Yesterday;
    FDaysBack = period == TUsagePeriod::Yesterday ? 1 : 0;
}

void TUsageSelection::StepBack()
{
    if (!CanStepBack())
        return;
    FDaysBack = FIsDay ? FDaysBack + 1 : 1;
    FIsDay = true;
}

void TUsageSelection::StepForward()
{
    if (!CanStepForward())
        return;
    FDaysBack = FIsDay ? FDaysBack - 1 : 0;
    FIsDay = true;
}

bool TUsageSelection::CanStepBack() const
{
    return !FIsDay || FDaysBack < MaxDaysBack;
}

bool TUsageSelection::CanStepForward() const
{
    return !FIsDay || FDaysBack > 0;
}

int TUsageSelection::PeriodIndex() const
{
    if (!FIsDay)
        return FPeriod;
    switch (FDaysBack) {
    case 0:
        return static_cast<int>(TUsagePeriod::Today);
    case 1:
        return static_cast<int>(TUsagePeriod::Yesterday);
    default:
        return -1;
    }
}

TUsageRange TUsageSelection::Range(TDateTime now) const
{
    return FIsDay ? UsageDayRange(FDaysBack, now) : UsagePeriodRange(FPeriod, now);
}

int TUsageSelection::AverageDays() const
{
    return FIsDay ? 0 : UsagePeriodDays(FPeriod);
}

std::string TUsageSelection::DayText(TDateTime now) const
{
    if (!FIsDay)
        return {};
    static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const TDateTime start = Range(now).From;
    // Day 0 (30 December 1899) was a Saturday.
    const auto day = static_cast<long long>(std::floor(start));
    const std::size_t weekday = static_cast<std::size_t>(((day + 6) % 7 + 7) % 7);
    return std::string(weekdays[weekday]) + " " + FormatDbDate(start);
}
