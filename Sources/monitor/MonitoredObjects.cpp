#include "monitor/MonitoredObjects.h"

#include <algorithm>

#include "core/AsciiText.h"
#include "core/Errors.h"
#include "monitor/ListBox.h"
#include "platform/TextCollation.h"

namespace {

constexpr const char* Module = "MonitoredObjects";

std::string DropThrough(const std::string& text, const char* marker)
{
    const size_t at = text.find(marker);
    return at == std::string::npos ? text : text.substr(at + std::char_traits<char>::length(marker));
}

bool PassesFilter(const std::string& key, const std::string& lowerFilter)
{
    return lowerFilter.empty() || LowerCaseAscii(key).find(lowerFilter) != std::string::npos;
}

}  // namespace

void TMonitoredItem::Assign(const TMonitoredItem& source)
{
    Active = source.Active;
    Caption = source.Caption;
    ItemType = source.ItemType;
    Name = source.Name;
    Duration = source.Duration;
    Checked = source.Checked;
}

std::string TMonitoredItem::ItemTypeName() const
{
    switch (ItemType) {
    case ItemTypeAll:
        return "all";
    case ItemTypeApplication:
        return "App";
    case ItemTypeWebSite:
        return "Web";
    default:
        return {};
    }
}

double TMonitoredItem::DurationAsDays() const
{
    return Duration / 86400.0;
}

std::string ItemTypeLongName(std::uint8_t itemType)
{
    switch (itemType) {
    case ItemTypeAll:
        return "all";
    case ItemTypeApplication:
        return "Application";
    case ItemTypeWebSite:
        return "Web site";
    default:
        return {};
    }
}

void TMonitoredList::RequireIndex(int index) const
{
    Require(index >= 0 && index < Count(), Module, "list index out of range");
}

int TMonitoredList::Add(const std::string& key, std::unique_ptr<TMonitoredItem> item)
{
    Require(item != nullptr, Module, "item to add is missing");
    // lower_bound stops at the first equal key, so the newcomer goes in front of its equals.
    const auto before = [](const TEntry& entry, const std::string& k) { return CollateText(entry.Key, k) < 0; };
    const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), key, before);
    const auto placed = FEntries.insert(at, TEntry{key, std::move(item)});
    return static_cast<int>(placed - FEntries.begin());
}

TMonitoredItem& TMonitoredList::Items(int index)
{
    RequireIndex(index);
    return *FEntries[index].Item;
}

const TMonitoredItem& TMonitoredList::Items(int index) const
{
    RequireIndex(index);
    return *FEntries[index].Item;
}

const std::string& TMonitoredList::Keys(int index) const
{
    RequireIndex(index);
    return FEntries[index].Key;
}

void TMonitoredList::SetCapacity(int capacity)
{
    Require(capacity >= Count(), Module, "capacity below count");
    FEntries.reserve(static_cast<size_t>(capacity));
}

void TMonitoredList::Clear()
{
    FEntries.clear();
}

void TMonitoredList::Delete(int index)
{
    RequireIndex(index);
    FEntries.erase(FEntries.begin() + index);
}

void TMonitoredList::RemoveInactive()
{
    std::erase_if(FEntries, [](const TEntry& entry) { return !entry.Item->Active; });
}

int TMonitoredList::IndexOfName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(FEntries[i].Item->Name, name))
            return i;
    return -1;
}

int TMonitoredList::IndexOfItem(const TMonitoredItem* item) const
{
    Require(item != nullptr, Module, "item to look up is missing");
    return IndexOfName(item->Name);
}

int TMonitoredList::FindActivity(const std::string& appName, const std::string& url, std::uint8_t& matchKind) const
{
    const bool hasUrl = !TrimBlanks(url).empty();
    int appIndex = -1;
    for (int i = 0; i < Count(); ++i) {
        const std::string& name = FEntries[i].Item->Name;
        if (hasUrl && AddressMatches(name, url)) {
            matchKind = MatchKindWebSite;
            return i;
        }
        if (SameTextAscii(name, appName))
            appIndex = i;
    }
    matchKind = MatchKindApplication;
    return appIndex;
}

