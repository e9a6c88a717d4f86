#pragma once
// The statement texts of a save of the settings store: the settings, the reminders and the lists,
// the lists in both databases.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TMonitoredItem;
class TMonitoredList;

// Statement texts of a save. Each SELECT row becomes one row of the insert; values are quoted here.
// "INSERT INTO settings(name, value)\r\nSELECT 'key', 'value'\r\nUNION ALL\r\n..."
std::string SettingsInsertSql(const std::vector<std::pair<std::string, std::string>>& keyValues);
// "INSERT INTO reminders(text, reminder_type)\r\nSELECT 'text', \"morning\"\r\nUNION ALL\r\n..."
std::string RemindersInsertSql(const std::array<std::string, 3>& texts);
// "SELECT 'name', 'caption', 1": one row of a list insert.
std::string ListRowSql(const TMonitoredItem& item);
// "INSERT INTO table(name, caption, active)\r\n" + the rows joined by "\r\nUNION ALL\r\n".
std::string ListInsertSql(const std::string& table, const std::vector<std::string>& rows);
// A list insert carries at most this many rows.
inline constexpr int ListRowsPerInsert = 15;
// "applications_list" for applications, "websites_list" for web sites: in both databases.
std::string ListTableName(std::uint8_t itemType);
// The list inserts that write the list's items of that type into the table.
std::vector<std::string> ListInsertStatements(const std::string& table, const TMonitoredList& list,
                                              std::uint8_t itemType);
