/*
 * Each getter takes the policy's value where it sets one and the store's otherwise. The monitored
 * list is rebuilt from the policy's items first, then the store's items, when they count, that the
 * policy does not already list. Items match by type and by name with ASCII case ignored.
 */
#include "storage/EffectiveSettings.h"

#include <memory>

#include "core/AsciiText.h"

std::int32_t TEffectiveSettings::TimeLimitSeconds() const
{
    return FPolicy.TimeLimitSeconds.value_or(FOptions.TimeLimitSeconds());
}

TExpirationAction TEffectiveSettings::ExpirationAction() const
{
    return FPolicy.ExpirationAction.value_or(FOptions.ExpirationAction());
}

std::int32_t TEffectiveSettings::ScanPeriodSeconds() const
{
    return FPolicy.ScanPeriodSeconds.value_or(FOptions.ScanPeriodSeconds);
}

bool TEffectiveSettings::AllowUserToChangeSettings() const
{
    return FPolicy.AllowUserToChangeSettings.value_or(FOptions.AllowUserToChangeSettings);
}

bool TEffectiveSettings::Show5MinButton(bool stored) const
{
    return FPolicy.Show5MinButton.value_or(stored);
}

bool TEffectiveSettings::UserItemsCount() const
{
    // With no policy items the store's list counts whatever AllowUserItems says; with items, an
    // unset AllowUserItems still lets it count.
    return FPolicy.Items.empty() || FPolicy.AllowUserItems.value_or(true);
}

bool TEffectiveSettings::ItemByPolicy(std::uint8_t itemType, const std::string& name) const
{
    for (const TPolicyItem& item : FPolicy.Items)
        if (item.ItemType == itemType && SameTextAscii(item.Name, name))
            return true;
    return false;
}

void TEffectiveSettings::FillMonitoredList(TMonitoredList& list) const
{
    list.Clear();
    // Policy items go in first, each keyed by its caption.
    for (const TPolicyItem& policyItem : FPolicy.Items) {
        auto item = std::make_unique<TMonitoredItem>();
        item->Name = policyItem.Name;
        item->Caption = policyItem.Caption;
        item->ItemType = policyItem.ItemType;
        list.Add(policyItem.Caption, std::move(item));
    }
    if (!UserItemsCount())
        return;
    const TMonitoredList& stored = FOptions.MonitoredList();
    for (int i = 0; i < stored.Count(); ++i) {
        const TMonitoredItem& own = stored.Items(i);
        // A stored item of the same type and name as a policy item is skipped, so only the
        // policy's entry, with its caption, is listed.
        if (ItemByPolicy(own.ItemType, own.Name))
            continue;
        auto item = std::make_unique<TMonitoredItem>();
        item->Assign(own);
        list.Add(stored.Keys(i), std::move(item));
    }
}
