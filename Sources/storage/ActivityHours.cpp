#include "storage/ActivityHours.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "core/DbDates.h"
#include "storage/SQLiteTable3.h"

namespace {

constexpr size_t HourKeyLength = 13;

// The same objects as in the template (actmondb.sql); a test compares the two schemas.
const char* const HoursTable =
    "CREATE TABLE activity_hours(\n"
    "    hour TEXT,\n"
    "    app_name TEXT,\n"
    "    browser_url TEXT,\n"
    "    origin INTEGER,\n"
    "    duration INTEGER,\n"
    "    row_count INTEGER,\n"
    "    PRIMARY KEY(hour, app_name, browser_url, origin)\n"
    ") WITHOUT ROWID";
const char* const InsertTrigger =
    "CREATE TRIGGER activity_hours_insert AFTER INSERT ON applications BEGIN\n"
    "    INSERT INTO activity_hours(hour, app_name, browser_url, origin, duration, row_count)\n"
    "        VALUES(coalesce(substr(NEW.date_created, 1, 13), x''), coalesce(NEW.app_name, x''),\n"
    "               coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), coalesce(NEW.duration, 0), 1)\n"
    "        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, row_count = row_count + 1;\n"
    "END";
const char* const DeleteTrigger =
    "CREATE TRIGGER activity_hours_delete AFTER DELETE ON applications BEGIN\n"
    "    UPDATE activity_hours SET duration = duration - coalesce(OLD.duration, 0), row_count = row_count - 1\n"
    "        WHERE hour = coalesce(substr(OLD.date_created, 1, 13), x'') AND app_name = coalesce(OLD.app_name, x'')\n"
    "          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'');\n"
    "    DELETE FROM activity_hours\n"
    "        WHERE hour = coalesce(substr(OLD.date_created, 1, 13), x'') AND app_name = coalesce(OLD.app_name, x'')\n"
    "          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') AND row_count <= 0;\n"
    "END";
// The same sums the triggers would have made, one row per key that has rows.
const char* const FillFromLog =
    "INSERT INTO activity_hours(hour, app_name, browser_url, origin, duration, row_count) "
    "SELECT coalesce(substr(date_created, 1, 13), x''), coalesce(app_name, x''), coalesce(browser_url, x''), "
    "coalesce(origin, x''), SUM(coalesce(duration, 0)), COUNT(*) FROM applications GROUP BY 1, 2, 3, 4";

bool IsDigits(std::string_view text)
{
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

}  // namespace

void AddActivityHours(const std::string& databaseFile)
{
    TSQLiteDatabase db(databaseFile);
    if (db.GetTable("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'activity_hours'")->RowCount() > 0)
        return;
    // IMMEDIATE: no other writer can add rows between the check and the fill.
    db.ExecSQL("BEGIN IMMEDIATE");
    try {
        if (db.GetTable("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'activity_hours'")->RowCount() == 0)
            for (const char* sql : {HoursTable, FillFromLog, InsertTrigger, DeleteTrigger})
                db.ExecSQL(sql);
        db.ExecSQL("COMMIT");
    } catch (const Exception&) {
        try {
            db.ExecSQL("ROLLBACK");
        } catch (const Exception&) {
            // Some errors end the transaction by themselves; closing rolls back what is left.
        }
        throw;
    }
}

std::string HourKey(std::string_view dateText)
{
    return std::string(dateText.substr(0, HourKeyLength));
}

std::optional<std::string> NextHourKey(std::string_view dateText)
{
    if (dateText.size() < HourKeyLength || dateText[4] != '-' || dateText[7] != '-' || dateText[10] != ' ' ||
        !IsDigits(dateText.substr(0, 4)) || !IsDigits(dateText.substr(5, 2)) || !IsDigits(dateText.substr(8, 2)) ||
        !IsDigits(dateText.substr(11, 2)))
        return std::nullopt;
    const std::string date(dateText.substr(0, 10));
    const int hour = std::stoi(std::string(dateText.substr(11, 2)));
    if (hour >= 24)
        return std::nullopt;
    char next[16];
    if (hour < 23) {
        std::snprintf(next, sizeof next, " %02d", hour + 1);
        return date + next;
    }
    // Whole days are exact in the date's number.
    return FormatDbDate(ParseDbDate(date) + 1) + " 00";
}
