#pragma once
// The check of a daily time limit typed as "hh:nn": what the user is told when it is not usable.
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/FormatSettings.h"

// The caption of the program's notices to the user.
inline constexpr char PleaseNoteCaption[] = "Please Note";

// A time of day written as hours and minutes, optionally seconds, joined by the user's time
// separator; blanks may stand around each number. Nothing when the text is not such a time.
std::optional<TDateTime> ParseTimeOfDay(const std::string& text, const TFormatSettings& formats);

// The message for a time-limit entry, or nothing when it passes: "'<text>' is not a valid time",
// "Limit can't be empty" for zero, "Limit can't be greater than 23:59" beyond 23:59.
std::optional<std::string> TimeLimitEntryProblem(const std::string& text,
                                                 const TFormatSettings& formats = UserFormatSettings());
