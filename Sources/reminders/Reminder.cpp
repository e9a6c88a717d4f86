/*
 * Holds the reminder window's state apart from the window itself. A TReminder is built for a part
 * of the day, which fixes its layout. Prepare then sets the text, the shown controls and the first
 * countdown value from the focus flag and the action setting. The window drives CountdownTick from
 * its timer and forwards the user's choices; after it closes, Finish starts whatever FinalAction
 * picks.
 */
#include "reminders/Reminder.h"

#include <cmath>
#include <cstdio>

#include "core/Errors.h"
#include "monitor/Scanner.h"
#include "platform/SystemActions.h"

namespace {

const char* const FocusText =
    "You have chosen to focus without interruptions for a while.  Here's a reminder of your tasks "
    "today. The distracting sites and applications on your list will be closing shortly.";

const char* const LimitTexts[] = {
    "Sorry but you have now spent your allocated time on your 'sites and applications to watch' "
    "list. Here's a reminder of  your tasks for the rest of the day. You can either block the "
    "'sites and applications' until 0400 tomorrow or continue.",

    "Sorry but you have now spent your allocated time on your 'sites and applications to watch' "
    "list. Here's a reminder of your tasks for the rest of the day. The sites and applications "
    "on your 'to watch' list will be closing in 60 seconds. You will not be able to access your "
    "'sites and applications to watch' list until 0400 tomorrow.",

    "Sorry but you have now spent your allocated time on your 'sites and applications to watch' "
    "list. Here's a reminder of your tasks for the rest of the day. The computer will be shutting "
    "down in 60 seconds. You will not be able to access your 'sites and applications to watch' "
    "list until 0400 tomorrow.",
};

const char* const Module = "ReminderFRM";

// Turns the action setting into the one index used for LimitTexts, ReminderActionChoices and
// TReminderAction, and raises unless that index is 0, 1 or 2.
int ActionIndex(TExpirationAction action)
{
    const int index = static_cast<int>(action);
    Require(index >= 0 && index < 3, Module, "a known action");
    return index;
}

// What the scanner found about the window in front.
struct TScannerFindings {
    // A copy of the scanner's fields about the front window, taken before a walk that overwrites
    // them and written back after it.
    explicit TScannerFindings(const TZadoviZeroZirizudovar& scanner)
        : WindowTaken(scanner.WindowTaken), AppName(scanner.AppName), AppType(scanner.AppType),
          BrowserUrl(scanner.BrowserUrl), Window(scanner.Window)
    {
    }
    void RestoreTo(TZadoviZeroZirizudovar& scanner) const
    {
        scanner.WindowTaken = WindowTaken;
        scanner.AppName = AppName;
        scanner.AppType = AppType;
        scanner.BrowserUrl = BrowserUrl;
        scanner.Window = Window;
    }

    bool WindowTaken;
    std::string AppName;
    std::uint8_t AppType;
    std::string BrowserUrl;
    TWindowHandle Window;
};

}  // namespace

TReminderLayout ReminderLayout(TDayPeriod period)
{
    using namespace ReminderDesign;
    TReminderLayout layout;
    switch (period) {
    case TDayPeriod::Morning:
        layout.ClientHeight = 533;
        break;
    case TDayPeriod::Afternoon:
        layout.ClientHeight = 413;
        layout.MorningShown = false;
        // Without the morning part, everything below it moves up by 140 - 260 = -120 pixels, and
        // the height drops from 533 to 413.
        layout.AfternoonOffset = layout.EveningOffset = layout.BottomRowOffset = MorningTop - AfternoonTop;
        break;
    case TDayPeriod::Evening:
        layout.ClientHeight = 295;
        layout.MorningShown = layout.AfternoonShown = false;
        // Without the morning and afternoon parts, the evening part and the bottom row move up by
        // 140 - 378 = -238, giving 533 - 238 = 295.
        layout.EveningOffset = layout.BottomRowOffset = MorningTop - EveningTop;
        break;
    }
    return layout;
}

std::string ReminderExplanation(bool focusMode, TExpirationAction action)
{
    return focusMode ? FocusText : LimitTexts[ActionIndex(action)];
}

std::string CountdownText(int seconds)
{
    char text[8];
    // Prints minutes and seconds with two digits each, so 75 gives "01:15"; the buffer holds those
    // five characters and the terminator.
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

const std::vector<std::string>& ReminderActionChoices()
{
    static const std::vector<std::string> choices = {"Continue", "Close Application", "Shutdown Computer"};
    return choices;
}

TReminder::TReminder(TDayPeriod period) : FPeriod(period), FLayout(ReminderLayout(period))
{
}

void TReminder::Prepare(bool focusMode, bool allowFiveMinutes, TExpirationAction action)
{
    FFocusMode = focusMode;
    const bool reminderOnly = action == TExpirationAction::ReminderOnly;
    FChosenAction = ActionIndex(action);
    FExplanation = ReminderExplanation(focusMode, action);
    FFiveMinutesShown = allowFiveMinutes;
    FActionChoiceShown = reminderOnly && !focusMode;
    FCountdownRunning = !reminderOnly || focusMode;
    // The first value shows before the window does.
    if (FCountdownRunning)
        CountdownTick();
}

void TReminder::ChooseAction(int index)
{
    // Only the indexes of the three listed choices are accepted; any other index raises through
    // Require.
    Require(index >= 0 && index < static_cast<int>(ReminderActionChoices().size()), Module, "a listed action");
    FChosenAction = index;
}

bool TReminder::CountdownTick(std::uint32_t intervalMilliseconds)
{
    // Counted down to exactly 0 with the window's interval; below 0 ends it as well.
    if (FCountdownSeconds <= 0)
        return false;
    FTimeValue = CountdownText(FCountdownSeconds);
    // The interval is rounded to whole seconds. Starting from 60, Prepare shows "01:00" and leaves
    // 59; the tick that shows "00:01" leaves 0, and the next tick returns false without showing
    // "00:00".
    FCountdownSeconds -= static_cast<int>(std::nearbyint(intervalMilliseconds / 1000.0));
    return true;
}

TReminderAction TReminder::FinalAction() const
{
    // Five more minutes overrides everything else; after that, focus mode closes the listed
    // windows whatever was chosen.
    if (FFiveMinutesChosen)
        return TReminderAction::None;
    if (FFocusMode)
        return TReminderAction::CloseListed;
    // The choice index is cast straight to the action, so Continue, Close Application and Shutdown
    // Computer map to None, CloseListed and Shutdown.
    return static_cast<TReminderAction>(FChosenAction);
}

bool TReminder::Finish(TZadoviZeroZirizudovar& scanner, const TMonitoredList& list, ISystemActions& actions) const
{
    switch (FinalAction()) {
    case TReminderAction::None:
        break;
    case TReminderAction::CloseListed: {
        // The walk over every window leaves the scanner naming the last one; the tick that showed
        // this reminder goes on to close and log the window that matched in front.
        const TScannerFindings front(scanner);
        scanner.Execute(true, &list);
        front.RestoreTo(scanner);
        break;
    }
    case TReminderAction::Shutdown:
        actions.ShutdownComputer(ReminderShutdownIndex, ReminderShutdownTimeoutSeconds);
        break;
    }
    // Tells the caller that nothing was done because the user asked for five more minutes.
    return FFiveMinutesChosen;
}
