/*
 * Pins the text form of database dates: year, month and day joined by hyphens, and the time joined
 * by the user's time separator. It also pins the parser's rules and the serial-day encoding
 * beneath both.
 */
#include "core/DbDates.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/FormatSettings.h"

TEST(DbDates, FormatsFourDigitYearAndZeroPaddedFields)
{
    const TDateTime value = EncodeDate(2011, 4, 1) + EncodeTime(3, 7, 9);
    EXPECT_EQ(FormatDbDateTime(value), "2011-04-01 03:07:09");
    EXPECT_EQ(FormatDbDate(value), "2011-04-01");
    EXPECT_EQ(FormatDbDateTime(EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59)), "2026-12-31 23:59:59");
}

TEST(DbDates, UsesTheUserTimeSeparator)
{
    const std::string saved = UserFormatSettings().TimeSeparator;
    // The separator is global state; EXPECT_EQ does not return early, so the restore below always
    // runs for later tests.
    UserFormatSettings().TimeSeparator = ".";
    EXPECT_EQ(FormatDbDateTime(EncodeDate(2020, 1, 2) + EncodeTime(10, 20, 30)), "2020-01-02 10.20.30");
    UserFormatSettings().TimeSeparator = saved;
}

TEST(DbDates, ParsesThreePartsAndRejectsOtherCounts)
{
    EXPECT_EQ(ParseDbDate("2011-04-21"), EncodeDate(2011, 4, 21));
    EXPECT_EQ(FormatDbDate(ParseDbDate("2024-02-29")), "2024-02-29");
    // A count other than three hyphen-separated parts is an assertion failure.
    for (const char* text : {"2011-04", "2011-04-21-1", "20110421", ""})
        EXPECT_THROW(ParseDbDate(text), EAssertionFailed) << text;
    // Three parts that do not form a real date raise a plain Exception instead.
    EXPECT_THROW(ParseDbDate("2011-xx-21"), Exception);
    EXPECT_THROW(ParseDbDate("2011-02-30"), Exception);
}

TEST(DateTime, RoundTripsThroughDecode)
{
    // Serial day zero lies two days before the start of 1900, which is why the second line gives
    // 2.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    const TDateParts p = DecodeDateTime(EncodeDate(2026, 3, 1) + EncodeTime(4, 0, 0));
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 4);
    EXPECT_EQ(p.minute, 0);
}
