#include "main/UsageSort.h"

#include <algorithm>
#include <vector>

#include "core/AsciiText.h"
#include "monitor/ListBox.h"
#include "monitor/MonitoredObjects.h"

void TUsageSort::ColumnClicked(TUsageColumn column)
{
    if (column == FColumn) {
        FDescending = !FDescending;
        return;
    }
    FColumn = column;
    FDescending = column == TUsageColumn::Time;
}

void TUsageSort::Fill(IListBox& listBox, TMonitoredList& report) const
{
    if (FColumn == TUsageColumn::None) {
        FillListBox(listBox, &report, ItemTypeAll);
        return;
    }
    std::vector<TMonitoredItem*> items;
    items.reserve(static_cast<std::size_t>(report.Count()));
    for (int i = 0; i < report.Count(); ++i)
        items.push_back(&report.Items(i));
    const auto before = [this](const TMonitoredItem* a, const TMonitoredItem* b) {
        switch (FColumn) {
        case TUsageColumn::Name:
            return LowerCaseAscii(a->Caption) < LowerCaseAscii(b->Caption);
        case TUsageColumn::Type:
            return a->ItemTypeName() < b->ItemTypeName();
        case TUsageColumn::Time:
        case TUsageColumn::None:
            break;
        }
        return a->Duration < b->Duration;
    };
    std::stable_sort(items.begin(), items.end(), [&](const TMonitoredItem* a, const TMonitoredItem* b) {
        return FDescending ? before(b, a) : before(a, b);
    });
    listBox.Clear();
    listBox.Reserve(static_cast<int>(items.size()));
    for (TMonitoredItem* item : items)
        listBox.AddItem(item->Caption, item);
}

std::string TUsageSort::HeaderCaption(TUsageColumn column, const std::string& caption) const
{
    if (column != FColumn || column == TUsageColumn::None)
        return caption;
    return caption + (FDescending ? " \u25BC" : " \u25B2");
}
