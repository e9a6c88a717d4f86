/*
 * Checks the SQL text helpers. QuotedSql wraps text in single quotes and doubles each inner one,
 * and texts with NUL bytes survive a real in-memory statement. FormatSql fills each %s in order
 * with its argument and asserts that the counts match.
 */
#include "storage/SqlText.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "storage/SQLiteTable3.h"

TEST(SqlText, QuotesStringLiteralsDoublingInnerQuotes)
{
    // Each case pairs an input with its quoted form, so an empty text becomes two quotes and a
    // single quote becomes four: the outer pair plus the doubled inner one.
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", "''"},
        {"plain", "'plain'"},
        {"it's", "'it''s'"},
        {"'", "''''"},
        {"''", "''''''"},
        {"C:\\O'Brien\\\"x\".exe", "'C:\\O''Brien\\\"x\".exe'"},
        {"Grüße '", "'Grüße '''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedSql(c.text), c.quoted) << c.text;
}

TEST(SqlText, TextsWithNulBytesGoThroughAStatementByteForByte)
{
    using namespace std::string_literals;
    // Many NUL bytes too: a literal of one expression per NUL would pass the engine's depth limit.
    const std::string texts[] = {"a\0b"s, "\0"s, "\0it's\0"s, "end\0"s, "\0\0"s, std::string(5000, '\0') + "Grüße"};
    TSQLiteDatabase db(":memory:");
    db.ExecSQL("CREATE TABLE t(x TEXT)");
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        db.ExecSQL("DELETE FROM t");
        // The second row after the line breaks shows the engine read the whole quoted literal
        // rather than stopping at a NUL.
        db.ExecSQL("INSERT INTO t SELECT " + QuotedSql(text) + "\r\nUNION ALL\r\nSELECT 'after'");
        const auto table = db.GetTable("SELECT x FROM t ORDER BY rowid");
        ASSERT_EQ(table->RowCount(), 2);
        EXPECT_EQ(table->AsText(0), text);
        table->Next();
        EXPECT_EQ(table->AsText(0), "after") << "the statement ran to its end";
    }
}

TEST(SqlText, FillsPlaceholdersInOrderAndLeavesOtherPercentSigns)
{
    EXPECT_EQ(FormatSql("a %s b %s", {"1", "2"}), "a 1 b 2");
    // An empty argument adds nothing, so two placeholders filled with x and an empty text give
    // just x.
    EXPECT_EQ(FormatSql("%s%s", {"x", ""}), "x");
    // An argument is not scanned again, so its own "%s" stays.
    EXPECT_EQ(FormatSql("LIKE '%' || %s || '%'", {"'%s'"}), "LIKE '%' || '%s' || '%'");
}

TEST(SqlText, PlaceholderAndArgumentCountsMustMatch)
{
    EXPECT_THROW(FormatSql("%s and %s", {"one"}), EAssertionFailed);
    EXPECT_THROW(FormatSql("%s", {"one", "two"}), EAssertionFailed);
}
