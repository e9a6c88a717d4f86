#include "storage/ActivityLog.h"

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

// Sums the period's rows per app_name first, so only those few sums meet the list. Kept from the
// original: rows without a date count in every period (one seek: they lead the date index); a name
// listed twice counts each row twice; and such a name shows the caption and active flag of the
// entry that the original's grouping met first: the first by caption, active, rowid when rows
// count (its join read the list through an automatic index), else the first listed.
std::string ApplicationsTotalsSql(std::string_view fromText, std::string_view toText)
{
    const std::string period = "date_created BETWEEN " + QuotedSql(fromText) + " AND " + QuotedSql(toText);
    return "SELECT l.caption AS caption, l.active AS active, l.name AS name, t.total_duration AS total_duration "
           "FROM (SELECT x.name AS name, SUM(x.duration) AS total_duration, MAX(x.counted) AS counted, "
           "MIN(x.id) AS first_id "
           "FROM (SELECT al.rowid AS id, al.name AS name, p.total AS duration, 1 AS counted "
           "FROM applications_list al "
           "JOIN (SELECT app_name, SUM(duration) AS total FROM applications "
           "WHERE " + period + " AND origin = 1 GROUP BY app_name "
           "UNION ALL "
           "SELECT app_name, SUM(duration) FROM applications "
           "WHERE date_created IS NULL AND origin = 1 GROUP BY app_name) p ON p.app_name = al.name "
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
std::string WebsitesTotalsSql(std::string_view fromText, std::string_view toText)
{
    const std::string period = "date_created BETWEEN " + QuotedSql(fromText) + " AND " + QuotedSql(toText);
    return "SELECT l.caption AS caption, l.active AS active, l.name AS name, t.total_duration AS total_duration "
           "FROM (SELECT x.name AS name, SUM(x.duration) AS total_duration, MIN(x.id) AS first_id "
           "FROM (SELECT wl.rowid AS id, wl.name AS name, p.total AS duration "
           "FROM websites_list wl "
           "JOIN (SELECT browser_url AS url, SUM(duration) AS total FROM applications "
           "WHERE " + period + " AND browser_url <> '' GROUP BY browser_url "
           "UNION ALL "
           "SELECT '', CASE WHEN EXISTS (SELECT 1 FROM websites_list WHERE '' LIKE '%' || name || '%') "
           "THEN (SELECT SUM(duration) FROM applications WHERE " + period + " AND browser_url = '') END "
           "UNION ALL "
           "SELECT browser_url, SUM(duration) FROM applications "
           "WHERE date_created IS NULL GROUP BY browser_url) p ON p.url LIKE '%' || wl.name || '%' "
           "UNION ALL "
           "SELECT rowid, name, 0 FROM websites_list) x "
           "GROUP BY x.name) t "
           "JOIN websites_list l ON l.rowid = t.first_id "
           "ORDER BY t.name";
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

void ExecActivitySql(const std::string& databaseFile, const std::string& sql)
{
    TSQLiteDatabase(databaseFile).ExecSQL(sql);
}

std::unique_ptr<TSQLiteTable> ActivityTable(const std::string& databaseFile, const std::string& sql)
{
    return TSQLiteDatabase(databaseFile).GetTable(sql);
}
