#pragma once
// The prompt that asks the user to renew the reminder texts: how often it may come, when it is
// due, and what the "Please change reminders" window shows and stores.
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "storage/Options.h"
#include "storage/ReminderItems.h"

inline constexpr char ReminderChangeCaption[] = "Please change reminders";
inline constexpr char ReminderChangeText[] = "You have not updated your reminders in %d day(s)";
inline constexpr char ReminderChangeFrequencyLabel[] = "Remind me:";

// Whole days, a half to the even one.
int WholeDays(TDateTime days);
// Days between prompts: 7 weekly, 14 fortnightly, monthly as many as from now to the same moment
// a calendar month later (the day kept within that month), 1 otherwise.
int ReminderChangeIntervalDays(TReminderChangePeriod period, TDateTime now);
// The prompt is due when prompting is on, it was last shown at least an interval ago, and no text
// has changed for more than an interval.
bool ReminderChangeDue(const TOptions& options, TDateTime now);

// What the prompt window shows and stores; TfrmReminderChange paints it.
class TReminderChangePrompt {
public:
    explicit TReminderChangePrompt(TOptions& options);

    // Prepares the window at the time it is shown, and notes that time as the last showing.
    void Prepare(TDateTime now);
    const std::string& WarningText() const { return FWarningText; }
    // The frequency row selected at first: the period setting.
    int SelectedFrequency() const { return FSelectedFrequency; }
    // OK, Enter and Escape alike: the frequency chosen is kept whichever way the prompt is left.
    void CommonOkClick(int frequencyRow);

private:
    TOptions& FOptions;
    std::string FWarningText;
    int FSelectedFrequency = 0;
};

// The prompt window, shown modally over the main window with the prompt prepared; it hands the
// frequency chosen to CommonOkClick however it is left. True when it closed with OK.
class IReminderChangeWindow {
public:
    virtual ~IReminderChangeWindow() = default;
    virtual bool ShowChangePrompt(TReminderChangePrompt& prompt) = 0;
};

// The main window's timer of the prompt.
class TReminderChangeSchedule {
public:
    TReminderChangeSchedule(TOptions& options, IReminderChangeWindow& window);

    // Shows the prompt when it is due, unless the program is paused, the prompt is open already
    // (the timer fires on under the modal prompt) or another window of the program is open (a
    // dialog, a wizard, a menu, the reminder): the prompt is no enforcement and never opens over
    // one. A prompt left out stays due for the next check.
    void tmrReminderChangeTimer(bool paused, bool otherWindowOpen);
    bool PromptShowing() const { return FPromptShowing; }

private:
    TOptions& FOptions;
    IReminderChangeWindow& FWindow;
    bool FPromptShowing = false;
};
