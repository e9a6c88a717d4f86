#pragma once
// The warning shortly before the day's time on the list reaches the limit: once a day, so the user
// can finish what they are doing. It changes nothing else; the reminder still comes at the limit.
#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"

// How long before the limit the warning comes.
inline constexpr std::int32_t LimitWarningSeconds = 5 * 60;
// Below this limit a warning five minutes ahead would come about as soon as the counting starts.
inline constexpr std::int32_t LimitWarningMinimumLimitSeconds = 10 * 60;

class TLimitWarning {
public:
    // Called at every scan tick. day names the program's current day (its 04:00 start, or the next
    // 04:00 reset that the settings store keeps); a new one lets the warning come again. Gives the text to show when the warning is due now:
    // within the last five minutes before the limit, not yet shown this day, outside focus mode
    // and with a limit of at least ten minutes.
    std::optional<std::string> Check(TDateTime day, std::int32_t secondsOnList, std::int32_t limitSeconds,
                                     bool inFocusMode);

private:
    TDateTime FWarnedDay = 0;
};

// "3 minutes left on your list today." with the minutes rounded up, so it never says 0.
std::string LimitWarningText(std::int32_t secondsLeft);
