#include "main/UsageReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/ProgramClock.h"
#include "monitor/ListBox.h"
#include "monitor/UsageLogger.h"
#include "support/FakeClockSource.h"
#include "support/FakeListBox.h"
#include "support/ProgramDataFolder.h"

namespace {

const TDateTime Monday = EncodeDate(2026, 5, 4);

bool SameSecond(TDateTime a, TDateTime b)
{
    return std::fabs(a - b) * SecondsPerDay < 0.001;
}

const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";

// A list box that keeps its lines, and notes the seconds of the logger's report each time it was
// emptied.
}  // namespace

TEST(UsagePeriod, ItemsInOrder)
{
    EXPECT_EQ(UsagePeriodItems(), (std::vector<std::string>{"Today", "Last 24 Hours", "Last 7 Days", "Last 14 Days",
                                                            "Last 30 Days", "Last 3 months", "Yesterday"}));
}

TEST(UsagePeriod, StartOfEachPeriod)
{
    const struct {
        int Period;
        TDateTime Now;
        TDateTime Expected;
    } cases[] = {
        // Today begins at the most recent 04:00: yesterday's before 04:00, today's from 04:00 on.
        {0, Monday + EncodeTime(2, 0, 0), Monday - 1 + EncodeTime(4, 0, 0)},
        {0, Monday + EncodeTime(3, 59, 59), Monday - 1 + EncodeTime(4, 0, 0)},
        {0, Monday + EncodeTime(4, 0, 0), Monday + EncodeTime(4, 0, 0)},
        {0, Monday + EncodeTime(0, 0, 0), Monday - 1 + EncodeTime(4, 0, 0)},
        {0, Monday + EncodeTime(23, 59, 59), Monday + EncodeTime(4, 0, 0)},
        // A row the list does not have counts as today.
        {7, Monday + EncodeTime(15, 0, 0), Monday + EncodeTime(4, 0, 0)},
        // The others reach back whole days from now.
        {1, Monday + EncodeTime(2, 0, 0), Monday - 1 + EncodeTime(2, 0, 0)},
        {2, Monday + EncodeTime(15, 30, 0), Monday - 7 + EncodeTime(15, 30, 0)},
        {3, Monday + EncodeTime(15, 30, 0), Monday - 14 + EncodeTime(15, 30, 0)},
        {4, Monday + EncodeTime(15, 30, 0), Monday - 30 + EncodeTime(15, 30, 0)},
        {5, Monday + EncodeTime(15, 30, 0), Monday - 90 + EncodeTime(15, 30, 0)},
        // Yesterday begins a day before today's 04:00.
        {6, Monday + EncodeTime(2, 0, 0), Monday - 2 + EncodeTime(4, 0, 0)},
        {6, Monday + EncodeTime(4, 0, 0), Monday - 1 + EncodeTime(4, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameSecond(UsagePeriodStart(c.Period, c.Now), c.Expected))
            << "period " << c.Period << " at " << FormatDbDateTime(c.Now) << " starts at "
            << FormatDbDateTime(UsagePeriodStart(c.Period, c.Now));
}

class UsageReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        TProgramDataFolder::List(1, Game, "Game");
        TProgramDataFolder::List(1, Editor, "Editor");
        // Yesterday 03:30, yesterday 05:00, today 01:00 and 01:59:59.
        TProgramDataFolder::ApplicationRow(Monday - 1 + EncodeTime(3, 30, 0), Game, 100);
        TProgramDataFolder::ApplicationRow(Monday - 1 + EncodeTime(5, 0, 0), Game, 20);
        TProgramDataFolder::ApplicationRow(Monday + EncodeTime(1, 0, 0), Game, 3);
        TProgramDataFolder::ApplicationRow(Monday + EncodeTime(1, 59, 59), Editor, 7);
        // Ten days ago.
        TProgramDataFolder::ApplicationRow(Monday - 10 + EncodeTime(12, 0, 0), Editor, 1000);
    }

    // The report's durations by caption, in list order.
    static std::vector<std::pair<std::string, std::int32_t>> Rows(const TFakeListBox& listBox)
    {
        std::vector<std::pair<std::string, std::int32_t>> rows;
        for (std::size_t i = 0; i < listBox.Lines.size(); ++i)
            rows.emplace_back(listBox.Lines[i], listBox.Items[i]->Duration);
        return rows;
    }

    TProgramDataFolder folder;
    TFakeProgramClock clock{Monday + EncodeTime(2, 0, 0)};
};

