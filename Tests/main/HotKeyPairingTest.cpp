/*
 * Tests THotKeyPairing, whose Press returns true when it comes at most half a second after an
 * unpaired earlier press. A pair is used up once it toggles. The construction time counts as the
 * first press.
 */
#include "main/HotKeyPairing.h"

#include <gtest/gtest.h>

namespace {

const TDateTime Start = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);

TDateTime SecondsLater(TDateTime at, double seconds)
{
    return at + seconds / SecondsPerDay;
}

TEST(HotKeyPairing, TwoPressesWithinHalfASecondToggle)
{
    struct TCase {
        double Gap;
        bool Toggles;
    };
    // 0.5 s still pairs and 0.6 s does not. The first press is 10 s after construction, too late
    // to pair with it.
    for (const TCase c : {TCase{0.4, true}, TCase{0.5, true}, TCase{0.6, false}, TCase{3, false}}) {
        SCOPED_TRACE(c.Gap);
        THotKeyPairing pairing(Start);
        const TDateTime first = SecondsLater(Start, 10);
        EXPECT_FALSE(pairing.Press(first));
        EXPECT_EQ(pairing.Press(SecondsLater(first, c.Gap)), c.Toggles);
    }
}

TEST(HotKeyPairing, APairIsUsedUpSoAThirdQuickPressWaitsForItsOwnPartner)
{
    THotKeyPairing pairing(Start);
    TDateTime at = SecondsLater(Start, 10);
    EXPECT_FALSE(pairing.Press(at));
    EXPECT_TRUE(pairing.Press(at = SecondsLater(at, 0.2)));
    EXPECT_FALSE(pairing.Press(at = SecondsLater(at, 0.2)));
    EXPECT_TRUE(pairing.Press(SecondsLater(at, 0.2)));
}

TEST(HotKeyPairing, PressesTooFarApartEachStartANewWait)
{
    THotKeyPairing pairing(Start);
    TDateTime at = SecondsLater(Start, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pairing.Press(at = SecondsLater(at, 0.6)));
    EXPECT_TRUE(pairing.Press(SecondsLater(at, 0.3)));
}

TEST(HotKeyPairing, TheWindowsConstructionCountsAsAPress)
{
    THotKeyPairing pairing(Start);
    EXPECT_TRUE(pairing.Press(SecondsLater(Start, 0.3)));
}

}  // namespace
