#include "main/TrayTipThrottle.h"

#include <cmath>

namespace {

// Counted in whole milliseconds: a minute between two date-times is not always a full minute in
// the days' fractions.
bool LessThanAMinute(TDateTime earlier, TDateTime later)
{
    return std::llround((later - earlier) * SecondsPerDay * 1000.0) < 60'000;
}

}  // namespace

bool TTrayTipThrottle::Accept(const std::string& text, TDateTime now)
{
    if (FShownAt && text == FShown)
        return false;
    if (FShownAt && now >= *FShownAt && LessThanAMinute(*FShownAt, now))
        return false;
    FShown = text;
    FShownAt = now;
    return true;
}
