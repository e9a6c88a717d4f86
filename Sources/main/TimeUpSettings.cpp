/*
 * Builds the main window's time-up fields and runs the time-up dialog against the options store,
 * honouring what the policy sets. EditTimeUp locks the settings for the whole dialog and re-reads
 * the values after it closes. actTimeEditExecute adds the editor's permission check and the save.
 */
#include "main/TimeUpSettings.h"

#include <cmath>

#include "core/ClockTexts.h"
#include "core/IniFile.h"
#include "main/AdminLock.h"
#include "main/MonitoredListEditor.h"
#include "skin/TimeLimitEntry.h"

std::string TimeUpExplanation()
{
    return "If you reduce the time allowed on distracting sites/apps or add more sites/apps to your list, these "
           "changes take effect immediately.\r\n"
           "\r\n"
           "The following changes happen instantly once a day. Further changes take effect at 4am.\r\n"
           "-Increasing time allowed on distracting sites/apps\r\n"
           "-Changing what happens when your time limit is reached.";
}

std::optional<std::string> TimeUpEntryProblem(const std::string& timeLimit)
{
    return TimeLimitEntryProblem(timeLimit);
}

TTimeUpFields TimeUpFields(const TEffectiveSettings& settings, std::optional<std::int32_t> waitingLimitSeconds)
{
    TTimeUpFields fields{FormatHoursMinutes(settings.TimeLimitSeconds() / SecondsPerDay),
                         ExpirationActionText(settings.ExpirationAction()), {}};
    // The administrator note wins over a waiting raise when either setting comes from policy.
    if (settings.TimeLimitByPolicy() || settings.ExpirationActionByPolicy())
        fields.Note = SetByAdministratorNote;
    // The policy's limit stays in force at 04:00, so no raise of the stored one is promised then.
    else if (waitingLimitSeconds)
        fields.Note = "Raised to " + FormatDurationHoursMinutes(*waitingLimitSeconds) + " after 4:00 AM";
    return fields;
}

TTimeUpSettings::TTimeUpSettings(TOptions& options, TIniFile& state, const TPolicy& policy)
    : FOptions(options), FState(state), FPolicy(policy)
{
}

TTimeUpValues TTimeUpSettings::CurrentValues() const
{
    return CurrentTimeUpValues(FOptions, FState, FPolicy);
}

bool TTimeUpSettings::EditTimeUp(ITimeUpDialog& dialog)
{
    // The lock lives until the function returns, so every return path locks the settings again.
    const TAdminLock lock(FOptions);
    TTimeUpValues values = CurrentValues();
    // Nothing to edit when both are fixed by policy, so the dialog is not shown.
    if (values.LimitByPolicy && values.ActionByPolicy)
        return false;
    if (!dialog.ShowModal(values))
        return false;
    // The policy may have changed while the dialog was open: what it sets now is left alone.
    const TTimeUpValues now = CurrentValues();
    // Every check runs before any write, so a rejected entry leaves both the limit and the action
    // unchanged.
    std::optional<TDateTime> limit;
    if (!now.LimitByPolicy) {
        // The entry is parsed as a fraction of a day; for example, "02:30" gives about 0.1041667,
        // which times SecondsPerDay and nearbyint makes 9000 seconds.
        limit = ParseTimeOfDay(values.TimeLimit, UserFormatSettings());
        if (!limit || TimeUpEntryProblem(values.TimeLimit))
            return false;
    }
    // The action is an index into the expiration action items; one outside them rejects the whole
    // edit.
    if (values.Action < 0 || values.Action >= static_cast<int>(ExpirationActionItems().size()))
        return false;
    if (limit)
        FOptions.SetTimeLimitSeconds(static_cast<std::int32_t>(std::nearbyint(*limit * SecondsPerDay)));
    if (!now.ActionByPolicy)
        FOptions.SetExpirationAction(static_cast<TExpirationAction>(values.Action));
    return true;
}

bool TTimeUpSettings::actTimeEditExecute(TMonitoredListEditor& editor, ITimeUpDialog& dialog)
{
    if (!editor.EditAllowed() || !EditTimeUp(dialog))
        return false;
    // Saved only after an accepted edit; the editor receives the save result to report a failure.
    editor.ReportSave(FOptions.Save());
    return true;
}
