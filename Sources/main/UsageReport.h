#pragma once
// The usage page's report: the periods it offers, where each begins and ends, and the filling of
// its list from the usage logger's totals for the period.
#include <string>
#include <vector>

#include "core/DateTime.h"

class IListBox;
class TMonitoredItem;
class TMonitoredList;
class TUsageSort;
class TZadoviZeroZirizudovarLogger;

// The rows of the period list, in order; the first is selected at first.
enum class TUsagePeriod : int { Today = 0, Last24Hours, Last7Days, Last14Days, Last30Days, Last3Months, Yesterday };

// "Today", "Last 24 Hours", "Last 7 Days", "Last 14 Days", "Last 30 Days", "Last 3 months",
// "Yesterday".
const std::vector<std::string>& UsagePeriodItems();

// A stretch of time to report on, both ends included.
struct TUsageRange {
    TDateTime From = 0;
    TDateTime To = 0;
};

// The most recent 04:00, which before 04:00 is yesterday's: where the program's day begins.
TDateTime UsageDayStart(TDateTime now);
// The 04:00-to-04:00 day that many days before today's; today's ends now, the others a second
// before the next day's 04:00, so no row counts on two days.
TUsageRange UsageDayRange(int daysBack, TDateTime now);

// The day beginning at the 04:00 of dayStart as "Sat 2026-12-05", and its weekday alone, "Sat".
std::string UsageDayText(TDateTime dayStart);
std::string WeekdayText(TDateTime day);
// A run of whole days: one as UsageDayText, several as "2026-11-30 – 12-06", named by the dates
// on which their 04:00 falls.
std::string UsageDaysText(const TUsageRange& days);

// Where the period ending now begins. "Today" (and any row the list does not have) begins at the
// most recent 04:00, which before 04:00 is yesterday's; "Yesterday" a day earlier.
TDateTime UsagePeriodStart(int periodIndex, TDateTime now);
// The period's stretch: "Yesterday" is the whole day before today's, the others end now.
TUsageRange UsagePeriodRange(int periodIndex, TDateTime now);
// The number of days a period spans when that is more than one (its average is per day), else 0.
int UsagePeriodDays(int periodIndex);

// Loads the logger's report for the range, leaving the day's total alone, and shows it in the
// list box in the sort's order. The list box lets go of the previous report's items before they
// are freed.
void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, const TUsageRange& range,
                     const TUsageSort& sort);
// The same for the period ending now, in the report's own order.
void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, int periodIndex, TDateTime now);

// The line under the report: "Total: hh:nn", and for a period of several days the average per
// day, "Total: 30:00, per day: 04:17".
std::string UsageTotalText(const TMonitoredList& report, int days);

// The Time column of a row of the activity lists: the item's whole minutes as "hh:nn", the hours
// going on past 24 ("30:00").
std::string ActivityTimeText(const TMonitoredItem& item);
