/*
 * Tests TStopwatch and the program clock against fake tick sources running at ten million ticks a
 * second. The clock starts from the system local time and then follows the tick counter, losing a
 * calibrated overhead per read. It takes over a system clock drift only below five minutes, and
 * from it come the program date, the time of day and a 4:00 reset base. TFakeProgramClock installs
 * a fake source and starts the clock. Tests stop, restart or swap the source to check the
 * calibration rules.
 */
#include "core/ProgramClock.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "support/FakeClockSource.h"

namespace {

const TDateTime Day = EncodeDate(2026, 3, 14);

double SecondsBetween(TDateTime from, TDateTime to)
{
    // TDateTime counts days, so a difference times SecondsPerDay gives seconds.
    return (to - from) * SecondsPerDay;
}

// A date-time in this century resolves about a microsecond; a few roundings stay well inside this.
constexpr double Tolerance = 1e-5;

}  // namespace

TEST(Stopwatch, OnlyTheOutermostPairMeasures)
{
    TFakeClockSource source(Day);
    TStopwatch watch;
    watch.Start(source);
    source.AdvanceTicks(100);
    watch.Start(source);
    source.AdvanceTicks(50);
    watch.Stop(source, 0);
    EXPECT_EQ(watch.Total(), 0);
    EXPECT_EQ(watch.StartCount(), 1);
    source.AdvanceTicks(25);
    watch.Stop(source, 0);
    EXPECT_EQ(watch.Total(), 175);
    EXPECT_EQ(watch.StartCount(), 0);
}

TEST(Stopwatch, SubtractsTheOverheadAndIgnoresShorterIntervals)
{
    TFakeClockSource source(Day);
    TStopwatch watch;
    watch.Start(source);
    source.AdvanceTicks(40);
    // The overhead comes off each interval: 40 − 15 adds 25.
    watch.Stop(source, 15);
    EXPECT_EQ(watch.Total(), 25);
    // Shorter than the overhead: a negative interval would make the clock run backwards.
    watch.Start(source);
    source.AdvanceTicks(4);
    // Four ticks is under the overhead and an interval of exactly 15 nets zero, so neither changes
    // the total.
    watch.Stop(source, 15);
    EXPECT_EQ(watch.Total(), 25);
    watch.Start(source);
    source.AdvanceTicks(15);
    watch.Stop(source, 15);
    EXPECT_EQ(watch.Total(), 25);
}

TEST(Stopwatch, StopWithoutStartIsAProgrammingError)
{
    TFakeClockSource source(Day);
    TStopwatch watch;
    EXPECT_THROW(watch.Stop(source, 0), EAssertionFailed);
}

TEST(ProgramClock, CalibrationTakesTheSmallestOfTenPairsWithPausesBetween)
{
    // Each empty pair measures the cost of its start read; the stop read's cost falls outside it.
    TFakeProgramClock clock(Day, 3, {12, 1, 9, 1, 15, 1, 4, 1, 20, 1, 7, 1, 11, 1, 5, 1, 30, 1, 6, 1});
    EXPECT_EQ(ProgramClockCallOverhead(), 4);
    EXPECT_EQ(clock.Source.Sleeps, std::vector<int>(9, 10));
}

TEST(ProgramClock, CalibratesOncePerSource)
{
    TFakeProgramClock clock(Day, 6);
    ASSERT_EQ(ProgramClockCallOverhead(), 6);
    StopProgramClock();
    // With reads now costing 2, an unchanged overhead of 6 and still nine sleeps show the same
    // source is not calibrated again.
    clock.Source.ReadCost = 2;
    StartProgramClock();
    EXPECT_EQ(ProgramClockCallOverhead(), 6);
    EXPECT_EQ(clock.Source.Sleeps.size(), 9u);

    StopProgramClock();
    TFakeClockSource other(Day);
    other.ReadCost = 2;
    SetProgramClockSource(&other);
    StartProgramClock();
    // A different source is calibrated afresh and gives its own read cost of 2.
    EXPECT_EQ(ProgramClockCallOverhead(), 2);
    StopProgramClock();
    // Puts back the source the fixture object installed.
    SetProgramClockSource(&clock.Source);
}

TEST(ProgramClock, StartsAtTheSystemLocalTimeAndFollowsTheCounter)
{
    const TDateTime start = Day + EncodeTime(9, 30, 15, 250);
    TFakeProgramClock clock(start);
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 0.0, Tolerance);
    clock.Source.AdvanceSeconds(3600);
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 3600.0, Tolerance);
    clock.Source.AdvanceTicks(250'000);
    // Another 250000 ticks add 0.025 s, which is how the ten-million-per-second rate shows.
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 3600.025, Tolerance);
}

TEST(ProgramClock, EachCallLosesTheMeasuredOverhead)
{
    const TDateTime start = Day + EncodeTime(12, 0, 0);
    TFakeProgramClock clock(start, 7);
    ASSERT_EQ(ProgramClockCallOverhead(), 7);
    // Calls that cost what was measured leave the clock where it is, however many there are.
    for (int call = 0; call < 1000; ++call)
        ProgramNow();
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 0.0, Tolerance);

    // Calls that cost 10 ticks gain the 3 beyond the measured 7. The first interval began with a
    // read that still cost 7; the 1001 after it began with 10-tick reads.
    clock.Source.ReadCost = 10;
    for (int call = 0; call < 1001; ++call)
        ProgramNow();
    // The 3 extra ticks over 1001 reads come to 3003 ticks, 0.0003003 s.
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 1001 * 3 / 1e7, Tolerance);
}

