#include "main/UsageDays.h"

#include <algorithm>
#include <memory>

#include "core/DbDates.h"
#include "main/UsageSelection.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ProgramPaths.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"

namespace {

constexpr TDateTime OneSecond = 1.0 / SecondsPerDay;

void AddDayTotals(TSQLiteDatabase& db, std::vector<TUsageDayTotal>& totals, const std::string& date,
                  const std::string& sql, std::uint8_t itemType)
{
    const std::unique_ptr<TSQLiteTable> table = db.GetTable(sql);
    if (table->RowCount() == 0)
        return;
    TMonitoredItem kind;
    kind.ItemType = itemType;
    const int caption = table->ColumnIndex("caption");
    const int total = table->ColumnIndex("total_duration");
    for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next()) {
        const std::int64_t seconds = table->AsInt64(total);
        // A day holds 86400 seconds at most; the log's own rows can say more only when damaged.
        if (seconds > 0)
            totals.push_back({date, table->AsText(caption), kind.ItemTypeName(),
                              static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX))});
    }
}

}  // namespace

std::vector<TUsageRange> UsageDaysOf(const TUsageRange& range)
{
    std::vector<TUsageRange> days;
    TDateTime start = UsageDayStart(range.From);
    while (start <= range.To && static_cast<int>(days.size()) <= TUsageSelection::MaxDaysBack) {
        days.push_back({std::max(start, range.From), std::min(start + 1 - OneSecond, range.To)});
        start += 1;
    }
    return days;
}

std::vector<TUsageDayTotal> UsageDayTotals(const TUsageRange& range)
{
    std::vector<TUsageDayTotal> totals;
    // One connection for the months of days a chart or an export may read.
    TSQLiteDatabase db(ActivityDatabaseFileName());
    for (const TUsageRange& day : UsageDaysOf(range)) {
        const std::string date = FormatDbDate(UsageDayStart(day.From));
        const std::string from = FormatDbDateTime(day.From), to = FormatDbDateTime(day.To);
        AddDayTotals(db, totals, date, WebsitesReportTotalsSql(from, to), ItemTypeWebSite);
        AddDayTotals(db, totals, date, ApplicationsReportTotalsSql(from, to), ItemTypeApplication);
    }
    return totals;
}
