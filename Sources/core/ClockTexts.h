#pragma once
// Times of day and spans as the windows write them, with the user's time separator.
#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/FormatSettings.h"

// "hh:nn" of the time of day in a date-time; the day part does not show.
std::string FormatHoursMinutes(TDateTime value, const TFormatSettings& formats = UserFormatSettings());
// "hh:nn AM" or "hh:nn PM" on the 12-hour clock: the hour after midnight and the hour after noon
// are 12.
std::string FormatClockTime(TDateTime value, const TFormatSettings& formats = UserFormatSettings());
// "hh:nn" of a number of seconds, whole minutes, with the hours going on past 24 ("26:05"), so a
// total of several days reads as what it is.
std::string FormatDurationHoursMinutes(std::int32_t seconds, const TFormatSettings& formats = UserFormatSettings());
