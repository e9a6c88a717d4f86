#include "monitor/UsageLogger.h"

#include <limits>
#include <utility>

#include "core/DbDates.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"
#include "core/ProgramClock.h"
#include "monitor/Scanner.h"
#include "storage/ActivityLog.h"
#include "storage/CountedListTotals.h"
#include "storage/SQLiteTable3.h"

namespace {

const char* const Module = "ZadoviZeroZirizudovarObjects";

}  // namespace

TZadoviZeroZirizudovarLogger::TZadoviZeroZirizudovarLogger(std::string activityDatabase, TCountedItems countedItems)
    : FActivityDatabase(std::move(activityDatabase)), FCountedItems(std::move(countedItems))
{
    LoadToday(true);
}

std::string TZadoviZeroZirizudovarLogger::ApplicationsTotalsSql(TDateTime from, TDateTime to)
{
    return ::ApplicationsTotalsSql(FormatDbDateTime(from), FormatDbDateTime(to));
}

std::string TZadoviZeroZirizudovarLogger::WebsitesTotalsSql(TDateTime from, TDateTime to)
{
    return ::WebsitesTotalsSql(FormatDbDateTime(from), FormatDbDateTime(to));
}

void TZadoviZeroZirizudovarLogger::Log(const TZadoviZeroZirizudovar* app, int seconds)
{
    Require(app != nullptr, Module, "a scanner to log");
    const std::string dateText = FormatDbDateTime(ProgramNow());
    std::uint8_t matchKind = 0;
    const int index = FTodayList.FindActivity(app->AppName, app->BrowserUrl, matchKind);
    if (index == -1)
        return;
    FTodayList.Items(index).Duration += seconds;
    try {
        ExecActivitySql(FActivityDatabase,
                        ActivityInsertSql(dateText, app->AppName, app->BrowserUrl, app->AppTypeName(), seconds, matchKind));
        Total += seconds;
    } catch (const Exception& error) {
        // The row is lost; the item still shows the seconds, the limit check does not count them.
        LogException(error, OpLoggerLog);
    }
}

void TZadoviZeroZirizudovarLogger::LoadToday(bool addToTotal)
{
    const TDateTime to = ProgramNow();
    TDateTime from = ProgramResetBase();
    if (from > to)
        from -= 1;
    FTodayLoaded = LoadPeriodInto(FTodayList, addToTotal, WebsitesTotalsSql(from, to), ApplicationsTotalsSql(from, to));
}

bool TZadoviZeroZirizudovarLogger::RetryLoadToday()
{
    if (FTodayLoaded)
        return false;
    ReloadToday();
    return true;
}

void TZadoviZeroZirizudovarLogger::ReloadToday()
{
    // Only a second written to the log adds to Total, so the log alone gives it again.
    Total = 0;
    LoadToday(true);
}

void TZadoviZeroZirizudovarLogger::LoadPeriod(bool addToTotal, TDateTime to, TDateTime from)
{
    // Reports span up to months: their whole hours come from the hourly totals.
    const std::string fromText = FormatDbDateTime(from);
    const std::string toText = FormatDbDateTime(to);
    LoadPeriodInto(FReportList, addToTotal, ::WebsitesReportTotalsSql(fromText, toText),
                   ::ApplicationsReportTotalsSql(fromText, toText));
}

bool TZadoviZeroZirizudovarLogger::LoadPeriodInto(TMonitoredList& list, bool addToTotal, const std::string& sitesSql,
                                                  const std::string& applicationsSql)
{
    list.Clear();
    // Sites first: an application added later goes in front of a site with the same caption.
    const bool sites = MonitoredItemsLoad(&list, sitesSql, addToTotal, ItemTypeWebSite);
    const bool applications = MonitoredItemsLoad(&list, applicationsSql, addToTotal, ItemTypeApplication);
    return sites && applications;
}

bool TZadoviZeroZirizudovarLogger::MonitoredItemsLoad(TMonitoredList* list, const std::string& sql, bool addToTotal,
                                                       std::uint8_t itemType)
{
    Require(list != nullptr, Module, "a list to load");
    std::unique_ptr<TSQLiteTable> table;
    try {
        table = TotalsTable(sql);
    } catch (const Exception& error) {
        LogException(error, OpLoggerMonitoredItemsLoad);
        return false;
    }
    // An empty result has no columns to look up, and nothing to add.
    if (table->RowCount() == 0)
        return true;
    list->SetCapacity(list->Count() + table->RowCount());
    const int caption = table->ColumnIndex("caption");
    const int name = table->ColumnIndex("name");
    const int active = table->ColumnIndex("active");
    const int total = table->ColumnIndex("total_duration");
    for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next()) {
        const std::int64_t seconds = table->AsInt64(total);
        Require(seconds >= std::numeric_limits<std::int32_t>::min() && seconds <= std::numeric_limits<std::int32_t>::max(),
                Module, "a total that fits in 32 bits");
        if (addToTotal)
            Total += static_cast<std::int32_t>(seconds);
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = table->AsText(caption);
        item->Name = table->AsText(name);
        item->Duration = static_cast<std::int32_t>(seconds);
        item->ItemType = itemType;
        item->Active = table->AsText(active) == "1";
        const std::string key = item->Caption;
        list->Add(key, std::move(item));
    }
    return true;
}

std::unique_ptr<TSQLiteDatabase> TZadoviZeroZirizudovarLogger::OpenTotals() const
{
    auto db = std::make_unique<TSQLiteDatabase>(FActivityDatabase);
    TMonitoredList counted;
    if (FCountedItems && FCountedItems(counted))
        CountOverList(*db, counted);
    return db;
}

std::unique_ptr<TSQLiteTable> TZadoviZeroZirizudovarLogger::TotalsTable(const std::string& sql) const
{
    return OpenTotals()->GetTable(sql);
}

void TZadoviZeroZirizudovarLogger::RemoveItem(const TMonitoredItem* item, std::uint8_t action)
{
    Require(item != nullptr, Module, "an item to remove");
    if (action == 0)
        return;
    const int index = FTodayList.IndexOfItem(item);
    if (index == -1)
        return;
    if (action == 1)
        FTodayList.Items(index).Active = false;
    else
        FTodayList.Delete(index);
}
