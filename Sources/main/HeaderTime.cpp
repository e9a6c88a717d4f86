/*
 * Turns the seconds on the list, the limit and the clock into the header's value, its hint and the
 * tray tip. Time on the list is first cut to whole minutes and made a fraction of a day, the form
 * the hours-and-minutes formatter takes. The limit status reuses HeaderTimeValue in the on-list
 * mode, so the hint and the header show the same minutes.
 */
#include "main/HeaderTime.h"

#include <algorithm>

#include "core/ClockTexts.h"

namespace {

// Room for the panel's margins and the gap between title and value.
constexpr int PanelMargins = 34;
constexpr int ValueGap = 6;

}  // namespace

TTimeDisplayMode NextTimeDisplayMode(TTimeDisplayMode mode)
{
    switch (mode) {
    case TTimeDisplayMode::TimeOnList:
        return TTimeDisplayMode::TimeToLimit;
    case TTimeDisplayMode::TimeToLimit:
        return TTimeDisplayMode::TimeNow;
    case TTimeDisplayMode::TimeNow:
        break;
    }
    return TTimeDisplayMode::TimeOnList;
}

THeaderCaptions HeaderCaptions(TTimeDisplayMode mode)
{
    switch (mode) {
    case TTimeDisplayMode::TimeOnList:
        break;
    case TTimeDisplayMode::TimeToLimit:
        return {std::string("Time to Limit") + ":", "Show Time Now"};
    case TTimeDisplayMode::TimeNow:
        return {std::string("Time Now") + ":", "Show Time on List"};
    }
    return {std::string("Time on List") + ":", "Show Time to Limit"};
}

std::string HeaderTimeValue(TTimeDisplayMode mode, std::int32_t secondsOnList, std::int32_t limitSeconds, TDateTime now,
                            const TFormatSettings& formats)
{
    // Whole minutes: 59 seconds on the list are still 00:00.
    const TDateTime onList = (secondsOnList / 60) / 1440.0;
    switch (mode) {
    case TTimeDisplayMode::TimeOnList:
        break;
    case TTimeDisplayMode::TimeToLimit:
        // Example: a 7200 s limit is 1/12 day, and 5000 s on the list are 83 whole minutes,
        // leaving 37 minutes shown as 00:37. The limit itself is not cut to whole minutes.
        return FormatHoursMinutes(std::max(0.0, limitSeconds / SecondsPerDay - onList), formats);
    case TTimeDisplayMode::TimeNow:
        return FormatClockTime(now, formats);
    }
    return FormatHoursMinutes(onList, formats);
}

std::string LimitStatusText(std::int32_t secondsOnList, std::int32_t limitSeconds, const TFormatSettings& formats)
{
    // now is passed as 0 because the on-list mode never reads it.
    const std::string against = HeaderTimeValue(TTimeDisplayMode::TimeOnList, secondsOnList, limitSeconds, 0, formats) +
                                " of " + FormatDurationHoursMinutes(limitSeconds, formats);
    // The same test as the scan's limit check.
    if (secondsOnList >= limitSeconds)
        return "Limit reached \u2014 " + against;
    return against + " today";
}

std::string TrayTipText(std::int32_t secondsOnList, std::int32_t limitSeconds, const TFormatSettings& formats)
{
    return "Keldrami \u2014 " + LimitStatusText(secondsOnList, limitSeconds, formats);
}

THeaderLayout HeaderLayout(int titleLeft, int titleWidth, int valueWidth)
{
    // Example: titleLeft 10, titleWidth 80 and valueWidth 40 give a panel 154 wide and a value
    // starting at 96.
    return {titleWidth + valueWidth + PanelMargins, titleLeft + titleWidth + ValueGap};
}
