// SQL string literals: any text quoted by the program, NUL bytes included, reads back from SQLite
// byte for byte, also when placed into a statement with FormatSql.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"

namespace {

const char* const Pieces[] = {"'", "''", "\"", "%s", "%", ";", "--", "/*", "*/", "\\", "\r\n", "\xC3\xA4",
                              "\xFF", "X'00'", ") ; DROP TABLE quoted; --", "' || '"};

// One in-memory database for the whole run, with the table the texts go into.
struct TQuotedTable {
    TSQLiteDatabase Database{":memory:"};
    TQuotedTable() { Database.ExecSQL("CREATE TABLE quoted(v TEXT)"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static TQuotedTable table;
    TSQLiteDatabase& database = table.Database;
    FuzzedDataProvider input(data, size);
    const std::string first = PieceText(input, Pieces, 8);
    const std::string second = input.ConsumeRemainingBytesAsString();

    database.ExecSQL("DELETE FROM quoted");
    database.ExecSQL("INSERT INTO quoted(v) VALUES(" + QuotedSql(first) + ")");
    const std::unique_ptr<TSQLiteTable> stored = database.GetTable("SELECT v, typeof(v) FROM quoted");
    Check(stored->RowCount() == 1 && stored->AsText(0) == first && stored->AsText(1) == "text",
          Escaped(first) + " reads back from the table as the same text");

    // An argument of FormatSql is not scanned again, so its own "%s" or quotes change nothing.
    const std::unique_ptr<TSQLiteTable> pair =
        database.GetTable(FormatSql("SELECT %s AS a, %s AS b", {QuotedSql(first), QuotedSql(second)}));
    Check(pair->RowCount() == 1 && pair->AsText("a") == first && pair->AsText("b") == second,
          Escaped(first) + " and " + Escaped(second) + " read back from one statement");
    return 0;
}
