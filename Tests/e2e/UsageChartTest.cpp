// The running program's usage chart over a log of several days, read from this process as a
// screen reader reads it: each day's bar by keyboard, and the day chosen with Enter shown in the
// report beneath.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DbDates.h"
#include "main/UsageReport.h"
#include "platform/ClockSource_win.h"
#include "platform/WinText.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"

namespace {

using UsageChart = TProgramScenarioTest;

const std::string Game = "C:\\Games\\game.exe";

// The name the running chart gives now, or nothing when the window has no chart shown.
std::wstring ChartName(HWND main)
{
    const std::vector<skintest::TAccessibleElement> elements = skintest::AccessibleElements(main);
    const auto chart = std::find_if(elements.begin(), elements.end(),
                                    [](const auto& element) { return element.Role == ROLE_SYSTEM_CHART; });
    return chart == elements.end() ? std::wstring() : chart->Name;
}

LONG ChartId(HWND main)
{
    for (const skintest::TAccessibleElement& element : skintest::AccessibleElements(main)) {
        if (element.Role == ROLE_SYSTEM_CHART)
            return element.Id;
    }
    return 0;
}

// Presses the key in the window and waits until the chart's name is no longer `before`.
std::wstring ChartNameAfter(HWND main, WPARAM key, const std::wstring& before)
{
    programwindows::PressKey(programwindows::Focused(main), key);
    std::wstring name = before;
    WaitUntil([&] { return (name = ChartName(main)) != before; }, 3000);
    return name;
}

bool HasElementNamed(HWND main, const std::wstring& name)
{
    const std::vector<std::wstring> names = skintest::AccessibleNames(main);
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST_F(UsageChart, ASeededLogShowsEachDaysTimeInTheChartAndTheDayChosenInItInTheReport)
{
    WriteEarlierStart("('TimeLimitSeconds', '3000')");
    const std::string listRow = "INSERT INTO applications_list VALUES(" + QuotedSql(Game) + ", 'Game', 1)";
    TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).ExecSQL(listRow);
    const std::string log = Narrow(dataFolder + L"actmondb.sqlite");
    TSQLiteDatabase(log).ExecSQL(listRow);
    // A minute after the 04:00 of the days before today: 20 minutes three days back, an hour and a
    // minute yesterday, in two rows.
    const TDateTime today = UsageDayStart(TWin32ClockSource().LocalNow());
    const TDateTime minute = EncodeTime(0, 1, 0);
    for (const auto& [daysBack, seconds] : {std::pair{3, 1200}, std::pair{1, 3000}, std::pair{1, 660}})
        ExecActivitySql(log, ActivityInsertSql(FormatDbDateTime(today - daysBack + minute), Game, "",
                                               "Desktop Application", seconds, 1));

    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForStartedMainWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(programwindows::RestoreMainWindow(main));
    ASSERT_TRUE(BringToFront(main));
    ASSERT_TRUE(programwindows::ChooseView(main, program.Id(), 4));
    ASSERT_TRUE(WaitUntil([&] { return ChartName(main) == L"Time per day"; }, 5000)) << Narrow(ChartName(main));

    // Tab to the chart; End puts its cursor on today's bar, Left goes a day back each time.
    const LONG chart = ChartId(main);
    for (int press = 0; press < 20 && skintest::AccessibleFocus(main) != chart; ++press) {
        programwindows::PressKey(programwindows::Focused(main), VK_TAB);
        WaitUntil([] { return false; }, 150);
    }
    ASSERT_EQ(skintest::AccessibleFocus(main), chart) << "Tab reaches the chart";
    const std::vector<std::wstring> times = {L"00:00", L"01:01", L"00:00", L"00:20", L"00:00", L"00:00", L"00:00"};
    std::wstring name = ChartNameAfter(main, VK_END, ChartName(main));
    for (int daysBack = 0; daysBack < static_cast<int>(times.size()); ++daysBack) {
        if (daysBack > 0)
            name = ChartNameAfter(main, VK_LEFT, name);
        EXPECT_EQ(name, L"Time per day: " + Widen(UsageDayText(today - daysBack)) + L": " + times[daysBack]);
    }
    EXPECT_EQ(ChartNameAfter(main, VK_LEFT, name), name) << "the week's first day is the chart's first bar";

    // Three days back, chosen with Enter: the report shows that day.
    for (int press = 0; press < 3; ++press)
        name = ChartNameAfter(main, VK_RIGHT, name);
    ASSERT_EQ(name, L"Time per day: " + Widen(UsageDayText(today - 3)) + L": 00:20");
    programwindows::PressKey(programwindows::Focused(main), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return HasElementNamed(main, Widen(UsageDayText(today - 3))); }, 3000))
        << "the day is written beside the steps";
    EXPECT_TRUE(HasElementNamed(main, L"Total: 00:20"));
    EXPECT_TRUE(program.Running());
}
