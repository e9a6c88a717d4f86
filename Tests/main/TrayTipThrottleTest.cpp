/*
 * Checks TTrayTipThrottle::Accept. It passes a text that differs from the last accepted one once a
 * minute has gone by since that acceptance, or as soon as the clock reads earlier than it; a
 * repeat of the same text is always refused.
 */
#include "main/TrayTipThrottle.h"

#include <gtest/gtest.h>

namespace {

const TDateTime Noon = EncodeDate(2026, 5, 4) + 12 * OneHour;
// One second as a fraction of a TDateTime day.
constexpr double Second = 1.0 / SecondsPerDay;

}  // namespace

TEST(TrayTipThrottle, FirstTextGoesThroughAtOnce)
{
    TTrayTipThrottle throttle;
    EXPECT_TRUE(throttle.Accept("Keldrami \xE2\x80\x94 00:00 on the list today", Noon));
}

TEST(TrayTipThrottle, ChangesWaitForAMinuteSinceTheLastOne)
{
    TTrayTipThrottle throttle;
    ASSERT_TRUE(throttle.Accept("00:01", Noon));
    EXPECT_FALSE(throttle.Accept("00:02", Noon + 1 * Second));
    EXPECT_FALSE(throttle.Accept("00:02", Noon + 59 * Second));
    EXPECT_TRUE(throttle.Accept("00:02", Noon + 60 * Second));
    // The minute counts from the change that went through, not from the refused ones.
    EXPECT_FALSE(throttle.Accept("00:03", Noon + 119 * Second));
    EXPECT_TRUE(throttle.Accept("00:03", Noon + 120 * Second));
}

TEST(TrayTipThrottle, SameTextIsNeverSentAgain)
{
    TTrayTipThrottle throttle;
    ASSERT_TRUE(throttle.Accept("00:01", Noon));
    // Even an hour later, the unchanged text is refused.
    EXPECT_FALSE(throttle.Accept("00:01", Noon + 3600 * Second));
}

TEST(TrayTipThrottle, ClockSetBackDoesNotHoldTheTipBack)
{
    TTrayTipThrottle throttle;
    ASSERT_TRUE(throttle.Accept("00:01", Noon));
    // The earlier time becomes the new baseline, so a change one second later is refused.
    EXPECT_TRUE(throttle.Accept("00:02", Noon - 600 * Second));
    EXPECT_FALSE(throttle.Accept("00:03", Noon - 599 * Second));
}
