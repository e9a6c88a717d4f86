#pragma once
// What the usage page reports on: a period of the list, or one 04:00-to-04:00 day reached with the
// day steps (‹ ›). "Today" and "Yesterday" are days too, so the steps go on from them; from a
// period that ends now, back goes to yesterday and forward to today.
#include <string>

#include "main/UsageReport.h"

class TUsageSelection {
public:
    // How far back the steps go: the activity log keeps about three months.
    static constexpr int MaxDaysBack = 400;

    void ChoosePeriod(int periodIndex);
    void StepBack();
    void StepForward();
    bool CanStepBack() const;
    bool CanStepForward() const;

    // The row of the period list to show selected: the period, "Today" or "Yesterday" for those
    // days, none (-1) for an earlier day.
    int PeriodIndex() const;
    TUsageRange Range(TDateTime now) const;
    // The days to take the average over, 0 for none (a day, or a period of one day or less).
    int AverageDays() const;
    // The chosen day as "Sat 2026-12-05", or nothing for a period.
    std::string DayText(TDateTime now) const;

private:
    bool FIsDay = true;
    int FDaysBack = 0;
    int FPeriod = static_cast<int>(TUsagePeriod::Today);
};
