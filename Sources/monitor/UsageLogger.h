#pragma once
// The usage logger: turns matched scan ticks into seconds per listed item and for the day, writes
// one activity row per tick, and loads the totals of a period back from the activity log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "monitor/MonitoredObjects.h"

class TSQLiteDatabase;
class TSQLiteTable;
class TZadoviZeroZirizudovar;

// Fills the list with the items that count when the administrator's policy shapes them; false
// when it does not, and the activity log's copies of the user's lists are what counts.
using TCountedItems = std::function<bool(TMonitoredList&)>;

class TZadoviZeroZirizudovarLogger {
public:
    // Loads today's totals from the activity log and starts Total from them. Without countedItems
    // the copies of the user's lists count.
    explicit TZadoviZeroZirizudovarLogger(std::string activityDatabase, TCountedItems countedItems = {});

    // Seconds counted today over all listed items: the loaded totals plus every second logged since.
    std::int32_t Total = 0;

    // Totals of the period last chosen in the usage view.
    TMonitoredList& ReportList() { return FReportList; }
    // Every listed item with its total for the current day.
    TMonitoredList& TodayList() { return FTodayList; }

    // Counts one tick of the scanner's matched item; an item not in TodayList is not counted.
    void Log(const TZadoviZeroZirizudovar* app, int seconds);
    // Reloads TodayList from 04:00 of the current day (the previous calendar day before 04:00).
    void LoadToday(bool addToTotal);
    // False while the last LoadToday could not read all of today's totals.
    bool TodayLoaded() const { return FTodayLoaded; }
    // After a LoadToday that could not read the activity log: loads today's totals again, and
    // Total anew from them. True when it did, which frees the items TodayList had.
    bool RetryLoadToday();
    // The items that count have changed: today's totals, and Total, anew from the activity log,
    // which holds every second counted.
    void ReloadToday();
    // Reloads ReportList for the period from `from` to `to`.
    void LoadPeriod(bool addToTotal, TDateTime to, TDateTime from);
    // Appends the rows of one totals query to the list as items of the type; false when the
    // activity log could not be read, and the list is unchanged.
    bool MonitoredItemsLoad(TMonitoredList* list, const std::string& sql, bool addToTotal, std::uint8_t itemType);
    // Follows a removal from the main window: 1 makes today's item inactive, 2 deletes it.
    void RemoveItem(const TMonitoredItem* item, std::uint8_t action);

    // A connection to the activity log on which the totals statements count what this logger
    // counts: the policy's items when the policy shapes them. Failures are ESQLiteException.
    std::unique_ptr<TSQLiteDatabase> OpenTotals() const;

    static std::string ApplicationsTotalsSql(TDateTime from, TDateTime to);
    static std::string WebsitesTotalsSql(TDateTime from, TDateTime to);

private:
    std::unique_ptr<TSQLiteTable> TotalsTable(const std::string& sql) const;
    bool LoadPeriodInto(TMonitoredList& list, bool addToTotal, const std::string& sitesSql,
                        const std::string& applicationsSql);

    std::string FActivityDatabase;
    TCountedItems FCountedItems;
    TMonitoredList FReportList;
    TMonitoredList FTodayList;
    bool FTodayLoaded = false;
};
