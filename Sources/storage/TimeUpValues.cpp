/*
 * Derives the limit and action an edit window starts from. It takes the options' values, replaces
 * them with in-range waiting values from the local state file unless the edit mode is
 * AdminChanges, and then applies any value the policy sets. WaitingTimeLimitSeconds checks the
 * waiting limit on its own terms.
 */
#include "storage/TimeUpValues.h"

#include "core/ClockTexts.h"
#include "core/IniFile.h"
#include "storage/Policy.h"

namespace {

constexpr int MaxLimitSeconds = 86400;

}  // namespace

const std::vector<std::string>& ExpirationActionItems()
{
    // Built once on the first call, in the order of the action values, so an action's integer is
    // its row.
    static const std::vector<std::string> items = {
        ExpirationActionText(TExpirationAction::ReminderOnly),
        ExpirationActionText(TExpirationAction::CloseBrowserApp),
        ExpirationActionText(TExpirationAction::ShutdownComputer),
    };
    return items;
}

TTimeUpValues CurrentTimeUpValues(const TOptions& options, const TIniFile& state)
{
    int seconds = options.TimeLimitSeconds();
    int action = static_cast<int>(options.ExpirationAction());
    if (options.EditMode() != AdminChanges) {
        // A waiting value the day change would not take is not shown either.
        const int waitingSeconds = state.ReadInteger(CommonSection, "TimeLimitSeconds", seconds);
        // With no entry, ReadInteger returns seconds itself, so the limit stays. A waiting 0 or
        // 90000 is out of range and is ignored.
        if (waitingSeconds > 0 && waitingSeconds <= MaxLimitSeconds)
            seconds = waitingSeconds;
        const int waitingAction = state.ReadInteger(CommonSection, "ExpirationAction", action);
        // With three items only 0, 1 and 2 are taken, so a waiting 3 leaves the action in force.
        if (waitingAction >= 0 && waitingAction < static_cast<int>(ExpirationActionItems().size()))
            action = waitingAction;
    }
    return {FormatHoursMinutes(seconds / SecondsPerDay), action};
}

TTimeUpValues CurrentTimeUpValues(const TOptions& options, const TIniFile& state, const TPolicy& policy)
{
    TTimeUpValues values = CurrentTimeUpValues(options, state);
    // Each policy value is applied on its own. A policy that sets only the action leaves the
    // store's limit in place and LimitByPolicy false.
    if (policy.TimeLimitSeconds) {
        values.TimeLimit = FormatHoursMinutes(*policy.TimeLimitSeconds / SecondsPerDay);
        values.LimitByPolicy = true;
    }
    if (policy.ExpirationAction) {
        values.Action = static_cast<int>(*policy.ExpirationAction);
        values.ActionByPolicy = true;
    }
    return values;
}

std::optional<std::int32_t> WaitingTimeLimitSeconds(const TOptions& options, const TIniFile& state)
{
    // As the day change takes it: only while the user may change settings, and only a valid limit.
    if (!options.AllowUserToChangeSettings)
        return std::nullopt;
    // The default -1 stands for an absent entry and fails the first test. A waiting limit equal to
    // the one in force is also dropped, since nothing would change.
    const int waiting = state.ReadInteger(CommonSection, "TimeLimitSeconds", -1);
    if (waiting <= 0 || waiting > MaxTimeLimitSeconds || waiting == options.TimeLimitSeconds())
        return std::nullopt;
    return waiting;
}
