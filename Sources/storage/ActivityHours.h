#pragma once
// The totals beside the activity log: seconds per calendar day and per hour, item and origin (table
// activity_totals, one level each), kept by triggers on the log, so a report over months reads a
// few rows per day. An older log gets them built a slice at a time (table activity_totals_build
// holds the rowids still to count), so the window answers meanwhile; the report statements read
// the log alone until the build is done.
#include <optional>
#include <string>
#include <string_view>

// Adds what an activity database lacks of the totals' tables and triggers and, when the totals
// are missing, starts their build from the log: tables, rowids still to count and the triggers
// that count only the rows outside them. Only schema work and one read of the largest rowid, so it
// is quick on any log. A database whose totals are complete or under way is left alone. Database
// failures are ESQLiteException.
void StartActivityTotals(const std::string& databaseFile);
// Counts the next rowids of a build started above, sliceRows of them in one transaction; the last
// slice puts the template's triggers in place. False once no build is under way. Database failures
// are ESQLiteException, the slice undone.
bool BuildActivityTotalsSlice(const std::string& databaseFile, int sliceRows);

// The hour key of a date text: its first 13 characters, "yyyy-mm-dd hh". For any two texts, a
// text is at or after a key exactly when its own key is, so ranges of keys select the same rows
// as the same ranges of dates. The same holds for the day key, its first 10 characters.
std::string HourKey(std::string_view dateText);
std::string DayKey(std::string_view dateText);
// The key of the hour after that of a date text, or nothing for a text that does not start with
// "yyyy-mm-dd hh".
std::optional<std::string> NextHourKey(std::string_view dateText);
// The day after that of an hour key made by NextHourKey.
std::string NextDayKey(std::string_view hourKey);

// The levels of activity_totals: days keyed by a date text's first 10 characters ("yyyy-mm-dd"),
// hours by its first 13 ("yyyy-mm-dd hh").
inline constexpr const char* ActivityDayLevel = "0";
inline constexpr const char* ActivityHourLevel = "1";

// True while a build is under way: a condition for the report statements.
extern const char* const ActivityTotalsBuilding;
