/*
 * Runs the shared clock-source checks on the real steady source.
 */
#include "core/SteadyClockSource.h"

#include <gtest/gtest.h>

#include "support/ClockSourceChecks.h"

TEST(SteadyClockSource, RunsTheProgramClockOnRealTime)
{
    TSteadyClockSource source;
    ExpectDrivesTheProgramClock(source);
}
