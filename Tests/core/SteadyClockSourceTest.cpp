#include "core/SteadyClockSource.h"

#include <gtest/gtest.h>

#include "core/ProgramClock.h"

// The built-in source drives the program clock on real time: it never runs backwards and stays with
// the system's local time, so resynchronisation takes over what little drift there is.
TEST(SteadyClockSource, RunsTheProgramClockOnRealTime)
{
    TSteadyClockSource source;
    EXPECT_GT(source.Frequency(), 0);
    StopProgramClock();
    SetProgramClockSource(&source);
    StartProgramClock();
    EXPECT_GE(ProgramClockCallOverhead(), 0);
    TDateTime previous = ProgramNow();
    for (int call = 0; call < 1000; ++call) {
        const TDateTime now = ProgramNow();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_TRUE(ResynchronizeProgramClock());
    StopProgramClock();
    SetProgramClockSource(nullptr);
}