std::uint8_t TMonitoredList::ItemStatus(const TMonitoredItem* item, int& index, const std::string& ownExePath) const
{
    Require(item != nullptr, Module, "item to check is missing");
    // An unset own path (before start-up has set it) must not match an item without a name.
    if (!ownExePath.empty() && SameTextAscii(item->Name, ownExePath))
        return ItemStatusOwnProgram;
    index = IndexOfName(item->Name);
    if (index < 0)
        return ItemStatusNotListed;
    const TMonitoredItem& listed = *FEntries[index].Item;
    if (!listed.Active)
        return ItemStatusInactive;
    return listed.Checked ? ItemStatusActiveChecked : ItemStatusActiveUnchecked;
}

void TMonitoredList::MergeFrom(const TMonitoredList* source, const std::string& filter)
{
    Require(source != nullptr, Module, "source list is missing");
    const std::string lowerFilter = LowerCaseAscii(filter);
    for (const TEntry& entry : source->FEntries) {
        if (!PassesFilter(entry.Key, lowerFilter) || IndexOfName(entry.Item->Name) != -1)
            continue;
        Add(entry.Key, std::make_unique<TMonitoredItem>(*entry.Item));
    }
}

void TMonitoredList::CopyFrom(const TMonitoredList* source, std::uint8_t itemType, const std::string& filter)
{
    Require(source != nullptr, Module, "source list is missing");
    Clear();
    const std::string lowerFilter = LowerCaseAscii(filter);
    for (const TEntry& entry : source->FEntries) {
        if (itemType != ItemTypeAll && itemType != entry.Item->ItemType)
            continue;
        if (!PassesFilter(entry.Key, lowerFilter))
            continue;
        Add(entry.Key, std::make_unique<TMonitoredItem>(*entry.Item));
    }
}

void AddApplications(const std::vector<std::string>& lines, TMonitoredList* list)
{
    Require(list != nullptr, Module, "list to add applications to is missing");
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        std::uint8_t matchKind = 0;
        if (list->FindActivity(name, "", matchKind) != -1)
            continue;
        auto item = std::make_unique<TMonitoredItem>();
        item->Name = name;
        item->Caption = line.substr(eq + 1);
        item->ItemType = ItemTypeApplication;
        item->Active = true;
        const std::string key = item->Caption;
        list->Add(key, std::move(item));
    }
}

void FillListBox(IListBox& listBox, TMonitoredList* list, std::uint8_t itemType)
{
    Require(list != nullptr, Module, "list to show is missing");
    // The update bracket closes even when the control fails half-way.
    struct TUpdateBracket {
        IListBox& box;
        explicit TUpdateBracket(IListBox& b) : box(b) { box.BeginUpdate(); }
        ~TUpdateBracket() { box.EndUpdate(); }
    } bracket(listBox);

    listBox.Clear();
    listBox.Reserve(list->Count());
    for (int i = 0; i < list->Count(); ++i) {
        TMonitoredItem& item = list->Items(i);
        if (!item.Active)
            item.Checked = false;
        if (itemType == ItemTypeAll || itemType == item.ItemType)
            listBox.AddItem(item.Caption, &item);
    }
}

std::string StripScheme(const std::string& address)
{
    return DropThrough(address, "://");
}

std::string StripWww(const std::string& address)
{
    return DropThrough(address, "www.");
}

std::string NormalizeAddress(const std::string& address)
{
    return StripWww(StripScheme(address));
}

bool AddressMatches(const std::string& itemName, const std::string& url)
{
    const std::string site = NormalizeAddress(TrimBlanks(itemName));
    if (site.empty())
        return false;
    const std::string address = NormalizeAddress(TrimBlanks(url));
    const size_t at = address.find(site);
    if (at == std::string::npos)
        return false;
    // Anything before the site text must still be host: no path and no query in between.
    return address.find_first_of("/?") >= at;
}
