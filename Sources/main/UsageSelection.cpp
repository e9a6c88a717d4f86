#include "main/UsageSelection.h"

#include <algorithm>


namespace {

bool IsDayPeriod(int periodIndex)
{
    const auto period = static_cast<TUsagePeriod>(periodIndex);
    return period == TUsagePeriod::Today || period == TUsagePeriod::Yesterday;
}

// Whole days: from the 04:00 of the first to the end of the last.
TUsageRange DaysRange(int firstDaysBack, int lastDaysBack, TDateTime now)
{
    return {UsageDayRange(firstDaysBack, now).From, UsageDayRange(lastDaysBack, now).To};
}

}  // namespace

void TUsageSelection::ChoosePeriod(int periodIndex)
{
    FPeriod = periodIndex;
    FDaysChosen = IsDayPeriod(periodIndex);
    FDaysBack = static_cast<TUsagePeriod>(periodIndex) == TUsagePeriod::Yesterday ? 1 : 0;
    FDays = 1;
}

void TUsageSelection::ChooseDays(int lastDaysBack, int days)
{
    FDays = std::clamp(days, 1, MaxDaysBack + 1);
    FDaysBack = std::clamp(lastDaysBack, 0, MaxDaysBack + 1 - FDays);
    FDaysChosen = true;
}

void TUsageSelection::StepBack()
{
    if (!CanStepBack())
        return;
    FDaysBack = FDaysChosen ? FDaysBack + FDays : 1;
    FDaysChosen = true;
}

void TUsageSelection::StepForward()
{
    if (!CanStepForward())
        return;
    FDaysBack = FDaysChosen ? std::max(0, FDaysBack - FDays) : 0;
    FDaysChosen = true;
}

bool TUsageSelection::CanStepBack() const
{
    return !FDaysChosen || FDaysBack + 2 * FDays - 1 <= MaxDaysBack;
}

bool TUsageSelection::CanStepForward() const
{
    return !FDaysChosen || FDaysBack > 0;
}

int TUsageSelection::PeriodIndex() const
{
    if (!FDaysChosen)
        return FPeriod;
    if (FDays != 1)
        return -1;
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
    return FDaysChosen ? DaysRange(FDaysBack + FDays - 1, FDaysBack, now) : UsagePeriodRange(FPeriod, now);
}

TUsageRange TUsageSelection::ChartRange(TDateTime now) const
{
    const TUsageRange periodDays = IsDayPeriod(FPeriod)
                                       ? DaysRange(DayChartDays - 1, 0, now)
                                       : TUsageRange{UsageDayStart(UsagePeriodRange(FPeriod, now).From), now};
    if (!FDaysChosen || Range(now).From >= periodDays.From)
        return periodDays;
    return DaysRange(FDaysBack + std::max(FDays, DayChartDays) - 1, FDaysBack, now);
}

int TUsageSelection::AverageDays() const
{
    if (FDaysChosen)
        return FDays > 1 ? FDays : 0;
    return UsagePeriodDays(FPeriod);
}

std::string TUsageSelection::DayText(TDateTime now) const
{
    if (!FDaysChosen)
        return {};
    return UsageDaysText(Range(now));
}
