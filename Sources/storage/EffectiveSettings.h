#pragma once
// The settings in force: the administrator's policy where it sets a value, the stored settings
// elsewhere. The store keeps and saves its own values, so a policy that is removed gives them back.
#include <cstdint>

#include "storage/Options.h"
#include "storage/Policy.h"

// Beside each control whose value the policy sets, which is shown disabled.
inline constexpr char SetByAdministratorNote[] = "Set by your administrator";

// Built for one use: it refers to the store and the policy and is not kept across a message loop.
class TEffectiveSettings {
public:
    TEffectiveSettings(const TOptions& options, const TPolicy& policy) : FOptions(options), FPolicy(policy) {}

    std::int32_t TimeLimitSeconds() const;
    TExpirationAction ExpirationAction() const;
    std::int32_t ScanPeriodSeconds() const;
    bool AllowUserToChangeSettings() const;
    // The local state file's choice unless the policy makes it.
    bool Show5MinButton(bool stored) const;
    // The store's list counts beside the policy's, unless the policy's list replaces it.
    bool UserItemsCount() const;
    // The user may put items on the list: nothing the policy says forbids it or would leave them
    // uncounted.
    bool UserMayAddItems() const { return !ChangesForbiddenByPolicy() && UserItemsCount(); }

    bool TimeLimitByPolicy() const { return FPolicy.TimeLimitSeconds.has_value(); }
    bool ExpirationActionByPolicy() const { return FPolicy.ExpirationAction.has_value(); }
    bool ScanPeriodByPolicy() const { return FPolicy.ScanPeriodSeconds.has_value(); }
    bool Show5MinButtonByPolicy() const { return FPolicy.Show5MinButton.has_value(); }
    bool AllowUserToChangeSettingsByPolicy() const { return FPolicy.AllowUserToChangeSettings.has_value(); }
    // The policy forbids the user to change settings: no password of this computer lifts that.
    bool ChangesForbiddenByPolicy() const { return FPolicy.AllowUserToChangeSettings == false; }
    // The policy lists items, so the items that count are more than (or other than) the store's.
    bool ListShapedByPolicy() const { return !FPolicy.Items.empty(); }
    // The item of that type and name (ignoring ASCII case) is listed by the policy.
    bool ItemByPolicy(std::uint8_t itemType, const std::string& name) const;

    // Replaces list's contents with the items that count: the policy's, then those of the store
    // that count and are not listed by the policy already.
    void FillMonitoredList(TMonitoredList& list) const;

private:
    const TOptions& FOptions;
    const TPolicy& FPolicy;
};
