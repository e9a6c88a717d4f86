#pragma once
// The hourly totals beside the activity log (table activity_hours): seconds per hour, item and
// origin, kept by triggers on the log, so a report over months reads a few rows per hour.
#include <optional>
#include <string>
#include <string_view>

// An activity database from before the hourly totals gets their table and triggers, the
// table filled from the log, in one transaction; the log's rows stay as they are. A database that
// has the table already is left alone. Database failures are ESQLiteException.
void AddActivityHours(const std::string& databaseFile);

// The hour key of a date text: its first 13 characters, "yyyy-mm-dd hh". For any two texts, a
// text is at or after a key exactly when its own key is, so ranges of keys select the same rows
// as the same ranges of dates.
std::string HourKey(std::string_view dateText);
// The key of the hour after that of a date text, or nothing for a text that does not start with
// "yyyy-mm-dd hh".
std::optional<std::string> NextHourKey(std::string_view dateText);
