#include "main/TrayTipThrottle.h"

namespace {

constexpr double OneMinute = 60.0 / SecondsPerDay;

}  // namespace

bool TTrayTipThrottle::Accept(const std::string& text, TDateTime now)
{
    if (FShownAt && text == FShown)
        return false;
    if (FShownAt && now >= *FShownAt && now - *FShownAt < OneMinute)
        return false;
    FShown = text;
    FShownAt = now;
    return true;
}
