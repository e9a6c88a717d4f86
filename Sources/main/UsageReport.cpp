#include "main/UsageReport.h"

#include <cmath>

#include "core/ClockTexts.h"
#include "monitor/UsageLogger.h"
#include "platform/ListBox.h"

const std::vector<std::string>& UsagePeriodItems()
{
    static const std::vector<std::string> items = {"Today",        "Last 24 Hours", "Last 7 Days",
                                                   "Last 14 Days", "Last 30 Days",  "Last 3 months"};
    return items;
}

TDateTime UsagePeriodStart(int periodIndex, TDateTime now)
{
    switch (static_cast<TUsagePeriod>(periodIndex)) {
    case TUsagePeriod::Last24Hours:
        return now - 1;
    case TUsagePeriod::Last7Days:
        return now - 7;
    case TUsagePeriod::Last14Days:
        return now - 14;
    case TUsagePeriod::Last30Days:
        return now - 30;
    case TUsagePeriod::Last3Months:
        return now - 90;
    case TUsagePeriod::Today:
        break;
    }
    const TDateTime fourToday = std::floor(now) + EncodeTime(4, 0, 0);
    return fourToday <= now ? fourToday : fourToday - 1;
}

void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, int periodIndex, TDateTime now)
{
    listBox.Clear();
    logger.LoadPeriod(false, now, UsagePeriodStart(periodIndex, now));
    FillListBox(listBox, &logger.ReportList(), ItemTypeAll);
}

std::string ActivityTimeText(const TMonitoredItem& item)
{
    // Hours go on past 24: a report over days may hold more than a day.
    return FormatDurationHoursMinutes(item.Duration);
}
