#pragma once
// Statements of the activity database ("actmondb.sqlite"): one row per counted scan tick, the
// totals per listed item over a period, and the pruning at start. Dates and bounds are
// FormatDbDateTime texts, which order by time when compared as text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSQLiteTable;

// One row of the log; the four texts go in as quoted literals, seconds and origin as decimals.
std::string ActivityInsertSql(std::string_view dateText, std::string_view appName, std::string_view browserUrl,
                              std::string_view appTypeName, int seconds, int origin);

// Totals per listed item for the period from fromText to toText, both included: columns caption,
// active, name, total_duration; one row per distinct listed name, in order of name, total 0 when
// nothing counts. Applications count rows of origin 1 whose app_name equals the name exactly; sites
// count rows of any origin whose browser_url contains the name (LIKE, ASCII case ignored). Only
// the period's rows are read, through the date index.
std::string ApplicationsTotalsSql(std::string_view fromText, std::string_view toText);
std::string WebsitesTotalsSql(std::string_view fromText, std::string_view toText);
// The same results from the daily totals for the period's whole days, the hourly ones for the
// whole hours before and after those, and the log only for the partial hours at its two ends, so
// a period of months reads a few rows per day. While the totals are being built, from the log.
std::string ApplicationsReportTotalsSql(std::string_view fromText, std::string_view toText);
std::string WebsitesReportTotalsSql(std::string_view fromText, std::string_view toText);

// The original totals statements, word for word. Same rows as the two above, but they join the
// whole log with the lists whatever the period; kept as the reference that the above must match.
std::string OriginalApplicationsTotalsSql(std::string_view fromText, std::string_view toText);
std::string OriginalWebsitesTotalsSql(std::string_view fromText, std::string_view toText);

// Removes rows older than the bound (a row at the bound stays).
std::string PruneOldRowsSql(std::string_view boundText);
// Removes application rows whose app_name is no longer in the copied applications list.
std::string PruneUnlistedApplicationsSql();
// The same two prunings a slice of at most sliceRows rows at a time. The unlisted applications'
// rows are found through the hourly totals (complete: after their build) and the date index, not by reading the whole log; the
// applications named in alsoListed (the policy's, which the copied list lacks) count as listed.
std::string PruneOldRowsSliceSql(std::string_view boundText, int sliceRows);
std::string PruneUnlistedApplicationsSliceSql(int sliceRows, const std::vector<std::string>& alsoListed = {});

// Each statement on its own short connection to the database file, as the program runs them.
void ExecActivitySql(const std::string& databaseFile, const std::string& sql);
std::unique_ptr<TSQLiteTable> ActivityTable(const std::string& databaseFile, const std::string& sql);
