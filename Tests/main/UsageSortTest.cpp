#include "main/UsageSort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monitor/ListBox.h"
#include "monitor/MonitoredObjects.h"
#include "support/FakeListBox.h"

namespace {

void Add(TMonitoredList& list, const std::string& caption, std::uint8_t type, std::int32_t seconds)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = caption;
    item->Name = caption;
    item->ItemType = type;
    item->Duration = seconds;
    item->Active = true;
    list.Add(caption, std::move(item));
}

}  // namespace

TEST(UsageSort, HeaderClicksChooseTheOrder)
{
    TMonitoredList report;
    Add(report, "news.example", ItemTypeWebSite, 300);
    Add(report, "Game", ItemTypeApplication, 900);
    Add(report, "editor", ItemTypeApplication, 60);
    Add(report, "Chess", ItemTypeApplication, 300);
    using TLines = std::vector<std::string>;
    const struct {
        std::vector<TUsageColumn> Clicks;
        TLines Expected;
        std::string TimeHeader;
    } cases[] = {
        // The report's own order: by caption.
        {{}, {"Chess", "editor", "Game", "news.example"}, "Time"},
        // Longest first on the first click; ties keep the report's order.
        {{TUsageColumn::Time}, {"Game", "Chess", "news.example", "editor"}, "Time \u25BC"},
        {{TUsageColumn::Time, TUsageColumn::Time}, {"editor", "Chess", "news.example", "Game"}, "Time \u25B2"},
        // Names from A, letter case aside.
        {{TUsageColumn::Name}, {"Chess", "editor", "Game", "news.example"}, "Time"},
        {{TUsageColumn::Name, TUsageColumn::Name}, {"news.example", "Game", "editor", "Chess"}, "Time"},
        {{TUsageColumn::Type}, {"Chess", "editor", "Game", "news.example"}, "Time"},
        {{TUsageColumn::Type, TUsageColumn::Type}, {"news.example", "Chess", "editor", "Game"}, "Time"},
        // Another column starts with its own first order.
        {{TUsageColumn::Name, TUsageColumn::Time}, {"Game", "Chess", "news.example", "editor"}, "Time \u25BC"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TUsageSort sort;
        for (TUsageColumn column : cases[i].Clicks)
            sort.ColumnClicked(column);
        TFakeListBox listBox;
        sort.Fill(listBox, report);
        EXPECT_EQ(listBox.Lines, cases[i].Expected) << "case " << i;
        for (std::size_t row = 0; row < listBox.Items.size(); ++row)
            EXPECT_EQ(listBox.Items[row]->Caption, listBox.Lines[row]) << "the row holds its own item";
        EXPECT_EQ(sort.HeaderCaption(TUsageColumn::Time, "Time"), cases[i].TimeHeader) << "case " << i;
    }
}
