#pragma once
// What the item lists need from a list box control: lines of text, each with an item attached.
// The Win32 window layer implements it; the item stays owned by its list.
#include <string>

class TMonitoredItem;

class IListBox {
public:
    virtual ~IListBox() = default;
    // Changes between the two are drawn once, at EndUpdate.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    virtual void Reserve(int count) = 0;
    virtual void AddItem(const std::string& text, TMonitoredItem* item) = 0;
};
