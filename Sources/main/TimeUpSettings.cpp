#include "main/TimeUpSettings.h"

#include <cmath>

#include "core/IniFile.h"
#include "main/AdminLock.h"
#include "main/ClockTexts.h"
#include "main/MonitoredListEditor.h"
#include "skin/TimeLimitEntry.h"

namespace {

constexpr int MaxLimitSeconds = 86400;

}  // namespace

std::string TimeUpExplanation()
{
    return "If you reduce the time allowed on distracting sites/apps or add more sites/apps to your list, these "
           "changes take effect immediately.\r\n"
           "\r\n"
           "The following changes happen instantly once a day. Further changes take effect at 4am.\r\n"
           "-Increasing time allowed on distracting sites/apps\r\n"
           "-Changing what happens when your time limit is reached.";
}

const std::vector<std::string>& ExpirationActionItems()
{
    static const std::vector<std::string> items = {
        ExpirationActionText(TExpirationAction::ReminderOnly),
        ExpirationActionText(TExpirationAction::CloseBrowserApp),
        ExpirationActionText(TExpirationAction::ShutdownComputer),
    };
    return items;
}

std::optional<std::string> TimeUpEntryProblem(const std::string& timeLimit)
{
    return TimeLimitEntryProblem(timeLimit);
}

TTimeUpFields TimeUpFields(const TOptions& options)
{
    return {FormatHoursMinutes(options.TimeLimit()), options.ExpirationActionText()};
}

TTimeUpSettings::TTimeUpSettings(TOptions& options, TIniFile& state) : FOptions(options), FState(state)
{
}

TTimeUpValues TTimeUpSettings::CurrentValues() const
{
    int seconds = FOptions.TimeLimitSeconds();
    int action = static_cast<int>(FOptions.ExpirationAction());
    if (FOptions.EditMode() != AdminChanges) {
        // A waiting value the day change would not take is not shown either.
        const int waitingSeconds = FState.ReadInteger(CommonSection, "TimeLimitSeconds", seconds);
        if (waitingSeconds > 0 && waitingSeconds <= MaxLimitSeconds)
            seconds = waitingSeconds;
        const int waitingAction = FState.ReadInteger(CommonSection, "ExpirationAction", action);
        if (waitingAction >= 0 && waitingAction < static_cast<int>(ExpirationActionItems().size()))
            action = waitingAction;
    }
    return {FormatHoursMinutes(seconds / SecondsPerDay), action};
}

bool TTimeUpSettings::EditTimeUp(ITimeUpDialog& dialog)
{
    const TAdminLock lock(FOptions);
    TTimeUpValues values = CurrentValues();
    if (!dialog.ShowModal(values))
        return false;
    const std::optional<TDateTime> limit = ParseTimeOfDay(values.TimeLimit, UserFormatSettings());
    if (!limit || TimeUpEntryProblem(values.TimeLimit) || values.Action < 0 ||
        values.Action >= static_cast<int>(ExpirationActionItems().size()))
        return false;
    FOptions.SetTimeLimitSeconds(static_cast<std::int32_t>(std::nearbyint(*limit * SecondsPerDay)));
    FOptions.SetExpirationAction(static_cast<TExpirationAction>(values.Action));
    return true;
}

bool TTimeUpSettings::actTimeEditExecute(TMonitoredListEditor& permission, ITimeUpDialog& dialog)
{
    if (!permission.EditAllowed() || !EditTimeUp(dialog))
        return false;
    FOptions.Save();
    return true;
}
