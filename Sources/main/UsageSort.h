#pragma once
// The order of the usage report, chosen by clicking a column header: the first click on a column
// sorts by it (time longest first, name and type from A), another click on the same column turns
// the order round. Unsorted, the report keeps the logger's order.
#include <string>

class IListBox;
class TMonitoredList;

enum class TUsageColumn : int { None = 0, Name, Type, Time };

class TUsageSort {
public:
    void ColumnClicked(TUsageColumn column);
    TUsageColumn Column() const { return FColumn; }
    bool Descending() const { return FDescending; }

    // Fills the list box with the report's items in this order (rows that tie keep the report's
    // order), each under its caption.
    void Fill(IListBox& listBox, TMonitoredList& report) const;
    // A header's caption with the mark of the order when the report is sorted by it: "Time ▼".
    std::string HeaderCaption(TUsageColumn column, const std::string& caption) const;

private:
    TUsageColumn FColumn = TUsageColumn::None;
    bool FDescending = false;
};
