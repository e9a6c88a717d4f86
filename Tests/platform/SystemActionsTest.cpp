/*
 * Tests ShutdownRequestFor, which maps an index and a timeout to a shutdown request. Index 1 shuts
 * down and index 0 restarts, and both set Force and ForceIfHung. Any other index or a negative
 * timeout throws EAssertionFailed.
 */
#include "platform/SystemActions.h"

#include <gtest/gtest.h>

#include "core/Errors.h"

TEST(SystemActions, IndexOneShutsDown)
{
    const TShutdownRequest request = ShutdownRequestFor(1, 60);
    EXPECT_FALSE(request.Restart);
    EXPECT_EQ(request.TimeoutSeconds, 60);
    EXPECT_TRUE(request.Force);
    EXPECT_TRUE(request.ForceIfHung);
    // Index 1 leaves the reason at zero.
    EXPECT_EQ(request.Reason, 0u);
}

TEST(SystemActions, IndexZeroRestarts)
{
    const TShutdownRequest request = ShutdownRequestFor(0, 0);
    EXPECT_TRUE(request.Restart);
    EXPECT_EQ(request.TimeoutSeconds, 0);
    EXPECT_TRUE(request.Force);
    EXPECT_TRUE(request.ForceIfHung);
}

TEST(SystemActions, OtherIndexesAndNegativeTimeOutsAreProgrammingErrors)
{
    for (const int index : {-1, 2, 3})
        EXPECT_THROW(ShutdownRequestFor(index, 60), EAssertionFailed) << index;
    EXPECT_THROW(ShutdownRequestFor(1, -1), EAssertionFailed);
}
