/*
 * Decides when the user is asked to change the reminder texts, and prepares that prompt. The
 * schedule's timer tick tests ReminderChangeDue against the shared options. It then builds a
 * prompt whose Prepare stamps the showing time into those options before the window shows it.
 */
#include "reminders/ReminderChange.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/ProgramClock.h"

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

TDateTime OneMonthLater(TDateTime value)
{
    TDateParts p = DecodeDateTime(value);
    p.year += p.month / 12;
    // Month 12 moves to January of the next year and any other month to the next one; the day is
    // clamped, so 31 January 2024 becomes 29 February.
    p.month = p.month % 12 + 1;
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return EncodeDateTime(p);
}

}  // namespace

int WholeDays(TDateTime days)
{
    return static_cast<int>(std::nearbyint(days));
}

int ReminderChangeIntervalDays(TReminderChangePeriod period, TDateTime now)
{
    switch (period) {
    case TReminderChangePeriod::Weekly:
        return 7;
    case TReminderChangePeriod::Fortnightly:
        return 14;
    case TReminderChangePeriod::Monthly:
        // Gives the length of the month from now: from 31 January 2023 the day clamps to 28
        // February, which gives 28.
        return WholeDays(OneMonthLater(now) - now);
    case TReminderChangePeriod::Never:
    case TReminderChangePeriod::Daily:
        break;
    }
    return 1;
}

bool ReminderChangeDue(const TOptions& options, TDateTime now)
{
    if (options.ReminderChangePeriod == TReminderChangePeriod::Never)
        return false;
    const int interval = ReminderChangeIntervalDays(options.ReminderChangePeriod, now);
    if (WholeDays(now - options.ReminderShowedDateTime) < interval)
        return false;
    // Both tests must pass. Take a weekly period with the texts changed and last shown at day 0:
    // it is not due at exactly day 7, but it is due at day 7.5.
    return now > options.ReminderChangedDateTime + interval;
}

TReminderChangePrompt::TReminderChangePrompt(TOptions& options) : FOptions(options)
{
}

void TReminderChangePrompt::Prepare(TDateTime now)
{
    std::string text = ReminderChangeText;
    // The first "%d" in the text becomes the whole days since the last change; recording the
    // showing time holds the prompt back for one interval.
    FWarningText = text.replace(text.find("%d"), 2, std::to_string(WholeDays(now - FOptions.ReminderChangedDateTime)));
    FOptions.ReminderShowedDateTime = now;
    FSelectedFrequency = static_cast<int>(FOptions.ReminderChangePeriod);
}

void TReminderChangePrompt::CommonOkClick(int frequencyRow)
{
    Require(frequencyRow >= 0 && frequencyRow < static_cast<int>(ReminderChangeFrequencyItems().size()),
            "ReminderChangeFRM", "a listed frequency");
    // The row number is taken as the period's value, so the rows must follow the order of the
    // enum.
    FOptions.ReminderChangePeriod = static_cast<TReminderChangePeriod>(frequencyRow);
}

TReminderChangeSchedule::TReminderChangeSchedule(TOptions& options, IReminderChangeWindow& window)
    : FOptions(options), FWindow(window)
{
}

void TReminderChangeSchedule::tmrReminderChangeTimer(bool paused, bool otherWindowOpen)
{
    // FPromptShowing stops a tick that arrives while the prompt is still up from opening a second
    // one.
    if (paused || otherWindowOpen || FPromptShowing || !ReminderChangeDue(FOptions, ProgramNow()))
        return;
    FPromptShowing = true;
    // Cleared however the prompt ends, or it would never come again in this run.
    struct TShowing {
        bool& Flag;
        ~TShowing() { Flag = false; }
    } showing{FPromptShowing};
    TReminderChangePrompt prompt(FOptions);
    prompt.Prepare(ProgramNow());
    FWindow.ShowChangePrompt(prompt);
}
