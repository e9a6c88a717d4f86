#include "storage/SqlText.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Errors.h"

TEST(SqlText, QuotesStringLiteralsDoublingInnerQuotes)
{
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

TEST(SqlText, FillsPlaceholdersInOrderAndLeavesOtherPercentSigns)
{
    EXPECT_EQ(FormatSql("a %s b %s", {"1", "2"}), "a 1 b 2");
    EXPECT_EQ(FormatSql("%s%s", {"x", ""}), "x");
    // An argument is not scanned again, so its own "%s" stays.
    EXPECT_EQ(FormatSql("LIKE '%' || %s || '%'", {"'%s'"}), "LIKE '%' || '%s' || '%'");
}

TEST(SqlText, PlaceholderAndArgumentCountsMustMatch)
{
    EXPECT_THROW(FormatSql("%s and %s", {"one"}), EAssertionFailed);
    EXPECT_THROW(FormatSql("%s", {"one", "two"}), EAssertionFailed);
}
