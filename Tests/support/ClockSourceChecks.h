#pragma once
// What every real clock source must do for the program clock: drive it on real time, never
// backwards, and stay with the system's local time, so resynchronisation takes over what little
// drift there is. Header-only.
#include <gtest/gtest.h>

#include "core/ClockSource.h"
#include "core/ProgramClock.h"

inline void ExpectDrivesTheProgramClock(IClockSource& source)
{
    EXPECT_GT(source.Frequency(), 0);
    StopProgramClock();
    SetProgramClockSource(&source);
    StartProgramClock();
    EXPECT_GE(ProgramClockCallOverhead(), 0);
    TDateTime previous = ProgramNow();
    int backwards = 0;
    for (int call = 0; call < 1000; ++call) {
        const TDateTime now = ProgramNow();
        backwards += now < previous ? 1 : 0;
        previous = now;
    }
    EXPECT_EQ(backwards, 0);
    EXPECT_TRUE(ResynchronizeProgramClock());
    StopProgramClock();
    SetProgramClockSource(nullptr);
}
