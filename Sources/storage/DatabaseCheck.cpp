/*
 * Opens an existing file read-write, reads its table names from sqlite_master and checks that each
 * required name is among them, ignoring ASCII case. A failure to open, prepare or step maps to
 * Damaged or Unavailable by its primary result code, and a missing table means Damaged.
 */
#include "storage/DatabaseCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

struct TCloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct TFinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// sqlite3_stricmp ignores ASCII case, as SQLite does when it matches table names.
bool SameTableName(const std::string& a, const std::string& b)
{
    return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

TDatabaseCondition ConditionOf(int resultCode)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB (267) masks
    // to SQLITE_CORRUPT (11).
    switch (resultCode & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return TDatabaseCondition::Damaged;
    default:
        return TDatabaseCondition::Unavailable;
    }
}

}  // namespace

TDatabaseCondition CheckDatabase(const std::string& fileName, const std::vector<std::string>& requiredTables)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // sqlite3_open_v2 usually hands back a connection even when it fails, so the handle is owned,
    // and later closed, before the result is checked.
    const std::unique_ptr<sqlite3, TCloseDatabase> db(raw);
    if (opened != SQLITE_OK)
        return ConditionOf(opened);

    sqlite3_stmt* rawStatement = nullptr;
    const int prepared =
        sqlite3_prepare_v2(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &rawStatement, nullptr);
    const std::unique_ptr<sqlite3_stmt, TFinalizeStatement> statement(rawStatement);
    if (prepared != SQLITE_OK)
        return ConditionOf(prepared);
    std::vector<std::string> tables;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (const unsigned char* name = sqlite3_column_text(statement.get(), 0))
            tables.emplace_back(reinterpret_cast<const char*>(name));
    }
    if (stepped != SQLITE_DONE)
        return ConditionOf(stepped);

    // An empty required list passes, so then any file that opens and reads its schema is Sound.
    const bool complete = std::all_of(requiredTables.begin(), requiredTables.end(), [&](const std::string& required) {
        return std::any_of(tables.begin(), tables.end(), [&](const std::string& table) { return SameTableName(table, required); });
    });
    return complete ? TDatabaseCondition::Sound : TDatabaseCondition::Damaged;
}
