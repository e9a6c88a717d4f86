/*
 * Tests for TSessionPower, which reacts to session and power notification codes by changing a
 * TScanCycle's session-inactive and suspended flags and calling a minimise callback. The fixture
 * starts an idle scan cycle at a fixed time and passes its cycle to the handler. The handler's
 * callback records both cycle flags each time it runs, so a test can tell whether the minimise
 * came before or after the state change. Each test sends codes and then checks the flags, the
 * pause and the last scan time.
 */
#include "main/SessionPower.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/IdleScanCycle.h"

namespace {

// A fixed start time makes last scan times comparable between runs.
const TDateTime MondayMorning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);

class SessionPower : public ::testing::Test {
protected:
    struct TMinimize {
        bool SessionInactive;
        bool Suspended;
    };

    TIdleScanCycle idle{MondayMorning};
    // Members are built in declaration order, so idle must stay above this reference and the
    // handler below everything it uses.
    TScanCycle& cycle = *idle.Cycle;
    // The cycle's flags at each minimise, which tells whether the window went first.
    std::vector<TMinimize> minimized;
    TSessionPower handler{cycle, [this] { minimized.push_back({cycle.SessionInactive(), cycle.Suspended()}); }};
};

TEST_F(SessionPower, SessionAwayPausesAndBackResumesEachMinimisingFirst)
{
    struct TCase {
        TNotificationCode Code;
        bool InactiveBefore;
        bool InactiveAfter;
    };
    // Codes 1, 3, 5 and 8 bring the session back, and codes 2, 4, 6 and 7 put it away.
    for (const TCase c : {TCase{1, true, false}, TCase{3, true, false}, TCase{5, true, false}, TCase{8, true, false},
                          TCase{2, false, true}, TCase{4, false, true}, TCase{6, false, true}, TCase{7, false, true}}) {
        SCOPED_TRACE(c.Code);
        cycle.SetSessionInactive(c.InactiveBefore);
        minimized.clear();
        handler.SessionChanged(c.Code);
        EXPECT_EQ(cycle.SessionInactive(), c.InactiveAfter);
        ASSERT_EQ(minimized.size(), 1u);
        // The minimise sees the flag as it was before the change, so the minimise runs first.
        EXPECT_EQ(minimized[0].SessionInactive, c.InactiveBefore);
        // Nothing is suspended here, so the pause follows the session flag alone.
        EXPECT_EQ(cycle.IsPaused(), c.InactiveAfter);
    }
}

TEST_F(SessionPower, OtherSessionCodesDoNothing)
{
    for (const TNotificationCode code : {0u, 9u, 10u, 255u}) {
        SCOPED_TRACE(code);
        for (const bool inactive : {false, true}) {
            cycle.SetSessionInactive(inactive);
            const TDateTime lastScan = cycle.LastScanTime();
            // Moving the clock each pass means any reset of the last scan time would show up as a
            // change.
            idle.AdvanceSeconds(30);
            handler.SessionChanged(code);
            EXPECT_EQ(cycle.SessionInactive(), inactive);
            EXPECT_EQ(cycle.LastScanTime(), lastScan);
        }
    }
    EXPECT_TRUE(minimized.empty());
}

TEST_F(SessionPower, UnlockCountsFromNowSoTheTimeAwayIsNotLogged)
{
    handler.SessionChanged(7);
    const TDateTime lockedAt = cycle.LastScanTime();
    // After 600 seconds locked, unlocking moves the last scan time up to the current time.
    idle.AdvanceSeconds(600);
    handler.SessionChanged(8);
    EXPECT_EQ(cycle.LastScanTime(), ProgramNow());
    EXPECT_GT(cycle.LastScanTime(), lockedAt);
}

TEST_F(SessionPower, LockKeepsTheLastScanTime)
{
    const TDateTime before = cycle.LastScanTime();
    idle.AdvanceSeconds(60);
    handler.SessionChanged(7);
    EXPECT_EQ(cycle.LastScanTime(), before);
}

TEST_F(SessionPower, UnlockWhileSuspendedLeavesTheLastScanTime)
{
    // Suspending first keeps the cycle paused, so an unlock neither resumes it nor resets the last
    // scan time.
    handler.PowerChanged(4);
    handler.SessionChanged(7);
    const TDateTime before = cycle.LastScanTime();
    idle.AdvanceSeconds(600);
    handler.SessionChanged(8);
    EXPECT_FALSE(cycle.SessionInactive());
    EXPECT_TRUE(cycle.IsPaused());
    EXPECT_EQ(cycle.LastScanTime(), before);
}

TEST_F(SessionPower, SuspendPausesBeforeMinimisingAndResumeMinimisesBeforeEndingThePause)
{
    struct TCase {
        TNotificationCode Code;
        bool SuspendedBefore;
        bool SuspendedAtMinimize;
        bool SuspendedAfter;
    };
    // In every case the callback sees suspended as true: a suspend sets the flag before
    // minimising, and a resume minimises before clearing it.
    for (const TCase c : {TCase{4, false, true, true}, TCase{5, false, true, true}, TCase{1, true, true, false},
                          TCase{6, true, true, false}, TCase{7, true, true, false}, TCase{8, true, true, false}}) {
        SCOPED_TRACE(c.Code);
        cycle.SetSuspended(c.SuspendedBefore);
        minimized.clear();
        const TDateTime lastScan = cycle.LastScanTime();
        idle.AdvanceSeconds(30);
        handler.PowerChanged(c.Code);
        EXPECT_EQ(cycle.Suspended(), c.SuspendedAfter);
        ASSERT_EQ(minimized.size(), 1u);
        EXPECT_EQ(minimized[0].Suspended, c.SuspendedAtMinimize);
        // Power changes never touch the last scan time.
        EXPECT_EQ(cycle.LastScanTime(), lastScan);
    }
}

TEST_F(SessionPower, OtherPowerCodesDoNothing)
{
    // Codes 2 and 3 are ignored here, although they act as session codes.
    for (const TNotificationCode code : {0u, 2u, 3u, 9u, 10u, 18u}) {
        SCOPED_TRACE(code);
        for (const bool suspended : {false, true}) {
            cycle.SetSuspended(suspended);
            handler.PowerChanged(code);
            EXPECT_EQ(cycle.Suspended(), suspended);
        }
    }
    EXPECT_TRUE(minimized.empty());
}

}  // namespace
