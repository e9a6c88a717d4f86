#include "main/UsageReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/ClockTexts.h"
#include "core/DbDates.h"
#include "main/UsageSort.h"
#include "monitor/ListBox.h"
#include "monitor/UsageLogger.h"

namespace {

constexpr TDateTime OneSecond = 1.0 / SecondsPerDay;

}  // namespace

const std::vector<std::string>& UsagePeriodItems()
{
    static const std::vector<std::string> items = {"Today",        "Last 24 Hours", "Last 7 Days", "Last 14 Days",
                                                   "Last 30 Days", "Last 3 months", "Yesterday"};
    return items;
}

TDateTime UsageDayStart(TDateTime now)
{
    const TDateTime fourToday = std::floor(now) + EncodeTime(4, 0, 0);
    return fourToday <= now ? fourToday : fourToday - 1;
}

TUsageRange UsageDayRange(int daysBack, TDateTime now)
{
    const TDateTime start = UsageDayStart(now) - daysBack;
    return {start, daysBack <= 0 ? now : start + 1 - OneSecond};
}

std::string WeekdayText(TDateTime day)
{
    static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Day 0 (30 December 1899) was a Saturday.
    const auto number = static_cast<long long>(std::floor(day));
    return weekdays[static_cast<std::size_t>(((number + 6) % 7 + 7) % 7)];
}

std::string UsageDayText(TDateTime dayStart)
{
    return WeekdayText(dayStart) + " " + FormatDbDate(dayStart);
}

std::string UsageDaysText(const TUsageRange& days)
{
    const std::string first = FormatDbDate(UsageDayStart(days.From));
    const std::string last = FormatDbDate(UsageDayStart(days.To));
    return first == last ? UsageDayText(UsageDayStart(days.From)) : first + " \u2013 " + last.substr(5);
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
    case TUsagePeriod::Yesterday:
        return UsageDayStart(now) - 1;
    case TUsagePeriod::Today:
        break;
    }
    return UsageDayStart(now);
}

TUsageRange UsagePeriodRange(int periodIndex, TDateTime now)
{
    if (static_cast<TUsagePeriod>(periodIndex) == TUsagePeriod::Yesterday)
        return UsageDayRange(1, now);
    return {UsagePeriodStart(periodIndex, now), now};
}

int UsagePeriodDays(int periodIndex)
{
    switch (static_cast<TUsagePeriod>(periodIndex)) {
    case TUsagePeriod::Last7Days:
        return 7;
    case TUsagePeriod::Last14Days:
        return 14;
    case TUsagePeriod::Last30Days:
        return 30;
    case TUsagePeriod::Last3Months:
        return 90;
    default:
        return 0;
    }
}

void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, const TUsageRange& range,
                     const TUsageSort& sort)
{
    listBox.Clear();
    logger.LoadPeriod(false, range.To, range.From);
    sort.Fill(listBox, logger.ReportList());
}

void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, int periodIndex, TDateTime now)
{
    ShowUsageReport(logger, listBox, UsagePeriodRange(periodIndex, now), TUsageSort{});
}

std::string UsageTotalText(const TMonitoredList& report, int days)
{
    std::int64_t seconds = 0;
    for (int i = 0; i < report.Count(); ++i)
        seconds += report.Items(i).Duration;
    // Three months of a whole day each still fit; more is shown as the most that fits.
    const auto shown = [](std::int64_t value) {
        return FormatDurationHoursMinutes(static_cast<std::int32_t>(std::min<std::int64_t>(value, std::int64_t{INT32_MAX})));
    };
    std::string text = "Total: " + shown(seconds);
    if (days > 1)
        text += ", per day: " + shown(seconds / days);
    return text;
}

std::string ActivityTimeText(const TMonitoredItem& item)
{
    // Hours go on past 24: a report over days may hold more than a day.
    return FormatDurationHoursMinutes(item.Duration);
}
