#pragma once
// The three parts of the user's day that the reminder texts belong to.
#include <cstdint>

#include "core/DateTime.h"

// The values are the reminder types and the rows of the main window's period list.
enum class TDayPeriod : std::uint8_t { Morning = 0, Afternoon = 1, Evening = 2 };

// Morning from 04:00 up to 12:00, afternoon from 12:00 up to 18:00, evening the rest: the evening
// runs on past midnight until the next morning begins.
TDayPeriod DayPeriod(TDateTime timeOfDay);
// The period of the program clock's time of day.
TDayPeriod CurrentDayPeriod();
