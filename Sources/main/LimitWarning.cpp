/*
 * Decides once per day, keyed by the day value, whether the warning is due, and words it.
 */
#include "main/LimitWarning.h"

std::optional<std::string> TLimitWarning::Check(TDateTime day, std::int32_t secondsOnList,
                                                std::int32_t limitSeconds, bool inFocusMode)
{
    // Worked out in 64 bits so the difference cannot overflow for any pair of 32-bit inputs.
    const std::int64_t secondsLeft = static_cast<std::int64_t>(limitSeconds) - secondsOnList;
    if (day == FWarnedDay || inFocusMode || limitSeconds < LimitWarningMinimumLimitSeconds ||
        secondsLeft <= 0 || secondsLeft > LimitWarningSeconds)
        return std::nullopt;
    FWarnedDay = day;
    return LimitWarningText(static_cast<std::int32_t>(secondsLeft));
}

std::string LimitWarningText(std::int32_t secondsLeft)
{
    // Rounds up: 61 seconds left give 2 minutes, and 1 second gives 1.
    const std::int32_t minutes = (secondsLeft + 59) / 60;
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " left on your list today.";
}
