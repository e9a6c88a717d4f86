#pragma once
// The usage per day and listed item over a stretch of time, day by day of the program's
// 04:00-to-04:00 days, as the export writes it.
#include <cstdint>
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

// Every item with time on each day of the range, day by day (sites, then applications, by name),
// from the activity log's report statements; items without time that day are left out.
// Failures to read the log are ESQLiteException.
std::vector<TUsageDayTotal> UsageDayTotals(const TUsageRange& range);
