#pragma once
// What the administrator's policy sets, read from the computer's and the user's policy keys. A
// value set for the computer wins over the user's; a value that is malformed (wrong type, out of
// range, an empty list entry) is left out with a diagnostic line, and the other values still hold.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/Options.h"

class IPolicySource;

// The ranges of the limit and the scan period, for policy and stored settings alike; a stored value
// outside reads as the key's default.
inline constexpr std::int32_t MaxTimeLimitSeconds = 86400;
inline constexpr std::int32_t MinScanPeriodSeconds = 1;
inline constexpr std::int32_t MaxScanPeriodSeconds = 3600;

// The names under which the policy values stand; the administrative templates use the same.
inline constexpr char PolicyTimeLimitSeconds[] = "TimeLimitSeconds";
inline constexpr char PolicyExpirationAction[] = "ExpirationAction";
inline constexpr char PolicyScanPeriodSeconds[] = "ScanPeriodSeconds";
inline constexpr char PolicyShow5MinButton[] = "Show5MinButton";
inline constexpr char PolicyAllowUserToChangeSettings[] = "AllowUserToChangeSettings";
inline constexpr char PolicyAllowUserItems[] = "AllowUserItems";

struct TPolicyItem {
    std::string Name;
    std::string Caption;
    std::uint8_t ItemType = ItemTypeAll;

    bool operator==(const TPolicyItem&) const = default;
};

struct TPolicy {
    std::optional<std::int32_t> TimeLimitSeconds;
    std::optional<TExpirationAction> ExpirationAction;
    std::optional<std::int32_t> ScanPeriodSeconds;
    std::optional<bool> Show5MinButton;
    std::optional<bool> AllowUserToChangeSettings;
    // Whether users may list their own items on top of the policy's.
    std::optional<bool> AllowUserItems;
    // Applications, then web sites. Each kind comes from the computer's list when it has one,
    // else from the user's.
    std::vector<TPolicyItem> Items;
    // One line per value left out.
    std::vector<std::string> Diagnostics;

    bool operator==(const TPolicy&) const = default;
};

// Reads both scopes; each diagnostic line also goes to the log sink.
TPolicy ReadPolicy(IPolicySource& source);
// The names of the applications that the policy lists.
std::vector<std::string> PolicyApplicationNames(const TPolicy& policy);
