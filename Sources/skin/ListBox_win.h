#pragma once
// A real list box control behind the item lists' IListBox: one row per item, its text kept by the
// control (LBS_HASSTRINGS) and the item attached as the row's data. Owner-drawn lists read the
// item of a row back from the data when they paint it.
#include <windows.h>

#include <string>

#include "monitor/ListBox.h"

class TWin32ListBox : public IListBox {
public:
    explicit TWin32ListBox(HWND listBox) : FListBox(listBox) {}

    HWND Handle() const { return FListBox; }
    // Brackets nest; the control draws again when the outermost one closes.
    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    void Reserve(int count) override;
    void AddItem(const std::string& text, TMonitoredItem* item) override;

    int Count() const;
    std::string Text(int index) const;
    // Null for a row without an item, such as the padding rows.
    TMonitoredItem* Item(int index) const;
    void Delete(int index);
    // -1 when no row is selected.
    int ItemIndex() const;
    // The item of the selected row; null when no row is selected or the row has no item.
    TMonitoredItem* SelectedItem() const;
    void SetItemIndex(int index);

    // The item of the row being drawn.
    static TMonitoredItem* ItemOf(const DRAWITEMSTRUCT& row);

private:
    HWND FListBox;
    int FUpdateDepth = 0;
};
