/*
 * Checks the CSV form of the usage totals. CsvField quotes a field only when it holds a comma, a
 * quote or a line break, and doubles any quotes inside it. UsageCsvText writes three leading
 * bytes, a header and one CRLF-ended line per total, giving the seconds and an hours:minutes time.
 * UsageCsvFileName names the file after its day, or after its first and last days.
 */
#include "main/UsageCsv.h"

#include <gtest/gtest.h>

#include <string>

#include "core/DateTime.h"

TEST(UsageCsv, FieldsAreQuotedOnlyWhenTheyNeedIt)
{
    const struct {
        std::string Text;
        std::string Expected;
    } cases[] = {
        {"Game", "Game"},
        {"", ""},
        {"Größe — 日本", "Größe — 日本"},
        {"Games, cards", "\"Games, cards\""},
        {"The \"best\" game", "\"The \"\"best\"\" game\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.Text), c.Expected) << c.Text;
}

TEST(UsageCsv, WholeTextWithMarkHeaderAndOneLinePerDayAndItem)
{
    const std::vector<TUsageDayTotal> totals = {
        {"2026-05-03", "news.example", "Web", 59},
        {"2026-05-03", "Cards, \"Solitaire\"", "App", 5040},
        {"2026-05-04", "Game", "App", 93784},
    };
    // The time column drops the seconds and does not wrap at 24 hours: 59 seconds gives 00:00 and
    // 93784 seconds gives 26:03.
    EXPECT_EQ(UsageCsvText(totals), "\xEF\xBB\xBF"
                                    "Date,Name,Type,Seconds,Time\r\n"
                                    "2026-05-03,news.example,Web,59,00:00\r\n"
                                    "2026-05-03,\"Cards, \"\"Solitaire\"\"\",App,5040,01:24\r\n"
                                    "2026-05-04,Game,App,93784,26:03\r\n");
    // With no totals there is still the header.
    EXPECT_EQ(UsageCsvText({}), "\xEF\xBB\xBF" "Date,Name,Type,Seconds,Time\r\n");
}

TEST(UsageCsv, FileNameSaysTheDays)
{
    const TDateTime monday = EncodeDate(2026, 5, 4);
    // A range inside a single day names one date.
    EXPECT_EQ(UsageCsvFileName({monday + EncodeTime(4, 0, 0), monday + EncodeTime(15, 0, 0)}),
              "Keldrami usage 2026-05-04.csv");
    // Before 04:00 it is still the day before.
    EXPECT_EQ(UsageCsvFileName({monday - 7 + EncodeTime(2, 0, 0), monday + EncodeTime(15, 0, 0)}),
              "Keldrami usage 2026-04-26 to 2026-05-04.csv");
}
