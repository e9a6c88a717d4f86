#pragma once
// The usage per day and listed item over a stretch of time, day by day of the program's
// 04:00-to-04:00 days, as the export writes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/UsageReport.h"

struct TUsageDayTotal {
    // The date on which the day's 04:00 falls, "yyyy-mm-dd".
    std::string Date;
    std::string Caption;
    // "App" or "Web".
    std::string TypeName;
    std::int32_t Seconds = 0;

    bool operator==(const TUsageDayTotal&) const = default;
};

// The days the range touches, each cut to the range; at most TUsageSelection::MaxDaysBack + 1.
std::vector<TUsageRange> UsageDaysOf(const TUsageRange& range);

class TSQLiteDatabase;

// Opens the activity log for the report statements, counting what the usage page's list counts
// (the logger's OpenTotals), when the log is about to be read.
using TOpenUsageTotals = std::function<std::unique_ptr<TSQLiteDatabase>()>;

// Every item with time on each day of the range, day by day (sites, then applications, by name),
// from the activity log's report statements run on db; items without time that day are left out.
// Failures to read the log are ESQLiteException.
std::vector<TUsageDayTotal> UsageDayTotals(TSQLiteDatabase& db, const TUsageRange& range);
// The seconds of all listed items in each range, as the report statements on db count them over
// that range: a range's figure is the total under the report of its days. Failures to read the
// log are ESQLiteException.
std::vector<std::int64_t> UsageSecondsOf(TSQLiteDatabase& db, const std::vector<TUsageRange>& ranges);
