/*
 * Splits a range into usage days and sums the log's report totals for each item or each range.
 * UsageDaysOf cuts a range at each day start. UsageDayTotals runs the website and application
 * report statements once per day, and UsageSecondsOf runs them once per given range and adds up
 * the seconds of every item. Both read the caption and total_duration columns through
 * ForEachItemTotal.
 */
#include "main/UsageDays.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/DbDates.h"
#include "main/UsageSelection.h"
#include "monitor/MonitoredObjects.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"

namespace {

constexpr TDateTime OneSecond = 1.0 / SecondsPerDay;

// Calls add(caption, seconds) for each listed item of one type with time in the range, as the
// report statements count it.
template <typename TAdd>
void ForEachItemTotal(TSQLiteDatabase& db, const std::string& sql, TAdd add)
{
    const std::unique_ptr<TSQLiteTable> table = db.GetTable(sql);
    // An empty result returns before any columns are looked up.
    if (table->RowCount() == 0)
        return;
    const int caption = table->ColumnIndex("caption");
    const int total = table->ColumnIndex("total_duration");
    // MoveFirst being false for a table with no row also ends the loop.
    for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next()) {
        const std::int64_t seconds = table->AsInt64(total);
        // A day holds 86400 seconds at most; the log's own rows can say more only when damaged.
        if (seconds > 0)
            add(table->AsText(caption), static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX)));
    }
}

template <typename TAdd>
void ForEachItemTotal(TSQLiteDatabase& db, const TUsageRange& range, TAdd add)
{
    const std::string from = FormatDbDateTime(range.From), to = FormatDbDateTime(range.To);
    ForEachItemTotal(db, WebsitesReportTotalsSql(from, to),
                     [&](std::string caption, std::int32_t seconds) { add(std::move(caption), ItemTypeWebSite, seconds); });
    ForEachItemTotal(db, ApplicationsReportTotalsSql(from, to), [&](std::string caption, std::int32_t seconds) {
        add(std::move(caption), ItemTypeApplication, seconds);
    });
}

}  // namespace

std::vector<TUsageRange> UsageDaysOf(const TUsageRange& range)
{
    std::vector<TUsageRange> days;
    TDateTime start = UsageDayStart(range.From);
    // Stops after the range's end or after MaxDaysBack + 1 days, whichever comes first.
    while (start <= range.To && static_cast<int>(days.size()) <= TUsageSelection::MaxDaysBack) {
        // The first and last days are clipped to the range, and any other day ends one second
        // before the next day's start. Example: with days starting at 04:00, 10:00 to 02:00 the
        // next morning stays one day.
        days.push_back({std::max(start, range.From), std::min(start + 1 - OneSecond, range.To)});
        start += 1;
    }
    return days;
}

std::vector<TUsageDayTotal> UsageDayTotals(TSQLiteDatabase& db, const TUsageRange& range)
{
    std::vector<TUsageDayTotal> totals;
    // One item is reused, with only its ItemType set before each name lookup.
    TMonitoredItem kind;
    for (const TUsageRange& day : UsageDaysOf(range)) {
        const std::string date = FormatDbDate(UsageDayStart(day.From));
        ForEachItemTotal(db, day, [&](std::string caption, std::uint8_t itemType, std::int32_t seconds) {
            kind.ItemType = itemType;
            totals.push_back({date, std::move(caption), kind.ItemTypeName(), seconds});
        });
    }
    return totals;
}

std::vector<std::int64_t> UsageSecondsOf(TSQLiteDatabase& db, const std::vector<TUsageRange>& ranges)
{
    std::vector<std::int64_t> seconds;
    seconds.reserve(ranges.size());
    for (const TUsageRange& range : ranges) {
        std::int64_t sum = 0;
        // Summed in 64 bits: each item is capped at INT32_MAX, but the items of a long range may
        // add up past it.
        ForEachItemTotal(db, range, [&sum](const std::string&, std::uint8_t, std::int32_t itemSeconds) { sum += itemSeconds; });
        seconds.push_back(sum);
    }
    return seconds;
}
