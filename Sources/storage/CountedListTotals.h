#pragma once
// The activity log's totals over items other than its copies of the user's lists: those the
// policy shapes. The totals statements stay as they are; on their connection, temporary tables of
// the copies' names hold the given items, and SQLite finds a temporary table before the main
// database's one of the same name.
class TMonitoredList;
class TSQLiteDatabase;

// Makes the totals statements of ActivityLog.h run on db count listed in place of the copies, for
// as long as the connection lives.
void CountOverList(TSQLiteDatabase& db, const TMonitoredList& listed);
