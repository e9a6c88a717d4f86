#pragma once
// The usage page's report: the periods it offers, where each begins, and the filling of its list
// from the usage logger's totals for the period.
#include <string>
#include <vector>

#include "core/DateTime.h"

class IListBox;
class TMonitoredItem;
class TZadoviZeroZirizudovarLogger;

// The rows of the period list, in order; the first is selected at first.
enum class TUsagePeriod : int { Today = 0, Last24Hours, Last7Days, Last14Days, Last30Days, Last3Months };

// "Today", "Last 24 Hours", "Last 7 Days", "Last 14 Days", "Last 30 Days", "Last 3 months".
const std::vector<std::string>& UsagePeriodItems();

// Where the period ending now begins. "Today" (and any row the list does not have) begins at the
// most recent 04:00, which before 04:00 is yesterday's.
TDateTime UsagePeriodStart(int periodIndex, TDateTime now);

// Loads the logger's report for the period up to now, leaving the day's total alone, and shows
// it in the list box. The list box lets go of the previous report's items before they are freed.
void ShowUsageReport(TZadoviZeroZirizudovarLogger& logger, IListBox& listBox, int periodIndex, TDateTime now);

// The Time column of a row of the activity lists: the item's whole minutes as "hh:nn", the hours
// going on past 24 ("30:00").
std::string ActivityTimeText(const TMonitoredItem& item);
