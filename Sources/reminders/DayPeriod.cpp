#include "reminders/DayPeriod.h"

#include <cmath>
#include <cstdint>

#include "core/ProgramClock.h"

TDayPeriod DayPeriod(TDateTime timeOfDay)
{
    // Judged to the millisecond, so 12:00 built from hours and from a fraction of a day agree.
    constexpr std::int64_t Hour = 3600 * 1000;
    const std::int64_t fraction = std::llround((timeOfDay - std::floor(timeOfDay)) * SecondsPerDay * 1000);
    const std::int64_t milliseconds = fraction % (24 * Hour);
    if (milliseconds >= 4 * Hour && milliseconds < 12 * Hour)
        return TDayPeriod::Morning;
    if (milliseconds >= 12 * Hour && milliseconds < 18 * Hour)
        return TDayPeriod::Afternoon;
    return TDayPeriod::Evening;
}

TDayPeriod CurrentDayPeriod()
{
    return DayPeriod(ProgramTime());
}
