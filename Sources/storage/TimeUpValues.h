#pragma once
// The daily limit and the action at the limit as the windows that edit them show them: the
// limit as "hh:nn" in a masked field, the action as a row of a list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/Options.h"

class TIniFile;
struct TPolicy;

// An optional and a required digit, the separator, an optional and a required digit.
inline constexpr char TimeLimitEditMask[] = "!90:90;1;_";
inline constexpr int TimeLimitMaxLength = 5;

// The action list's items, in the order of the action setting.
const std::vector<std::string>& ExpirationActionItems();

struct TTimeUpValues {
    std::string TimeLimit;  // "hh:nn"
    int Action = 0;         // index in ExpirationActionItems
    // Set by the administrator's policy: shown, not offered for a change.
    bool LimitByPolicy = false;
    bool ActionByPolicy = false;
};

// What an edit of the limit and the action starts from. Unlocked settings show what is in force;
// otherwise the changes that wait for 04:00 in the local state file, where there are any, since
// those are what the user chose last.
TTimeUpValues CurrentTimeUpValues(const TOptions& options, const TIniFile& state);
// The same with what the policy sets in place of the store's values, marked as set by policy.
TTimeUpValues CurrentTimeUpValues(const TOptions& options, const TIniFile& state, const TPolicy& policy);

// The limit that the day change will put in force, when one waits in the local state file and
// differs from the limit in force now.
std::optional<std::int32_t> WaitingTimeLimitSeconds(const TOptions& options, const TIniFile& state);
