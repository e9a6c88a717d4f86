#pragma once
// The double press of the hot key: a press that follows the previous one closely toggles the main
// window, any other press only waits for its partner.
#include "core/DateTime.h"

// Two presses at most this far apart, in days, make a pair.
inline constexpr TDateTime HotKeyPairSpan = 0.5 / SecondsPerDay;

class THotKeyPairing {
public:
    // The window's construction counts as a press, so a single press right after the start toggles.
    explicit THotKeyPairing(TDateTime constructedAt) : FLastPress(constructedAt) {}

    // True when this press completes a pair; the pair is used up, so a third press starts anew.
    bool Press(TDateTime now);

private:
    // 0 after a pair.
    TDateTime FLastPress;
};
