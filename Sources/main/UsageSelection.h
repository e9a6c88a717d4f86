#pragma once
// What the usage page reports on: a period of the list, or a run of 04:00-to-04:00 days: one day
// reached with the day steps (‹ ›), or the days of a bar clicked in the chart. "Today" and
// "Yesterday" are days too, so the steps go on from them; from a period that ends now, back goes to
// yesterday and forward to today. The chart shows the period last chosen while the days lie in it.
#include <string>

#include "main/UsageReport.h"

class TUsageSelection {
public:
    // How far back the steps go: the activity log keeps about three months.
    static constexpr int MaxDaysBack = 400;
    // The chart of a single day shows that many days, the chosen one last.
    static constexpr int DayChartDays = 7;

    void ChoosePeriod(int periodIndex);
    // The days of a chart's bar: `days` of them, the last that many days before today.
    void ChooseDays(int lastDaysBack, int days);
    // A run of days steps by its own length.
    void StepBack();
    void StepForward();
    bool CanStepBack() const;
    bool CanStepForward() const;

    // The row of the period list to show selected: the period, "Today" or "Yesterday" for those
    // days, none (-1) otherwise.
    int PeriodIndex() const;
    TUsageRange Range(TDateTime now) const;
    // The whole days the chart shows: those the period touches ("Today" and "Yesterday" the week
    // to today), or, for chosen days outside them, the week to the last chosen day.
    TUsageRange ChartRange(TDateTime now) const;
    // Whether days are chosen, which the chart marks, rather than a period.
    bool DaysChosen() const { return FDaysChosen; }
    // The days to take the average over, 0 for none (a day, or a period of one day or less).
    int AverageDays() const;
    // The chosen day as "Sat 2026-12-05", several as "2026-11-30 – 12-06", nothing for a period.
    std::string DayText(TDateTime now) const;

private:
    bool FDaysChosen = true;
    int FDaysBack = 0;
    int FDays = 1;
    int FPeriod = static_cast<int>(TUsagePeriod::Today);
};
