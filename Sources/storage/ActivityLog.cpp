#include "storage/ActivityLog.h"

#include <optional>
#include <utility>

#include "storage/ActivityHours.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"

namespace {

const char* const InsertFormat =
    "INSERT INTO applications(date_created, app_name, browser_url, app_type, duration, origin) "
    "VALUES(%s, %s, %s, %s, %s, %s)";

const char* const OriginalApplicationsFormat =
    "SELECT x.caption as caption, x.active as active, x.name as name, SUM(x.duration) as total_duration FROM "
    "(SELECT  al.caption as caption, al.active as active, al.name as name, duration, date_created FROM "
    "applications_list al LEFT JOIN applications a ON al.name = a.app_name WHERE a.origin = 1 UNION ALL SELECT  "
    "al.caption as caption, al.active as active, al.name as name, 0 as duration, null as date_created FROM "
    "applications_list al) X WHERE (x.date_created between '%s' and '%s') or (x.date_created is null) GROUP BY "
    "x.name";

const char* const OriginalWebsitesFormat =
    "SELECT x.caption as caption, x.active as active, x.name as name, SUM(x.duration) as total_duration FROM "
    "(SELECT  wl.caption as caption, wl.active as active, wl.name as name, duration, date_created FROM "
    "websites_list wl %s UNION ALL SELECT  wl.caption as caption, wl.active as active, wl.name as name, 0 as "
    "duration, null as date_created FROM websites_list wl) X WHERE (x.date_created between '%s' and '%s') or  "
    "(x.date_created is null) GROUP BY x.name";

// Goes in through a placeholder: its percent signs would otherwise read as placeholders. The
// double-quoted "%" are string literals only because SQLite accepts double-quoted strings.
const char* const OriginalWebsitesJoin = "LEFT JOIN applications a ON a.browser_url  LIKE \"%\"||wl.name|| \"%\"";

const char* const PruneOldRowsFormat = "DELETE FROM applications where date_created  < '%s'";

}  // namespace

std::string ActivityInsertSql(std::string_view dateText, std::string_view appName, std::string_view browserUrl,
                              std::string_view appTypeName, int seconds, int origin)
{
    return FormatSql(InsertFormat, {QuotedSql(dateText), QuotedSql(appName), QuotedSql(browserUrl),
                                    QuotedSql(appTypeName), std::to_string(seconds), std::to_string(origin)});
}

