#include "storage/CountedListTotals.h"

#include "monitor/MonitoredObjects.h"
#include "storage/SQLiteTable3.h"
#include "storage/SettingsSql.h"

void CountOverList(TSQLiteDatabase& db, const TMonitoredList& listed)
{
    // The lists live as long as this connection: nothing of them reaches a file.
    db.ExecSQL("PRAGMA temp_store = MEMORY");
    for (const std::uint8_t itemType : {ItemTypeApplication, ItemTypeWebSite}) {
        const std::string table = ListTableName(itemType);
        // An administrator types the names; the scan matches them ignoring ASCII case, so the
        // totals' joins must too, or a name in another case counts live and is lost at the next start.
        db.ExecSQL("CREATE TEMP TABLE " + table + "(name TEXT COLLATE NOCASE, caption TEXT, active INTEGER)");
        for (const std::string& insert : ListInsertStatements("temp." + table, listed, itemType))
            db.ExecSQL(insert);
    }
}
