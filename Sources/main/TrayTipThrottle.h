#pragma once
// The icon's tip follows the day's time on the list, which changes every scan tick; the shell is
// asked to change it at most once a minute.
#include <optional>
#include <string>

#include "core/DateTime.h"

class TTrayTipThrottle {
public:
    // True when the tip should become the text now: it differs from the tip last let through and
    // a minute has passed since then (or the clock was set back before it). Remembers the text.
    bool Accept(const std::string& text, TDateTime now);

private:
    std::string FShown;
    std::optional<TDateTime> FShownAt;
};
