#pragma once
// A list box without a window for the item lists' tests: it keeps the lines and items shown and
// records every call in order. Header-only.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/ListBox.h"

class TFakeListBox : public IListBox {
public:
    // Every call, in order: "BeginUpdate", "EndUpdate", "Clear", "Reserve 4", "Add <text>".
    std::vector<std::string> Calls;
    // What the box shows now.
    std::vector<std::string> Lines;
    std::vector<TMonitoredItem*> Items;
    // BeginUpdate calls not yet ended.
    int UpdateDepth = 0;
    int Clears = 0;
    // Makes AddItem throw, as a failing control would.
    bool FailOnAdd = false;
    // Called at each Clear, before the lines go.
    std::function<void()> OnClear;

    void BeginUpdate() override
    {
        Calls.push_back("BeginUpdate");
        ++UpdateDepth;
    }
    void EndUpdate() override
    {
        Calls.push_back("EndUpdate");
        --UpdateDepth;
    }
    void Clear() override
    {
        Calls.push_back("Clear");
        ++Clears;
        if (OnClear)
            OnClear();
        Lines.clear();
        Items.clear();
    }
    void Reserve(int count) override { Calls.push_back("Reserve " + std::to_string(count)); }
    void AddItem(const std::string& text, TMonitoredItem* item) override
    {
        if (FailOnAdd)
            throw std::runtime_error("control failed");
        Calls.push_back("Add " + text);
        Lines.push_back(text);
        Items.push_back(item);
    }
};
