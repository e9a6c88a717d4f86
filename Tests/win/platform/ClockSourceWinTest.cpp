/*
 * Checks the Win32 clock source against the system. Its counter must have a positive frequency and
 * never decrease over a thousand reads. Its local time must fall between two readings of the
 * system's local time taken around it. It must also pass the shared program-clock checks.
 */
#include "platform/ClockSource_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/ProgramClock.h"
#include "support/ClockSourceChecks.h"

namespace {

// Puts a system time on the TDateTime scale that LocalNow returns, so the two readings taken
// around it can be compared with its value.
TDateTime Encode(const SYSTEMTIME& time)
{
    return EncodeDate(time.wYear, time.wMonth, time.wDay) +
           EncodeTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

}  // namespace

TEST(ClockSourceWin, CounterHasAFrequencyAndNeverRunsBackwards)
{
    TWin32ClockSource source;
    EXPECT_GT(source.Frequency(), 0);
    std::int64_t previous = source.Counter();
    for (int read = 0; read < 1000; ++read) {
        const std::int64_t now = source.Counter();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(ClockSourceWin, LocalNowIsTheSystemsLocalTime)
{
    TWin32ClockSource source;
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    const TDateTime now = source.LocalNow();
    GetLocalTime(&after);
    EXPECT_GE(now, Encode(before));
    EXPECT_LE(now, Encode(after));
}

TEST(ClockSourceWin, DrivesTheProgramClock)
{
    TWin32ClockSource source;
    ExpectDrivesTheProgramClock(source);
}
