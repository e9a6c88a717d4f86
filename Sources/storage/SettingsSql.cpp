/*
 * Builds the INSERT texts a save runs. Each value becomes a quoted literal in a SELECT row, and
 * the rows of one statement are joined with UNION ALL under the INSERT head. List items are
 * filtered by type and split into statements of at most ListRowsPerInsert rows, so one list can
 * take several statements.
 */
#include "storage/SettingsSql.h"

#include "monitor/MonitoredObjects.h"
#include "storage/Options.h"
#include "storage/SqlText.h"

namespace {

const char* const UnionAll = "\r\nUNION ALL\r\n";

// The separator goes only between rows: one row gives the head plus that row, and no rows give the
// head alone.
std::string JoinRows(const std::string& head, const std::vector<std::string>& rows)
{
    std::string sql = head;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            sql += UnionAll;
        sql += rows[i];
    }
    return sql;
}

}  // namespace

std::string SettingsInsertSql(const std::vector<std::pair<std::string, std::string>>& keyValues)
{
    std::vector<std::string> rows;
    for (const auto& [key, value] : keyValues)
        rows.push_back("SELECT " + QuotedSql(key) + ", " + QuotedSql(value));
    return JoinRows("INSERT INTO settings(name, value)\r\n", rows);
}

std::string RemindersInsertSql(const std::array<std::string, 3>& texts)
{
    std::vector<std::string> rows;
    // The array index is the reminder type, so text 0 goes with type 0, text 1 with type 1 and
    // text 2 with type 2.
    for (size_t type = 0; type < texts.size(); ++type)
        rows.push_back("SELECT " + QuotedSql(texts[type]) + ", \"" +
                       ReminderTypeText(static_cast<TReminderType>(type)) + "\"");
    return JoinRows("INSERT INTO reminders(text, reminder_type)\r\n", rows);
}

std::string ListRowSql(const TMonitoredItem& item)
{
    return "SELECT " + QuotedSql(item.Name) + ", " + QuotedSql(item.Caption) + ", " + (item.Active ? "1" : "0");
}

std::string ListInsertSql(const std::string& table, const std::vector<std::string>& rows)
{
    return JoinRows("INSERT INTO " + table + "(name, caption, active)\r\n", rows);
}

std::string ListTableName(std::uint8_t itemType)
{
    return itemType == ItemTypeApplication ? "applications_list" : "websites_list";
}

std::vector<std::string> ListInsertStatements(const std::string& table, const TMonitoredList& list,
                                              std::uint8_t itemType)
{
    std::vector<std::string> statements;
    std::vector<std::string> rows;
    const auto flush = [&] {
        statements.push_back(ListInsertSql(table, rows));
        rows.clear();
    };
    // Items of another type are skipped, and the rest keep the list's order. With 15 rows per
    // insert, 31 matching items give three statements of 15, 15 and 1 rows.
    for (int i = 0; i < list.Count(); ++i) {
        const TMonitoredItem& item = list.Items(i);
        if (item.ItemType != itemType)
            continue;
        rows.push_back(ListRowSql(item));
        if (static_cast<int>(rows.size()) == ListRowsPerInsert)
            flush();
    }
    // Only a non-empty remainder is flushed, so a list with no matching item gives an empty
    // vector.
    if (!rows.empty())
        flush();
    return statements;
}