namespace {

// Where a statement reads the sums of a period: the log alone, or the log for the partial hours
// at both ends and the totals for the whole hours between.
struct TPeriodSource {
    std::string From;
    std::string To;
    // Keys of the first whole hour and of the hour of To; the hours from the first up to (not
    // including) the second are read from the totals.
    std::optional<std::pair<std::string, std::string>> WholeHours;
};

TPeriodSource LogOnly(std::string_view fromText, std::string_view toText)
{
    return {std::string(fromText), std::string(toText), std::nullopt};
}

TPeriodSource WithTotals(std::string_view fromText, std::string_view toText)
{
    TPeriodSource source = LogOnly(fromText, toText);
    const std::optional<std::string> first = NextHourKey(fromText);
    const std::string last = HourKey(toText);
    // Within an hour or two there is no whole hour, and the log's few rows are all there is.
    if (first && *first < last)
        source.WholeHours = {{*first, last}};
    return source;
}

// The rows of a level of the totals whose keys run from first up to (not including) last, with the
// log's column names and its NULLs in place of the empty blobs that stand for them.
std::string TotalsAsLog(const char* level, std::string_view first, std::string_view last)
{
    return "SELECT nullif(app_name, x'') AS app_name, nullif(browser_url, x'') AS browser_url, "
           "nullif(origin, x'') AS origin, duration FROM activity_totals WHERE level = " + std::string(level) +
           " AND key >= " + QuotedSql(first) + " AND key < " + QuotedSql(last);
}

// The whole hours from first up to (not including) last: the whole days among them from the daily
// totals, the hours before and after those from the hourly ones. Keys compare as text, and a day's
// key sorts before its hours' keys, so "hour < day" ends at the day's start.
std::string WholeHoursAsLog(const std::string& first, const std::string& last)
{
    const std::string firstDay = first.ends_with(" 00") ? DayKey(first) : NextDayKey(first);
    const std::string lastDay = DayKey(last);
    if (firstDay >= lastDay)
        return "(" + TotalsAsLog(ActivityHourLevel, first, last) + ")";
    return "(" + TotalsAsLog(ActivityHourLevel, first, firstDay) + " UNION ALL " +
           TotalsAsLog(ActivityDayLevel, firstDay, lastDay) + " UNION ALL " +
           TotalsAsLog(ActivityHourLevel, lastDay, last) + ")";
}

// Sums of duration per key over the period (both ends included) of the rows that pass the filter:
// columns named alias and total, one row per key and source. Until the totals are built, the
// period is read from the log alone; the condition is the statement's, so a report prepared
// during the build is exact either way.
std::string PeriodSums(const TPeriodSource& source, std::string_view key, std::string_view alias, std::string_view filter)
{
    const std::string head = "SELECT " + std::string(key) + " AS " + std::string(alias) + ", SUM(duration) AS total FROM ";
    auto tail = [&](std::string_view condition) {
        return " AND " + std::string(filter) + std::string(condition) + " GROUP BY " + std::string(key);
    };
    auto logOnly = [&](const std::string& to) {
        return head + "applications WHERE date_created BETWEEN " + QuotedSql(source.From) + " AND " + to;
    };
    if (!source.WholeHours)
        return logOnly(QuotedSql(source.To)) + tail("");
    // Once built, the log-only part's end is NULL: its range is empty before any row is read,
    // where a condition beside it would be tried on every row of the period.
    const std::string buildingTo = "(SELECT " + QuotedSql(source.To) + " WHERE " + ActivityTotalsBuilding + ")";
    const std::string built = std::string(" AND NOT ") + ActivityTotalsBuilding;
    const auto& [first, last] = *source.WholeHours;
    return head + "applications WHERE date_created >= " + QuotedSql(source.From) + " AND date_created < " +
           QuotedSql(first) + tail(built) + " UNION ALL " + head + WholeHoursAsLog(first, last) + " WHERE 1" +
           tail(built) + " UNION ALL " + head + "applications WHERE date_created BETWEEN " + QuotedSql(last) +
           " AND " + QuotedSql(source.To) + tail(built) + " UNION ALL " + logOnly(buildingTo) + tail("");
}

// Sums the period's rows per app_name first, so only those few sums meet the list. Kept from the
// original: rows without a date count in every period (one seek: they lead the date index); a name
// listed twice counts each row twice; and such a name shows the caption and active flag of the
// entry that the original's grouping met first: the first by caption, active, rowid when rows
// count (its join read the list through an automatic index), else the first listed. The list
// leads the join, so a list that ignores case (the policy's) decides how names compare.
std::string ApplicationsTotals(const TPeriodSource& source)
{
    return "SELECT l.caption AS caption, l.active AS active, l.name AS name, t.total_duration AS total_duration "
           "FROM (SELECT x.name AS name, SUM(x.duration) AS total_duration, MAX(x.counted) AS counted, "
           "MIN(x.id) AS first_id "
           "FROM (SELECT al.rowid AS id, al.name AS name, p.total AS duration, 1 AS counted "
           "FROM applications_list al "
           "JOIN (" + PeriodSums(source, "app_name", "app_name", "origin = 1") + " "
           "UNION ALL "
           "SELECT app_name, SUM(duration) FROM applications "
           "WHERE date_created IS NULL AND origin = 1 GROUP BY app_name) p ON al.name = p.app_name "
           "UNION ALL "
           "SELECT rowid, name, 0, 0 FROM applications_list) x "
           "GROUP BY x.name) t "
           "JOIN applications_list l ON l.rowid = CASE WHEN t.counted THEN "
           "(SELECT c.rowid FROM applications_list c WHERE c.name = t.name ORDER BY c.caption, c.active, c.rowid "
           "LIMIT 1) ELSE t.first_id END "
           "ORDER BY t.name";
}

// Sums the period's rows per browser_url, so each listed name is tried on a few distinct addresses
// rather than on every row of the log. Empty addresses (the desktop rows, about half the log) match
// only a name that is empty or all '%', so they are summed only while such a name is listed.
// Undated rows and names listed twice as for applications; the caption is the first listed entry's.
std::string WebsitesTotals(const TPeriodSource& source)
{
    return "SELECT l.caption AS caption, l.active AS active, l.name AS name, t.total_duration AS total_duration "
           "FROM (SELECT x.name AS name, SUM(x.duration) AS total_duration, MIN(x.id) AS first_id "
           "FROM (SELECT wl.rowid AS id, wl.name AS name, p.total AS duration "
           "FROM websites_list wl "
           "JOIN (" + PeriodSums(source, "browser_url", "url", "browser_url <> ''") + " "
           "UNION ALL "
           "SELECT '', CASE WHEN EXISTS (SELECT 1 FROM websites_list WHERE '' LIKE '%' || name || '%') "
           "THEN (SELECT SUM(total) FROM (" + PeriodSums(source, "browser_url", "url", "browser_url = ''") + ")) END "
           "UNION ALL "
           "SELECT browser_url, SUM(duration) FROM applications "
           "WHERE date_created IS NULL GROUP BY browser_url) p ON p.url LIKE '%' || wl.name || '%' "
           "UNION ALL "
           "SELECT rowid, name, 0 FROM websites_list) x "
           "GROUP BY x.name) t "
           "JOIN websites_list l ON l.rowid = t.first_id "
           "ORDER BY t.name";
}

}  // namespace

