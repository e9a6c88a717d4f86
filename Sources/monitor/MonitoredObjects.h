#pragma once
// The monitored items (listed applications and web sites), the owning sorted list that holds
// them, and the rules by which an executable path or a browser address matches a listed item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgramIdentity.h"

class IListBox;

// ItemType values; ItemTypeAll occurs only as a filter.
inline constexpr std::uint8_t ItemTypeAll = 0;
inline constexpr std::uint8_t ItemTypeApplication = 1;
inline constexpr std::uint8_t ItemTypeWebSite = 2;

// What FindActivity matched; the activity log stores it as the origin.
inline constexpr std::uint8_t MatchKindApplication = 1;
inline constexpr std::uint8_t MatchKindWebSite = 2;

// ItemStatus codes.
inline constexpr std::uint8_t ItemStatusNotListed = 0;
inline constexpr std::uint8_t ItemStatusActiveChecked = 1;
inline constexpr std::uint8_t ItemStatusOwnProgram = 2;
inline constexpr std::uint8_t ItemStatusInactive = 3;
inline constexpr std::uint8_t ItemStatusActiveUnchecked = 5;

class TMonitoredItem {
public:
    // An inactive item still matches and counts until the daily rollover drops it.
    bool Active = true;
    std::string Caption;
    std::uint8_t ItemType = ItemTypeAll;
    // Executable path in drive-letter form, or the site address as the user entered it.
    std::string Name;
    bool Checked = false;
    // Seconds over the period that the owning list covers.
    std::int32_t Duration = 0;

    void Assign(const TMonitoredItem& source);
    // "all", "App" or "Web".
    std::string ItemTypeName() const;
    double DurationAsDays() const;
};

// "all", "Application" or "Web site"; empty for an unknown type.
std::string ItemTypeLongName(std::uint8_t itemType);

// Items sorted by key (by convention the caption) with CollateText; equal keys are allowed, and a
// new one goes in front of the equal keys already there. The list owns its items.
class TMonitoredList {
public:
    TMonitoredList() = default;
    TMonitoredList(const TMonitoredList&) = delete;
    TMonitoredList& operator=(const TMonitoredList&) = delete;

    // Returns the index at which the item now stands.
    int Add(const std::string& key, std::unique_ptr<TMonitoredItem> item);
    int Count() const { return static_cast<int>(FEntries.size()); }
    TMonitoredItem& Items(int index);
    const TMonitoredItem& Items(int index) const;
    const std::string& Keys(int index) const;
    int Capacity() const { return static_cast<int>(FEntries.capacity()); }
    // Loaders reserve room for the rows they are about to add; never below Count.
    void SetCapacity(int capacity);
    void Clear();
    void Delete(int index);
    void RemoveInactive();

    // First index whose Name equals name ignoring ASCII case, else -1.
    int IndexOfName(const std::string& name) const;
    int IndexOfItem(const TMonitoredItem* item) const;
    // Index of the item that an executable path or a browser address belongs to, else -1 with
    // matchKind 1. A site match anywhere wins; of equal paths the last one wins.
    int FindActivity(const std::string& appName, const std::string& url, std::uint8_t& matchKind) const;
    // One of the ItemStatus codes; index gets the first item with the same Name or -1, and is left
    // alone for ItemStatusOwnProgram.
    std::uint8_t ItemStatus(const TMonitoredItem* item, int& index,
                            const std::string& ownExePath = OwnExecutablePath()) const;
    // Adds copies of the source's entries whose key contains filter (ignoring ASCII case; empty
    // takes all) and whose Name is not listed yet.
    void MergeFrom(const TMonitoredList* source, const std::string& filter);
    // Replaces the contents with copies of the source's entries of that type (0: all) whose key
    // contains filter.
    void CopyFrom(const TMonitoredList* source, std::uint8_t itemType, const std::string& filter);

private:
    struct TEntry {
        std::string Key;
        std::unique_ptr<TMonitoredItem> Item;
    };
    std::vector<TEntry> FEntries;

    void RequireIndex(int index) const;
};

// Lines "path=caption" from program discovery: adds an application item for each path that no
// listed item matches yet. Lines without "=" are skipped.
void AddApplications(const std::vector<std::string>& lines, TMonitoredList* list);
// Shows the list's items of that type (0: all) by caption, each line referring to the item in the
// list itself; unchecks every inactive item of the list, shown or not.
void FillListBox(IListBox& listBox, TMonitoredList* list, std::uint8_t itemType);

// Everything up to and including the first "://".
std::string StripScheme(const std::string& address);
// Everything up to and including the first "www.", wherever it stands (case-sensitive).
std::string StripWww(const std::string& address);
std::string NormalizeAddress(const std::string& address);
// True when the listed site's normalised text stands in the host part of the normalised url:
// at its start, or after a prefix without "/" and "?". Case-sensitive.
bool AddressMatches(const std::string& itemName, const std::string& url);
