/*
 * Tests the header's time texts: the value of each time display mode, the tray tip against the
 * daily limit, the caption cycle, the panel layout arithmetic and the clock and duration
 * formatters beneath them. Totals and limits are whole seconds shown as whole minutes, cut off.
 * Every text takes its time separator from the format settings passed in.
 */
#include "main/HeaderTime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ClockTexts.h"

namespace {

// The first field is the separator the texts show, ':' here and '.' in Dot.
const TFormatSettings Colon{":", '.'};
const TFormatSettings Dot{".", ','};
const TDateTime Monday = EncodeDate(2026, 5, 4);

struct THeaderCase {
    TTimeDisplayMode Mode;
    // Seconds on the list today and the limit, also in seconds.
    std::int32_t OnList;
    std::int32_t Limit;
    TDateTime Now;
    const char* Expected;
};

}  // namespace

TEST(HeaderTime, ValueOfEachMode)
{
    const THeaderCase cases[] = {
        // Whole minutes on the list, cut off, never rounded up.
        {TTimeDisplayMode::TimeOnList, 0, 28800, Monday, "00:00"},
        {TTimeDisplayMode::TimeOnList, 59, 28800, Monday, "00:00"},
        {TTimeDisplayMode::TimeOnList, 60, 28800, Monday, "00:01"},
        {TTimeDisplayMode::TimeOnList, 3 * 3600 + 25 * 60 + 59, 28800, Monday, "03:25"},
        // The limit less the whole minutes, never below zero.
        {TTimeDisplayMode::TimeToLimit, 0, 28800, Monday, "08:00"},
        {TTimeDisplayMode::TimeToLimit, 59, 28800, Monday, "08:00"},
        {TTimeDisplayMode::TimeToLimit, 61, 28800, Monday, "07:59"},
        {TTimeDisplayMode::TimeToLimit, 28800, 28800, Monday, "00:00"},
        {TTimeDisplayMode::TimeToLimit, 40000, 28800, Monday, "00:00"},
        {TTimeDisplayMode::TimeToLimit, 0, 5 * 60 + 30, Monday, "00:05"},
        // The time now on the 12-hour clock, whatever the totals.
        {TTimeDisplayMode::TimeNow, 500, 28800, Monday + EncodeTime(0, 30, 0), "12:30 AM"},
        {TTimeDisplayMode::TimeNow, 500, 28800, Monday + EncodeTime(9, 5, 59), "09:05 AM"},
        {TTimeDisplayMode::TimeNow, 500, 28800, Monday + EncodeTime(12, 0, 0), "12:00 PM"},
        {TTimeDisplayMode::TimeNow, 500, 28800, Monday + EncodeTime(23, 59, 0), "11:59 PM"},
    };
    // TimeToLimit subtracts whole minutes: 61 s is 1 minute, so 480 - 1 = 479 minutes, shown as
    // 07:59. A limit of 330 s shows only its 5 whole minutes.
    for (const THeaderCase& c : cases)
        EXPECT_EQ(HeaderTimeValue(c.Mode, c.OnList, c.Limit, c.Now, Colon), c.Expected)
            << "mode " << int(c.Mode) << ", " << c.OnList << " s on a limit of " << c.Limit;
}

TEST(HeaderTime, ValuesUseTheUsersTimeSeparator)
{
    // 3720 s is 62 minutes, so 01.02, and 14:07 is 02.07 PM on the 12-hour clock.
    EXPECT_EQ(HeaderTimeValue(TTimeDisplayMode::TimeOnList, 3720, 28800, Monday, Dot), "01.02");
    EXPECT_EQ(HeaderTimeValue(TTimeDisplayMode::TimeNow, 0, 0, Monday + EncodeTime(14, 7, 0), Dot), "02.07 PM");
    EXPECT_EQ(LimitStatusText(3720, 28800, Dot), "01.02 of 08.00 today");
}

TEST(HeaderTime, TheTipTellsTheTimeAgainstTheLimitAndWhenItIsReached)
{
    const struct {
        std::int32_t OnList;
        std::int32_t Limit;
        const char* Expected;
    } cases[] = {
        {0, 7200, "Keldrami \u2014 00:00 of 02:00 today"},
        {84 * 60 + 59, 7200, "Keldrami \u2014 01:24 of 02:00 today"},
        {7199, 7200, "Keldrami \u2014 01:59 of 02:00 today"},
        {7200, 7200, "Keldrami \u2014 Limit reached \u2014 02:00 of 02:00"},
        {7500, 7200, "Keldrami \u2014 Limit reached \u2014 02:05 of 02:00"},
        // A limit of minutes and seconds shows its whole minutes; it is reached by the second.
        {330, 330, "Keldrami \u2014 Limit reached \u2014 00:05 of 00:05"},
    };
    // Below the limit the tip reads "of ... today". From the limit on it reads "Limit reached",
    // and the total keeps counting past it, so 7500 s shows 02:05.
    for (const auto& c : cases)
        EXPECT_EQ(TrayTipText(c.OnList, c.Limit, Colon), c.Expected) << c.OnList << " s of " << c.Limit;
}

TEST(HeaderTime, ModesCycleWithTheirCaptions)
{
    TTimeDisplayMode mode = TTimeDisplayMode::TimeOnList;
    // The fourth row repeats the first to show the cycle wraps after three steps.
    const THeaderCaptions expected[] = {
        {"Time on List:", "Show Time to Limit"},
        {"Time to Limit:", "Show Time Now"},
        {"Time Now:", "Show Time on List"},
        {"Time on List:", "Show Time to Limit"},
    };
    for (const THeaderCaptions& captions : expected) {
        EXPECT_EQ(HeaderCaptions(mode).Title, captions.Title);
        EXPECT_EQ(HeaderCaptions(mode).Link, captions.Link);
        mode = NextTimeDisplayMode(mode);
    }
}

TEST(HeaderTime, PanelFitsTitleAndValue)
{
    // Width is the second and third arguments plus 34, so 140; the value starts at the first two
    // arguments plus 6, so 84.
    const THeaderLayout layout = HeaderLayout(8, 70, 36);
    EXPECT_EQ(layout.PanelWidth, 70 + 36 + 34);
    EXPECT_EQ(layout.ValueLeft, 8 + 70 + 6);
}

TEST(ClockTexts, HoursAndMinutesOfTheTimeOfDay)
{
    // Minutes are cut off, not rounded, even at 59.999 seconds.
    EXPECT_EQ(FormatHoursMinutes(Monday + EncodeTime(7, 9, 59, 999), Colon), "07:09");
    EXPECT_EQ(FormatHoursMinutes(28800 / SecondsPerDay, Colon), "08:00");
    // The day part does not show.
    EXPECT_EQ(FormatHoursMinutes(1 + EncodeTime(1, 0, 0), Colon), "01:00");
}

TEST(ClockTexts, DurationsGoOnPastADay)
{
    const struct {
        std::int32_t Seconds;
        const char* Expected;
    } cases[] = {{0, "00:00"}, {59, "00:00"}, {3599, "00:59"}, {86399, "23:59"}, {86400, "24:00"},
                 {94 * 3600 + 5 * 60, "94:05"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDurationHoursMinutes(c.Seconds, Colon), c.Expected) << c.Seconds;
}