TEST(ProgramClock, CannotBeReadBeforeItStarts)
{
    // Stopped explicitly, since no fixture object starts it here.
    StopProgramClock();
    EXPECT_FALSE(ProgramClockRunning());
    EXPECT_THROW(ProgramNow(), EAssertionFailed);
}

TEST(ProgramClock, SourceCannotBeReplacedWhileRunning)
{
    TFakeProgramClock clock(Day);
    TFakeClockSource other(Day);
    // The swap is refused, and the clock keeps reading from its first source.
    EXPECT_THROW(SetProgramClockSource(&other), EAssertionFailed);
    EXPECT_NEAR(SecondsBetween(Day, ProgramNow()), 0.0, Tolerance);
}

TEST(ProgramClock, SystemClockSetBackAnHourIsNotTakenOver)
{
    const TDateTime start = Day + EncodeTime(20, 0, 0);
    TFakeProgramClock clock(start);
    clock.Source.AdvanceSeconds(600);
    clock.Source.ShiftSystemClock(-3600);
    // A one-hour shift is past the limit, so the clock keeps counter time: 600 s, then 2400 s
    // after 1800 more.
    EXPECT_FALSE(ResynchronizeProgramClock());
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 600.0, Tolerance);
    clock.Source.AdvanceSeconds(1800);
    EXPECT_FALSE(ResynchronizeProgramClock());
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 2400.0, Tolerance);
}

TEST(ProgramClock, DriftsBelowFiveMinutesAreTakenOver)
{
    for (const double drift : {299.0, -299.0, 299.999, 2.5}) {
        const TDateTime start = Day + EncodeTime(8, 0, 0);
        TFakeProgramClock clock(start);
        clock.Source.AdvanceSeconds(1800);
        clock.Source.ShiftSystemClock(drift);
        // Even 299.999 s, just under the limit, is taken over, after which the program time equals
        // the system local time.
        EXPECT_TRUE(ResynchronizeProgramClock()) << drift;
        EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 1800.0 + drift, Tolerance) << drift;
        EXPECT_NEAR(SecondsBetween(clock.Source.LocalNow(), ProgramNow()), 0.0, Tolerance) << drift;
    }
}

TEST(ProgramClock, DriftsOfFiveMinutesOrMoreAreIgnored)
{
    for (const double drift : {300.0, -300.0, 300.001, 86400.0}) {
        const TDateTime start = Day + EncodeTime(8, 0, 0);
        TFakeProgramClock clock(start);
        clock.Source.AdvanceSeconds(1800);
        clock.Source.ShiftSystemClock(drift);
        // Exactly 300 s already counts as too large.
        EXPECT_FALSE(ResynchronizeProgramClock()) << drift;
        EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 1800.0, Tolerance) << drift;
    }
}

TEST(ProgramClock, ResetBaseIsFourOClockOfTheSameDay)
{
    for (const TDateTime time :
         {EncodeTime(3, 59, 0), EncodeTime(4, 1, 0), EncodeTime(0, 0, 0), EncodeTime(23, 59, 59)}) {
        TFakeProgramClock clock(Day + time);
        // Even 3:59 and midnight keep the calendar day; only the reset base sits at 4:00.
        EXPECT_EQ(ProgramDate(), Day);
        EXPECT_NEAR(SecondsBetween(Day + EncodeTime(4, 0, 0), ProgramResetBase()), 0.0, Tolerance);
        EXPECT_NEAR(SecondsBetween(time, ProgramTime()), 0.0, Tolerance);
    }
}

TEST(ProgramClock, DayAdvancesWithTheCounterAcrossMidnight)
{
    TFakeProgramClock clock(Day + EncodeTime(23, 59, 0));
    // From 23:59, 120 s reach 00:01 the next day, and the reset base moves with it.
    clock.Source.AdvanceSeconds(120);
    EXPECT_EQ(ProgramDate(), Day + 1);
    EXPECT_NEAR(SecondsBetween(Day + 1 + EncodeTime(4, 0, 0), ProgramResetBase()), 0.0, Tolerance);
}

TEST(ProgramClock, AdjustMovesTheBase)
{
    const TDateTime start = Day + EncodeTime(10, 0, 0);
    TFakeProgramClock clock(start);
    AdjustProgramClock(1.5);
    EXPECT_NEAR(SecondsBetween(start + 1.5, ProgramNow()), 0.0, Tolerance);
    clock.Source.AdvanceSeconds(60);
    AdjustProgramClock(-OneHour);
    // After +1.5 days and 60 s, a one-hour step back gives 60 − 3600 s from the adjusted start.
    EXPECT_NEAR(SecondsBetween(start + 1.5, ProgramNow()), 60.0 - 3600.0, Tolerance);
}

TEST(ProgramClock, StartingAgainBeginsFromTheSystemLocalTime)
{
    const TDateTime start = Day + EncodeTime(10, 0, 0);
    TFakeProgramClock clock(start);
    AdjustProgramClock(-0.25);
    clock.Source.AdvanceSeconds(30);
    StopProgramClock();
    StartProgramClock();
    // The restart drops the −0.25 day adjustment, leaving only the 30 s the counter ran.
    EXPECT_NEAR(SecondsBetween(start, ProgramNow()), 30.0, Tolerance);
}
