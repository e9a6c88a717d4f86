#include "storage/ActivityHours.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/DbDates.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"

namespace {

constexpr size_t HourKeyLength = 13;
constexpr size_t DayKeyLength = 10;

// The texts below are those of the template (actmondb.sql); a test compares the two schemas.
const char* const TableSql = "CREATE TABLE activity_totals(\n"
                             "    level INTEGER,\n"
                             "    key TEXT,\n"
                             "    app_name TEXT,\n"
                             "    browser_url TEXT,\n"
                             "    origin INTEGER,\n"
                             "    duration INTEGER,\n"
                             "    row_count INTEGER,\n"
                             "    PRIMARY KEY(level, key, app_name, browser_url, origin)\n"
                             ") WITHOUT ROWID";

const char* const BuildTable = "CREATE TABLE activity_totals_build(next_rowid INTEGER, last_rowid INTEGER)";

// Tables and triggers of an earlier kind of totals, one table per level.
const char* const EarlierTotals[] = {"DROP TABLE IF EXISTS activity_hours", "DROP TABLE IF EXISTS activity_days",
                                     "DROP TRIGGER IF EXISTS activity_hours_insert",
                                     "DROP TRIGGER IF EXISTS activity_hours_delete",
                                     "DROP TRIGGER IF EXISTS activity_days_insert",
                                     "DROP TRIGGER IF EXISTS activity_days_delete"};

// While a build is under way a trigger counts only the rows the build will not: those outside the
// rowids still to count. Rows added or removed inside them are seen, or missed, by the build.
std::string TriggerCondition(const char* row)
{
    return FormatSql(" WHEN NOT EXISTS (SELECT 1 FROM activity_totals_build WHERE %s.rowid BETWEEN next_rowid AND "
                     "last_rowid)",
                     {row});
}

// Adds the row NEW of the log to, or takes the removed row OLD from, the totals of its day and of
// its hour: one upsert of two rows, each found by the primary key.
std::string CountRowSql(const std::string& row, const std::string& sign)
{
    const auto level = [&](const char* number, const char* keyLength) {
        return std::string("(") + number + ", coalesce(substr(" + row + ".date_created, 1, " + keyLength +
               "), x''), coalesce(" + row + ".app_name, x''),\n               coalesce(" + row +
               ".browser_url, x''), coalesce(" + row + ".origin, x''), " + sign + "coalesce(" + row +
               ".duration, 0), " + sign + "1)";
    };
    return "    INSERT INTO activity_totals(level, key, app_name, browser_url, origin, duration, row_count)\n"
           "        VALUES" + level(ActivityDayLevel, "10") + ",\n              " + level(ActivityHourLevel, "13") + "\n"
           "        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, "
           "row_count = row_count + excluded.row_count;\n";
}

// Removes the totals row of a level that the removed row OLD was the last of, found by its key.
std::string DropEmptySql(const char* level, const char* keyLength)
{
    return FormatSql("    DELETE FROM activity_totals\n"
                     "        WHERE level = %s AND key = coalesce(substr(OLD.date_created, 1, %s), x'') AND app_name = "
                     "coalesce(OLD.app_name, x'')\n"
                     "          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') "
                     "AND row_count <= 0;\n",
                     {level, keyLength});
}

std::string InsertTriggerSql(bool building)
{
    return "CREATE TRIGGER activity_totals_insert AFTER INSERT ON applications" +
           (building ? TriggerCondition("NEW") : std::string()) + " BEGIN\n" + CountRowSql("NEW", "") + "END";
}

std::string DeleteTriggerSql(bool building)
{
    return "CREATE TRIGGER activity_totals_delete AFTER DELETE ON applications" +
           (building ? TriggerCondition("OLD") : std::string()) + " BEGIN\n" + CountRowSql("OLD", "-") +
           DropEmptySql(ActivityDayLevel, "10") + DropEmptySql(ActivityHourLevel, "13") + "END";
}

void CreateTriggers(TSQLiteDatabase& db, bool building)
{
    db.ExecSQL("DROP TRIGGER IF EXISTS activity_totals_insert");
    db.ExecSQL("DROP TRIGGER IF EXISTS activity_totals_delete");
    db.ExecSQL(InsertTriggerSql(building));
    db.ExecSQL(DeleteTriggerSql(building));
}

// The sums the triggers would have made at one level of the rows with rowids from first up to (not
// including) last, added to its rows.
std::string FillSql(const char* level, const char* keyLength, std::int64_t first, std::int64_t last)
{
    return FormatSql("INSERT INTO activity_totals(level, key, app_name, browser_url, origin, duration, row_count) "
                     "SELECT %s, coalesce(substr(date_created, 1, %s), x''), coalesce(app_name, x''), "
                     "coalesce(browser_url, x''), coalesce(origin, x''), SUM(coalesce(duration, 0)), COUNT(*) "
                     "FROM applications WHERE rowid >= %s AND rowid < %s GROUP BY 2, 3, 4, 5 "
                     "ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, "
                     "row_count = row_count + excluded.row_count",
                     {level, keyLength, std::to_string(first), std::to_string(last)});
}

bool HasTable(TSQLiteDatabase& db, const char* name)
{
    return db.GetTable("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = " + QuotedSql(name))->RowCount() > 0;
}

// Runs work in one IMMEDIATE transaction, so no other writer comes between its reads and writes.
template <typename TWork>
auto InTransaction(TSQLiteDatabase& db, TWork work)
{
    db.ExecSQL("BEGIN IMMEDIATE");
    try {
        auto result = work();
        db.ExecSQL("COMMIT");
        return result;
    } catch (const Exception&) {
        try {
            db.ExecSQL("ROLLBACK");
        } catch (const Exception&) {
            // Some errors end the transaction by themselves; closing rolls back what is left.
        }
        throw;
    }
}

bool IsDigits(std::string_view text)
{
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

}  // namespace

const char* const ActivityTotalsBuilding = "EXISTS (SELECT 1 FROM activity_totals_build)";

void StartActivityTotals(const std::string& databaseFile)
{
    TSQLiteDatabase db(databaseFile);
    InTransaction(db, [&db] {
        const bool underWay = HasTable(db, "activity_totals_build");
        if (!underWay)
            db.ExecSQL(BuildTable);
        if (underWay && HasTable(db, "activity_totals"))
            return true;
        // Totals of an earlier kind are built again in the new, so all are counted alike.
        db.ExecSQL("DELETE FROM activity_totals_build");
        for (const char* drop : EarlierTotals)
            db.ExecSQL(drop);
        db.ExecSQL("DROP TABLE IF EXISTS activity_totals");
        db.ExecSQL(TableSql);
        const std::unique_ptr<TSQLiteTable> rowids = db.GetTable(
            "SELECT (SELECT MIN(rowid) FROM applications), (SELECT MAX(rowid) FROM applications) "
            "WHERE EXISTS (SELECT 1 FROM applications)");
        const bool empty = rowids->RowCount() == 0;
        if (!empty)
            db.ExecSQL("INSERT INTO activity_totals_build(next_rowid, last_rowid) VALUES(" +
                       std::to_string(rowids->AsInt64(0)) + ", " + std::to_string(rowids->AsInt64(1)) + ")");
        CreateTriggers(db, !empty);
        return true;
    });
}

bool BuildActivityTotalsSlice(const std::string& databaseFile, int sliceRows)
{
    TSQLiteDatabase db(databaseFile);
    return InTransaction(db, [&db, sliceRows] {
        const std::unique_ptr<TSQLiteTable> build = db.GetTable("SELECT next_rowid, last_rowid FROM activity_totals_build");
        if (build->RowCount() == 0)
            return false;
        const std::int64_t first = build->AsInt64(0), last = build->AsInt64(1);
        // Rowids after the last are the triggers' to count.
        const std::int64_t end = std::min(first + sliceRows, last + 1);
        db.ExecSQL(FillSql(ActivityDayLevel, "10", first, end));
        db.ExecSQL(FillSql(ActivityHourLevel, "13", first, end));
        if (end <= last) {
            db.ExecSQL("UPDATE activity_totals_build SET next_rowid = " + std::to_string(end));
            return true;
        }
        db.ExecSQL("DELETE FROM activity_totals_build");
        CreateTriggers(db, false);
        return false;
    });
}

std::string HourKey(std::string_view dateText)
{
    return std::string(dateText.substr(0, HourKeyLength));
}

std::string DayKey(std::string_view dateText)
{
    return std::string(dateText.substr(0, DayKeyLength));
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

std::string NextDayKey(std::string_view hourKey)
{
    return FormatDbDate(ParseDbDate(DayKey(hourKey)) + 1);
}
