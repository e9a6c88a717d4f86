#pragma once
// What the reminder window shows and does, apart from its window: the explanation for the case,
// which parts of the day it lists and how high it is, the countdown, the action choice, and the
// action that follows its closing. TfrmReminder paints this state and forwards its events here.
#include <cstdint>
#include <string>
#include <vector>

#include "reminders/DayPeriod.h"
#include "storage/Options.h"

class ISystemActions;
class TMonitoredList;
class TZadoviZeroZirizudovar;

// Where the parts of the window stand when the whole day is shown (from 04:00 to 12:00), in client
// pixels. Later in the day the parts already past are left out and the rest moves up.
namespace ReminderDesign {
inline constexpr int ClientWidth = 540;
inline constexpr int TextLeft = 20, TextTop = 48, TextWidth = 500, TextHeight = 86;
// Each part of the day: its label at the top, the memo's frame below it.
inline constexpr int MorningTop = 140, AfternoonTop = 260, EveningTop = 378;
inline constexpr int PartLabelHeight = 16, PartFrameGap = 2;
inline constexpr int MorningFrameHeight = 92, AfternoonFrameHeight = 90, EveningFrameHeight = 86;
// The buttons, the action choice and the countdown.
inline constexpr int BottomRowTop = 493, BottomRowHeight = 30, BottomMargin = 10;
}  // namespace ReminderDesign

struct TReminderLayout {
    int ClientHeight = 0;
    bool MorningShown = true;
    bool AfternoonShown = true;
    // Added to the designed tops of the afternoon part, the evening part and the bottom row.
    int AfternoonOffset = 0;
    int EveningOffset = 0;
    int BottomRowOffset = 0;
};

// 533 pixels high in the morning, 413 in the afternoon, 295 in the evening.
TReminderLayout ReminderLayout(TDayPeriod period);

enum class TReminderAction { None = 0, CloseListed = 1, Shutdown = 2 };

// How a reminder on screen ended.
enum class TReminderEnd {
    // Closed, and its action (if any) started.
    Closed,
    // The user chose "Give me 5 Minutes": nothing was done.
    FiveMinutes,
    // Its loop met the program's end: nothing was done, and nothing more should be.
    ProgramEnding,
};

inline constexpr int CountdownStartSeconds = 60;
inline constexpr std::uint32_t CountdownIntervalMilliseconds = 1000;
// The shutdown that follows a reminder: power off (not restart) after a minute's warning.
inline constexpr int ReminderShutdownIndex = 1;
inline constexpr int ReminderShutdownTimeoutSeconds = 60;

// Why the window appeared: focus mode, else the time limit under the action setting.
std::string ReminderExplanation(bool focusMode, TExpirationAction action);
// "nn:ss" of a number of seconds: 60 gives "01:00".
std::string CountdownText(int seconds);
// The items of the action choice, in the order of the action setting.
const std::vector<std::string>& ReminderActionChoices();

class TReminder {
public:
    // The layout follows the period at construction.
    explicit TReminder(TDayPeriod period);

    TDayPeriod Period() const { return FPeriod; }
    const TReminderLayout& Layout() const { return FLayout; }

    // Sets what the window shows for the flavour and the action setting. The countdown runs for
    // every action but "Reminder Only", and always in focus mode; its first value is shown at once.
    void Prepare(bool focusMode, bool allowFiveMinutes, TExpirationAction action);

    bool FocusMode() const { return FFocusMode; }
    const std::string& Explanation() const { return FExplanation; }
    bool FiveMinutesShown() const { return FFiveMinutesShown; }
    // "Reminder Only" outside focus mode lets the user choose; every other reminder counts down.
    bool ActionChoiceShown() const { return FActionChoiceShown; }
    bool TimeLeftShown() const { return !FActionChoiceShown; }
    bool CountdownRunning() const { return FCountdownRunning; }

    // The index in ReminderActionChoices; it starts at the action setting.
    int ChosenAction() const { return FChosenAction; }
    void ChooseAction(int index);
    void ChooseFiveMinutes() { FFiveMinutesChosen = true; }
    bool FiveMinutesChosen() const { return FFiveMinutesChosen; }

    int CountdownSeconds() const { return FCountdownSeconds; }
    const std::string& TimeValue() const { return FTimeValue; }
    // One tick of the countdown: shows the seconds left and counts the interval off; false when
    // the time is up, and the window closes.
    bool CountdownTick(std::uint32_t intervalMilliseconds = CountdownIntervalMilliseconds);

    // Closing in focus mode, else the chosen action; nothing after "Give me 5 Minutes".
    TReminderAction FinalAction() const;
    // Starts the final action once the window has closed: every listed window gets a close request
    // through the scanner, or the computer is shut down. True when the user chose five more
    // minutes. The scanner still names the window in front afterwards, for the tick that showed
    // the reminder.
    bool Finish(TZadoviZeroZirizudovar& scanner, const TMonitoredList& list, ISystemActions& actions) const;

private:
    TDayPeriod FPeriod;
    TReminderLayout FLayout;
    bool FFocusMode = false;
    std::string FExplanation;
    bool FFiveMinutesShown = true;
    bool FActionChoiceShown = false;
    bool FCountdownRunning = false;
    int FChosenAction = 0;
    bool FFiveMinutesChosen = false;
    int FCountdownSeconds = CountdownStartSeconds;
    std::string FTimeValue;
};
