#pragma once
// Date-times as day counts with a fraction (1.0 = one day), day 0 = 30 December 1899,
// the form the program keeps and stores its times in.
#include <cstdint>

using TDateTime = double;

constexpr double SecondsPerDay = 86400.0;
constexpr double OneHour = 1.0 / 24.0;

struct TDateParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(const TDateParts& parts);
// Splits a date-time, rounded to the millisecond.
TDateParts DecodeDateTime(TDateTime value);
bool IsValidDate(int year, int month, int day);
