/*
 * Reads the administrator's policy from an IPolicySource in two scopes, computer before user.
 * TPolicyReader fetches each scope's top-level values once, when it is built. Read takes a scalar
 * from the first scope whose matching value converts, and ReadList takes a whole list from the
 * first scope that yields any valid entry. Every value left out goes through Report into both the
 * policy's Diagnostics and the log. ReadPolicy fixes the order of the reads, so applications come
 * before web sites in Items.
 */
#include "storage/Policy.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/AsciiText.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"
#include "platform/PolicySource.h"

namespace {

constexpr char OpReadPolicy[] = "; ReadPolicy: ";

// The order of precedence: index i here matches FValues[i], and earlier scopes win.
constexpr std::array<TPolicyScope, 2> ScopesInOrder = {TPolicyScope::Computer, TPolicyScope::User};

std::string ScopeRoot(TPolicyScope scope)
{
    return scope == TPolicyScope::Computer ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\";
}

class TPolicyReader {
public:
    TPolicyReader(IPolicySource& source, TPolicy& policy) : FSource(source), FPolicy(policy)
    {
        for (const TPolicyScope scope : ScopesInOrder)
            FValues.push_back(FSource.Values(scope, ""));
    }

    // The first scope whose value converts; a value that does not convert is reported.
    template <typename T>
    void Read(const char* name, std::optional<T>& target,
              const std::function<std::optional<T>(const TPolicyValue&)>& convert)
    {
        // Stops at the first scope that sets target, so the target must be empty on entry.
        // Example: a computer TimeLimitSeconds of 90000 fails the range and is reported, and the
        // user's 3600 is taken.
        for (std::size_t i = 0; i < ScopesInOrder.size() && !target; ++i)
            for (const TPolicyValue& value : FValues[i]) {
                // Names match ignoring ASCII case; because of the break below, only the first
                // match within a scope is looked at.
                if (!SameTextAscii(value.Name, name))
                    continue;
                target = convert(value);
                if (!target)
                    Report(ScopesInOrder[i], "", value.Name, "not a value the program accepts");
                break;
            }
    }

    void ReadList(const char* subKey, std::uint8_t itemType)
    {
        for (const TPolicyScope scope : ScopesInOrder) {
            std::vector<TPolicyItem> items;
            for (const TPolicyValue& value : FSource.Values(scope, subKey)) {
                const std::string name = TrimBlanks(value.Name);
                // A blank name or a non-text value is reported and skipped; the rest of the list
                // still counts.
                if (name.empty() || value.Kind != TPolicyValue::TKind::Text) {
                    Report(scope, subKey, value.Name, "not a listed item");
                    continue;
                }
                const std::string caption = TrimBlanks(value.Text);
                // A blank caption falls back to the item's name.
                items.push_back({name, caption.empty() ? name : caption, itemType});
            }
            // The first scope with at least one valid item supplies the whole list, so a computer
            // list whose entries are all malformed lets the user's list through.
            if (!items.empty()) {
                FPolicy.Items.insert(FPolicy.Items.end(), items.begin(), items.end());
                return;
            }
        }
    }

private:
    void Report(TPolicyScope scope, const std::string& subKey, const std::string& name, const std::string& why)
    {
        // Rebuilds the full key path for the message, adding the sub-key only for list entries.
        std::string key = ScopeRoot(scope) + PolicyKeyPath;
        if (!subKey.empty())
            key += "\\" + subKey;
        const std::string line =
            DiagnosticLine(Exception("Policy value \"" + name + "\" of " + key + " ignored: " + why), OpReadPolicy);
        FPolicy.Diagnostics.push_back(line);
        WriteLogLine(line);
    }

    IPolicySource& FSource;
    TPolicy& FPolicy;
    std::vector<std::vector<TPolicyValue>> FValues;
};

std::function<std::optional<std::int32_t>(const TPolicyValue&)> NumberWithin(std::int32_t low, std::int32_t high)
{
    return [low, high](const TPolicyValue& value) -> std::optional<std::int32_t> {
        // Only numbers inside low..high inclusive convert; with 0..86400, the value 86400 is kept
        // and 86401 is rejected.
        if (value.Kind != TPolicyValue::TKind::Number || value.Number < static_cast<std::uint32_t>(low) ||
            value.Number > static_cast<std::uint32_t>(high))
            return std::nullopt;
        return static_cast<std::int32_t>(value.Number);
    };
}

std::optional<bool> Flag(const TPolicyValue& value)
{
    // Only 0 and 1 are flags; 2 is rejected rather than read as true.
    if (value.Kind != TPolicyValue::TKind::Number || value.Number > 1)
        return std::nullopt;
    return value.Number == 1;
}

std::optional<TExpirationAction> Action(const TPolicyValue& value)
{
    if (value.Kind != TPolicyValue::TKind::Text)
        return std::nullopt;
    // Matched ignoring ASCII case against each action's text; any other text is rejected.
    for (const TExpirationAction action :
         {TExpirationAction::ReminderOnly, TExpirationAction::CloseBrowserApp, TExpirationAction::ShutdownComputer})
        if (SameTextAscii(value.Text, ExpirationActionText(action)))
            return action;
    return std::nullopt;
}

}  // namespace

TPolicy ReadPolicy(IPolicySource& source)
{
    TPolicy policy;
    TPolicyReader reader(source, policy);
    reader.Read<std::int32_t>(PolicyTimeLimitSeconds, policy.TimeLimitSeconds, NumberWithin(0, MaxTimeLimitSeconds));
    reader.Read<TExpirationAction>(PolicyExpirationAction, policy.ExpirationAction, Action);
    reader.Read<std::int32_t>(PolicyScanPeriodSeconds, policy.ScanPeriodSeconds,
                              NumberWithin(MinScanPeriodSeconds, MaxScanPeriodSeconds));
    reader.Read<bool>(PolicyShow5MinButton, policy.Show5MinButton, Flag);
    reader.Read<bool>(PolicyAllowUserToChangeSettings, policy.AllowUserToChangeSettings, Flag);
    reader.Read<bool>(PolicyAllowUserItems, policy.AllowUserItems, Flag);
    reader.ReadList(PolicyApplicationsKey, ItemTypeApplication);
    reader.ReadList(PolicyWebsitesKey, ItemTypeWebSite);
    return policy;
}

std::vector<std::string> PolicyApplicationNames(const TPolicy& policy)
{
    std::vector<std::string> names;
    for (const TPolicyItem& item : policy.Items)
        if (item.ItemType == ItemTypeApplication)
            names.push_back(item.Name);
    return names;
}