TEST_F(UsageReport, EachPeriodAtTwoInTheMorning)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TFakeListBox listBox;
    using TRows = std::vector<std::pair<std::string, std::int32_t>>;
    const struct {
        TUsagePeriod Period;
        TRows Expected;
    } cases[] = {
        // Since yesterday's 04:00: not the row of 03:30.
        {TUsagePeriod::Today, {{"Editor", 7}, {"Game", 23}}},
        // Since yesterday's 02:00: the row of 03:30 too.
        {TUsagePeriod::Last24Hours, {{"Editor", 7}, {"Game", 123}}},
        {TUsagePeriod::Last7Days, {{"Editor", 7}, {"Game", 123}}},
        {TUsagePeriod::Last14Days, {{"Editor", 1007}, {"Game", 123}}},
        // The whole day before: from the day before yesterday's 04:00 to yesterday's 03:59:59.
        {TUsagePeriod::Yesterday, {{"Editor", 0}, {"Game", 100}}},
    };
    for (const auto& c : cases) {
        ShowUsageReport(logger, listBox, static_cast<int>(c.Period), ProgramNow());
        EXPECT_EQ(Rows(listBox), c.Expected) << UsagePeriodItems()[static_cast<int>(c.Period)];
        // The list refers into the report itself.
        for (std::size_t i = 0; i < listBox.Items.size(); ++i)
            EXPECT_EQ(listBox.Items[i], &logger.ReportList().Items(static_cast<int>(i)));
    }
}

TEST_F(UsageReport, TotalUnderTheListWithTheAverageOverSeveralDays)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TFakeListBox listBox;
    const struct {
        TUsagePeriod Period;
        std::string Expected;
    } cases[] = {
        {TUsagePeriod::Today, "Total: 00:00"},
        {TUsagePeriod::Last14Days, "Total: 18:52, per day: 01:20"},
    };
    // Hours of the editor, so the minutes show.
    TProgramDataFolder::ApplicationRow(Monday - 3 + EncodeTime(12, 0, 0), Editor, 66805);
    for (const auto& c : cases) {
        ShowUsageReport(logger, listBox, static_cast<int>(c.Period), ProgramNow());
        EXPECT_EQ(UsageTotalText(logger.ReportList(), UsagePeriodDays(static_cast<int>(c.Period))), c.Expected);
    }
}

TEST_F(UsageReport, LeavesTheDaysTotalAlone)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    const std::int32_t today = logger.Total;
    ASSERT_EQ(today, 30);
    TFakeListBox listBox;
    ShowUsageReport(logger, listBox, static_cast<int>(TUsagePeriod::Last3Months), ProgramNow());
    EXPECT_EQ(Rows(listBox), (std::vector<std::pair<std::string, std::int32_t>>{{"Editor", 1007}, {"Game", 123}}));
    EXPECT_EQ(logger.Total, today);
}

TEST_F(UsageReport, ListLetsGoOfTheOldReportBeforeItIsReloaded)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TFakeListBox listBox;
    ShowUsageReport(logger, listBox, static_cast<int>(TUsagePeriod::Today), ProgramNow());
    // The seconds of the report behind the list at each clearing.
    std::vector<std::int32_t> reportSecondsAtClear;
    listBox.OnClear = [&] {
        std::int32_t seconds = 0;
        for (int i = 0; i < logger.ReportList().Count(); ++i)
            seconds += logger.ReportList().Items(i).Duration;
        reportSecondsAtClear.push_back(seconds);
    };
    ShowUsageReport(logger, listBox, static_cast<int>(TUsagePeriod::Last7Days), ProgramNow());
    // The list was first emptied while it still showed today's report (30 s), not the week's (130 s).
    ASSERT_FALSE(reportSecondsAtClear.empty());
    EXPECT_EQ(reportSecondsAtClear.front(), 30);
}

TEST_F(UsageReport, RowTimeGoesOnPastADay)
{
    // The editor runs 30 hours over the last week and 48:34 over the last month.
    TProgramDataFolder::ApplicationRow(Monday - 3 + EncodeTime(12, 0, 0), Editor, 36000);
    TProgramDataFolder::ApplicationRow(Monday - 4 + EncodeTime(12, 0, 0), Editor, 36000);
    TProgramDataFolder::ApplicationRow(Monday - 5 + EncodeTime(12, 0, 0), Editor, 35993);
    TProgramDataFolder::ApplicationRow(Monday - 20 + EncodeTime(12, 0, 0), Editor, 65840);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TFakeListBox listBox;
    const struct {
        TUsagePeriod Period;
        std::string Expected;
    } cases[] = {
        {TUsagePeriod::Today, "00:00"},
        {TUsagePeriod::Last7Days, "30:00"},
        {TUsagePeriod::Last30Days, "48:34"},
    };
    for (const auto& c : cases) {
        ShowUsageReport(logger, listBox, static_cast<int>(c.Period), ProgramNow());
        ASSERT_EQ(listBox.Lines.front(), "Editor");
        EXPECT_EQ(ActivityTimeText(*listBox.Items.front()), c.Expected)
            << UsagePeriodItems()[static_cast<int>(c.Period)];
    }
}
