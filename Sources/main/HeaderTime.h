#pragma once
// The time shown in the main window's header: time on the list, time left to the limit, or the
// time now, each with its title and the link that switches to the next.
#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/FormatSettings.h"

enum class TTimeDisplayMode : std::uint8_t { TimeOnList = 0, TimeToLimit = 1, TimeNow = 2 };

// On list, then to limit, then now, then on list again.
TTimeDisplayMode NextTimeDisplayMode(TTimeDisplayMode mode);

struct THeaderCaptions {
    std::string Title;  // "Time on List:"
    std::string Link;   // "Show Time to Limit"
};
THeaderCaptions HeaderCaptions(TTimeDisplayMode mode);

// The value of the mode: the seconds on the list in whole minutes, the limit less those minutes
// (never below 00:00), or the time now on the 12-hour clock.
std::string HeaderTimeValue(TTimeDisplayMode mode, std::int32_t secondsOnList, std::int32_t limitSeconds, TDateTime now,
                            const TFormatSettings& formats = UserFormatSettings());

// The time on the list against the limit, as the header's hint shows it: "01:24 of 02:00 today",
// and from the second the limit is reached "Limit reached — 02:00 of 02:00".
std::string LimitStatusText(std::int32_t secondsOnList, std::int32_t limitSeconds,
                            const TFormatSettings& formats = UserFormatSettings());
// The notification icon's tip: "Keldrami — " and the same.
std::string TrayTipText(std::int32_t secondsOnList, std::int32_t limitSeconds,
                        const TFormatSettings& formats = UserFormatSettings());

// Where the header's parts go once the title and the value are measured, in designed pixels.
struct THeaderLayout {
    int PanelWidth = 0;
    int ValueLeft = 0;
};
THeaderLayout HeaderLayout(int titleLeft, int titleWidth, int valueWidth);
