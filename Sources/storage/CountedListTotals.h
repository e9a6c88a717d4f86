#pragma once
// The activity log's totals over items other than its copies of the user's lists: those the
// policy shapes. The totals statements stay as they are; on their connection, temporary tables of
// the copies' names hold the given items, and SQLite finds a temporary table before the main
// database's one of the same name.
#include <memory>
#include <string>

class TMonitoredList;
class TSQLiteTable;

// The result of sql (a totals statement of ActivityLog.h) with listed in place of the copies.
std::unique_ptr<TSQLiteTable> ActivityTableOverList(const std::string& databaseFile, const TMonitoredList& listed,
                                                    const std::string& sql);
