/*
 * Tells apart a second hot-key press within half a second from a lone one.
 */
#include "main/HotKeyPairing.h"

#include <cmath>

bool THotKeyPairing::Press(TDateTime now)
{
    if (std::fabs(now - FLastPress) <= HotKeyPairSpan) {
        FLastPress = 0;
        return true;
    }
    FLastPress = now;
    return false;
}