std::string ApplicationsTotalsSql(std::string_view fromText, std::string_view toText)
{
    return ApplicationsTotals(LogOnly(fromText, toText));
}

std::string WebsitesTotalsSql(std::string_view fromText, std::string_view toText)
{
    return WebsitesTotals(LogOnly(fromText, toText));
}

std::string ApplicationsReportTotalsSql(std::string_view fromText, std::string_view toText)
{
    return ApplicationsTotals(WithTotals(fromText, toText));
}

std::string WebsitesReportTotalsSql(std::string_view fromText, std::string_view toText)
{
    return WebsitesTotals(WithTotals(fromText, toText));
}

std::string OriginalApplicationsTotalsSql(std::string_view fromText, std::string_view toText)
{
    return FormatSql(OriginalApplicationsFormat, {fromText, toText});
}

std::string OriginalWebsitesTotalsSql(std::string_view fromText, std::string_view toText)
{
    return FormatSql(OriginalWebsitesFormat, {OriginalWebsitesJoin, fromText, toText});
}

std::string PruneOldRowsSql(std::string_view boundText)
{
    return FormatSql(PruneOldRowsFormat, {boundText});
}

std::string PruneUnlistedApplicationsSql()
{
    return "delete from applications where origin = 1 and app_name not in (select distinct name from "
           "applications_list)";
}

// DELETE has no LIMIT in the engine as built, so the slice is chosen by rowid.
std::string PruneOldRowsSliceSql(std::string_view boundText, int sliceRows)
{
    return "DELETE FROM applications WHERE rowid IN (SELECT rowid FROM applications WHERE date_created < " +
           QuotedSql(boundText) + " LIMIT " + std::to_string(sliceRows) + ")";
}

// Each unlisted name's hours give the date ranges of its rows: every text with an hour key as its
// prefix lies from the key up to the key followed by the last character there is. Undated rows
// lead the date index.
std::string PruneUnlistedApplicationsSliceSql(int sliceRows, const std::vector<std::string>& alsoListed)
{
    std::string unlisted = "app_name NOT IN (SELECT DISTINCT name FROM applications_list)";
    if (!alsoListed.empty()) {
        // The policy's names as its administrator typed them: matched as the scan matches them.
        unlisted += " AND app_name COLLATE NOCASE NOT IN (";
        for (std::size_t i = 0; i < alsoListed.size(); ++i)
            unlisted += (i > 0 ? ", " : "") + QuotedSql(alsoListed[i]);
        unlisted += ")";
    }
    return std::string("DELETE FROM applications WHERE rowid IN (SELECT a.rowid FROM ") +
           "(SELECT DISTINCT hour, app_name FROM (SELECT key AS hour, nullif(app_name, x'') AS app_name "
           "FROM activity_totals WHERE level = " + ActivityHourLevel + " AND origin = 1) WHERE " + unlisted + ") h "
           "JOIN applications a ON a.date_created >= h.hour AND a.date_created < h.hour || char(1114111) "
           "WHERE a.origin = 1 AND a.app_name IS h.app_name "
           "UNION ALL "
           "SELECT rowid FROM applications WHERE date_created IS NULL AND origin = 1 AND " + unlisted +
           " LIMIT " + std::to_string(sliceRows) + ")";
}

void ExecActivitySql(const std::string& databaseFile, const std::string& sql)
{
    TSQLiteDatabase(databaseFile).ExecSQL(sql);
}

std::unique_ptr<TSQLiteTable> ActivityTable(const std::string& databaseFile, const std::string& sql)
{
    return TSQLiteDatabase(databaseFile).GetTable(sql);
}
