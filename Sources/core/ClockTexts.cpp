#include "core/ClockTexts.h"

namespace {

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string FormatHoursMinutes(TDateTime value, const TFormatSettings& formats)
{
    const TDateParts p = DecodeDateTime(value);
    return TwoDigits(p.hour) + formats.TimeSeparator + TwoDigits(p.minute);
}

std::string FormatClockTime(TDateTime value, const TFormatSettings& formats)
{
    const TDateParts p = DecodeDateTime(value);
    const int hour = p.hour % 12 == 0 ? 12 : p.hour % 12;
    return TwoDigits(hour) + formats.TimeSeparator + TwoDigits(p.minute) + (p.hour < 12 ? " AM" : " PM");
}

std::string FormatDurationHoursMinutes(std::int32_t seconds, const TFormatSettings& formats)
{
    const std::int32_t minutes = seconds > 0 ? seconds / 60 : 0;
    return TwoDigits(minutes / 60) + formats.TimeSeparator + TwoDigits(minutes % 60);
}
