#pragma once
// Listed items for tests, built one way everywhere: a description with named fields, so no call
// depends on an argument order. Header-only.
#include <cstdint>
#include <memory>
#include <string>

#include "monitor/MonitoredObjects.h"

struct TListedItem {
    std::uint8_t Type = ItemTypeApplication;
    std::string Name;
    std::string Caption;
    bool Active = true;
    bool Checked = false;
};

inline std::unique_ptr<TMonitoredItem> MakeListedItem(const TListedItem& listed)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->ItemType = listed.Type;
    item->Name = listed.Name;
    item->Caption = listed.Caption;
    item->Active = listed.Active;
    item->Checked = listed.Checked;
    return item;
}

// Adds the item under its caption, as the program keys its lists.
inline void AddListed(TMonitoredList& list, const TListedItem& listed)
{
    list.Add(listed.Caption, MakeListedItem(listed));
}
