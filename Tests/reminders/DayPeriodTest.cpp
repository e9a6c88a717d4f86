/*
 * Tests how DayPeriod splits a day into morning from 04:00, afternoon from 12:00, and evening from
 * 18:00 running past midnight until 04:00. The tests expect only the time of day to count, given
 * as a clock time on a date or as a bare fraction. CurrentDayPeriod is checked against a fake
 * program clock that a test can advance.
 */
#include "reminders/DayPeriod.h"

#include <gtest/gtest.h>

#include "support/FakeClockSource.h"

namespace {

const TDateTime Day = EncodeDate(2026, 5, 4);

TDayPeriod At(int hour, int minute, int second = 0, int millisecond = 0)
{
    // The date is added so that only the time of day can decide the period.
    return DayPeriod(Day + EncodeTime(hour, minute, second, millisecond));
}

TEST(DayPeriod, EachPeriodBeginsOnItsHourAndEndsJustBeforeTheNext)
{
    // A millisecond before 04:00 is still evening.
    EXPECT_EQ(At(3, 59, 59, 999), TDayPeriod::Evening);
    EXPECT_EQ(At(4, 0), TDayPeriod::Morning);
    EXPECT_EQ(At(11, 59, 59, 999), TDayPeriod::Morning);
    EXPECT_EQ(At(12, 0), TDayPeriod::Afternoon);
    EXPECT_EQ(At(17, 59, 59, 999), TDayPeriod::Afternoon);
    EXPECT_EQ(At(18, 0), TDayPeriod::Evening);
}

TEST(DayPeriod, TheEveningRunsOnPastMidnightUntil4)
{
    EXPECT_EQ(At(23, 59, 59), TDayPeriod::Evening);
    EXPECT_EQ(At(0, 0), TDayPeriod::Evening);
    EXPECT_EQ(At(2, 0), TDayPeriod::Evening);
}

TEST(DayPeriod, FractionsOfADayGiveTheSamePeriodsAsClockTimes)
{
    // 04:00 is a sixth of a day, 12:00 a half and 18:00 three quarters.
    EXPECT_EQ(DayPeriod(1.0 / 6), TDayPeriod::Morning);
    EXPECT_EQ(DayPeriod(0.5), TDayPeriod::Afternoon);
    EXPECT_EQ(DayPeriod(0.75), TDayPeriod::Evening);
    // Adding the whole date changes nothing; only the fraction counts.
    EXPECT_EQ(DayPeriod(Day + 0.5), TDayPeriod::Afternoon);
}

TEST(DayPeriod, CurrentPeriodFollowsTheProgramClock)
{
    // One second before noon; two seconds later it is afternoon.
    TFakeProgramClock clock(Day + EncodeTime(11, 59, 59));
    EXPECT_EQ(CurrentDayPeriod(), TDayPeriod::Morning);
    clock.Source.AdvanceSeconds(2);
    EXPECT_EQ(CurrentDayPeriod(), TDayPeriod::Afternoon);
}

}  // namespace
