/*
 * Checks the scan's progress arithmetic and its stop control. CreepStep moves the gauge on timer
 * ticks before a walk reports, WalkPosition maps walked entries onto the rest of the gauge, and
 * TScanStop is the check a scan makes between steps. The check processes pending messages first,
 * so a Stop click or the program's end that arrives meanwhile takes effect at once.
 */
#include "settings/ScanControl.h"

#include <gtest/gtest.h>

#include "support/FakeMessagePump.h"

TEST(ScanProgress, TheTimerCreepsUpToFifteenAndThenStops)
{
    int position = 0;
    int ticks = 0;
    // Feeds each step's position back in, as the timer would; the assertion bounds the loop in
    // case KeepRunning never turns false.
    for (TCreepStep step = CreepStep(position); step.KeepRunning; step = CreepStep(position)) {
        position = step.Position;
        ++ticks;
        ASSERT_LE(ticks, 100);
    }
    // From 0 it takes 15 ticks to reach 15, where KeepRunning turns false.
    EXPECT_EQ(position, 15);
    EXPECT_EQ(ticks, 15);
    // A walk that has moved the gauge further stops the timer at its next tick, gauge untouched.
    EXPECT_EQ(CreepStep(40).Position, 40);
    EXPECT_FALSE(CreepStep(40).KeepRunning);
    EXPECT_TRUE(CreepStep(14).KeepRunning);
}

TEST(ScanProgress, WalkPositionIsFifteenPlusTheTruncatedShareOfEightyFive)
{
    // Position is 15 plus 85 * visited / total truncated, capped at 100, and 0 with no total: 1/2
    // gives 15 + 42 = 57, 2/3 gives 15 + 56 = 71, 1/86 gives 15 + 0 = 15, 19999/20000 gives 99,
    // and 5/3 caps at 100.
    const struct {
        long long visited, total;
        int position;
    } cases[] = {
        {1, 0, 0},    {0, 0, 0},      {1, 1, 100},    {1, 2, 57},      {1, 3, 43},
        {2, 3, 71},   {3, 3, 100},    {1, 85, 16},    {1, 86, 15},     {999, 1000, 99},
        {5, 3, 100},  {1, 20000, 15}, {19999, 20000, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalkPosition(c.visited, c.total), c.position) << c.visited << "/" << c.total;
}

TEST(ScanStop, ACheckProcessesMessagesAndFailsOnceStopIsAsked)
{
    TFakeMessagePump pump;
    TScanStop stop(pump);
    // With no stop asked, a check processes the messages once and returns.
    EXPECT_NO_THROW(stop.Check());
    EXPECT_EQ(pump.Processed, 1);

    // The click on "Stop" arrives among the messages that the check itself processes.
    pump.OnMessages = [&] { stop.Request(); };
    EXPECT_THROW(stop.Check(), EScanStopped);
    EXPECT_EQ(pump.Processed, 2);

    pump.OnMessages = nullptr;
    // Clear drops the request, so later checks pass again.
    stop.Clear();
    EXPECT_NO_THROW(stop.Check());
}

TEST(ScanStop, TheProgramsEndStopsTheScanToo)
{
    TFakeMessagePump pump;
    pump.QuitPending = true;
    TScanStop stop(pump);
    EXPECT_THROW(stop.Check(), EScanStopped);
    // A quit stops the scan but is not recorded as a stop request.
    EXPECT_FALSE(stop.Requested());
}
