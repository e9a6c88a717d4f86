// The usage page's days, chart, total, sorting and export in the real main window: clicks on the
// day steps, the chart's bars and the column headers, and the system's save dialog writing a file
// whose sums match the activity log.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/DbDates.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "main/MainFRM.h"
#include "main/UsageChart_win.h"
#include "main/UsageReport.h"
#include "monitor/MonitoredObjects.h"
#include "platform/SystemFileContents.h"
#include "platform/WinText.h"
#include "skin/ListBox_win.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/MainWindowFixture.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

// The two applications listed in SetUp; the export test maps these paths back to their captions.
const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";

void LogAt(TDateTime at, const std::string& name, int seconds)
{
    // Writes one activity row straight into the log at the given time, so days other than today
    // can hold time.
    ExecActivitySql(ActivityDatabaseFileName(),
                    ActivityInsertSql(FormatDbDateTime(at), name, "", "Desktop Application", seconds, 1));
}

// Caption and seconds of each row with an item, in the list's order.
std::vector<std::pair<std::string, std::int32_t>> Rows(HWND listBox)
{
    // Rows without an item are skipped, so only listed items are compared.
    TWin32ListBox list(listBox);
    std::vector<std::pair<std::string, std::int32_t>> rows;
    for (int i = 0; i < list.Count(); ++i) {
        if (const TMonitoredItem* item = list.Item(i))
            rows.emplace_back(item->Caption, item->Duration);
    }
    return rows;
}

// A click in the middle of a control, as the system delivers it.
void ClickControl(TfrmMain& main, const TGraphicControl& control)
{
    // BoundsRect is in the form's units; its centre is scaled to device pixels so the click lands
    // on the control at any DPI. The pump lets the click be handled before the test checks its
    // result.
    const RECT r = control.BoundsRect();
    Click(main.Handle(), main.Scale().ToDevice((r.left + r.right) / 2), main.Scale().ToDevice((r.top + r.bottom) / 2));
    PumpMessages();
}

// Where a bar's column of the chart is drawn, in the window's client pixels.
RECT BarColumn(const TfrmMain& main, int index)
{
    // The slot is computed from the chart's own width, height and bar count, offset by the chart's
    // position and scaled to device pixels.
    const TUsageChart& chart = *main.chtUsage;
    const TChartRect slot =
        TUsageChartLayout(chart.Width(), chart.Height(), static_cast<int>(chart.Bars().size())).BarSlot(index);
    const TDpiScale& scale = main.Scale();
    return {scale.ToDevice(chart.Left() + slot.Left), scale.ToDevice(chart.Top() + slot.Top),
            scale.ToDevice(chart.Left() + slot.Right), scale.ToDevice(chart.Top() + slot.Bottom)};
}

POINT BarFoot(const TfrmMain& main, int index)
{
    const RECT column = BarColumn(main, index);
    // Three pixels above the column's bottom, on its centre line, so the point lies inside a short
    // bar.
    return {(column.left + column.right) / 2, column.bottom - 3};
}

int PeriodShown(const TfrmMain& main)
{
    // CB_GETCURSEL answers -1 when no row is selected, which is how a day outside the list's
    // periods shows.
    return static_cast<int>(SendMessageW(main.cbxUsage_Period, CB_GETCURSEL, 0, 0));
}

class UsagePage : public MainWindow {
protected:
    // Day totals set up here: today Game 600; yesterday Editor 3600 and Game 60; the day before
    // Game 1200 and Editor 5.
    void SetUp() override
    {
        MainWindow::SetUp();
        ListApplication("Game", Game);
        ListApplication("Editor", Editor);
        // Today, yesterday and the day before, each an hour after its 04:00 (today's now).
        const TDateTime today = UsageDayStart(ProgramNow());
        LogSeconds(Game, 600);
        LogAt(today - 1 + OneHour, Editor, 3600);
        LogAt(today - 1 + OneHour, Game, 60);
        LogAt(today - 2 + OneHour, Game, 1200);
        LogAt(today - 2 + OneHour, Editor, 5);
    }
};

}  // namespace

TEST_F(UsagePage, StepsThroughTheDaysWithTheirTotals)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewUsageExecute();
    PumpMessages();
    // Seven periods in the list.
    EXPECT_EQ(SendMessageW(main.cbxUsage_Period, CB_GETCOUNT, 0, 0), 7);
    // Editor is listed with 0 seconds on a day it has no time.
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (decltype(Rows(nullptr)){{"Editor", 0}, {"Game", 600}}));
    // 600 seconds is 00:10.
    EXPECT_EQ(main.lblUsage_Total->Caption(), "Total: 00:10");
    // The caption's first four characters are skipped so only its date is compared.
    EXPECT_EQ(main.lblUsage_Day->Caption().substr(4), FormatDbDate(UsageDayStart(ProgramNow())));
    EXPECT_FALSE(main.btnUsage_DayForward->Enabled()) << "nothing after today";

    ClickControl(main, *main.btnUsage_DayBack);
    EXPECT_EQ(PeriodShown(main), static_cast<int>(TUsagePeriod::Yesterday));
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (decltype(Rows(nullptr)){{"Editor", 3600}, {"Game", 60}}));
    // 3600 + 60 = 3660 seconds, which is 01:01.
    EXPECT_EQ(main.lblUsage_Total->Caption(), "Total: 01:01");

    ClickControl(main, *main.btnUsage_DayBack);
    EXPECT_EQ(PeriodShown(main), -1) << "an earlier day is no row of the list";
    EXPECT_EQ(main.lblUsage_Day->Caption().substr(4), FormatDbDate(UsageDayStart(ProgramNow()) - 2));
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (decltype(Rows(nullptr)){{"Editor", 5}, {"Game", 1200}}));
    // Showing the page again keeps the day.
    main.actViewMainExecute();
    main.actViewUsageExecute();
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (decltype(Rows(nullptr)){{"Editor", 5}, {"Game", 1200}}));

    // Two steps forward from the day before yesterday return to today, which selects the Today row
    // again.
    ClickControl(main, *main.btnUsage_DayForward);
    ClickControl(main, *main.btnUsage_DayForward);
    EXPECT_EQ(PeriodShown(main), static_cast<int>(TUsagePeriod::Today));

    // A period of days: the total and the average per day.
    SendMessageW(main.cbxUsage_Period, CB_SETCURSEL, static_cast<WPARAM>(TUsagePeriod::Last7Days), 0);
    main.cbxUsage_PeriodChange();
    // The week holds 600 + 3660 + 1205 = 5465 seconds, 01:31; 5465 / 7 is about 780 seconds, 00:13
    // per day.
    EXPECT_EQ(main.lblUsage_Total->Caption(), "Total: 01:31, per day: 00:13");
    EXPECT_EQ(main.lblUsage_Day->Caption(), "");
}

TEST_F(UsagePage, TheChartShowsEachDaysTimeAgainstTheLimitAndAClickOnABarShowsThatDay)
{
    // A 3000-second limit lies between yesterday's 3660 and the day before's 1205.
    SetLimit(3000, TExpirationAction::ReminderOnly);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    ASSERT_TRUE(BringToFront(main.Handle()));
    SendMessageW(main.cbxUsage_Period, CB_SETCURSEL, static_cast<WPARAM>(TUsagePeriod::Last7Days), 0);
    main.actViewUsageExecute();
    PumpMessages();
    const auto seconds = [&main] {
        std::vector<std::int64_t> values;
        for (const TUsageChartBar& bar : main.chtUsage->Bars())
            values.push_back(bar.Seconds);
        return values;
    };
    // The rolling week's start falls within its first day, which the chart shows whole.
    EXPECT_EQ(seconds(), (std::vector<std::int64_t>{0, 0, 0, 0, 0, 1205, 3660, 600}));
    // Yesterday passed the limit: its top is drawn in the warm colour, the day before's is not.
    EXPECT_GT(PixelsOfColor(main.Handle(), BarColumn(main, 6), UsageOverLimitColor), 0);
    EXPECT_GT(PixelsOfColor(main.Handle(), BarColumn(main, 5), UsageBarColor), 0);
    EXPECT_EQ(PixelsOfColor(main.Handle(), BarColumn(main, 5), UsageOverLimitColor), 0);
    EXPECT_EQ(PixelsOfColor(main.Handle(), BarColumn(main, 4), UsageBarColor), 0) << "no time, no bar";

    const POINT yesterday = BarFoot(main, 6);
    // A posted mouse move over yesterday's bar sets the chart's hint to that day and its 3660
    // seconds.
    PostMessageW(main.Handle(), WM_MOUSEMOVE, 0, PointParam(yesterday.x, yesterday.y));
    PumpMessages();
    EXPECT_EQ(main.chtUsage->Hint(), UsageDayText(UsageDayStart(ProgramNow()) - 1) + ": 01:01");

    const POINT dayBefore = BarFoot(main, 5);
    // A click on the day before's bar shows that day, which is no row of the period list.
    Click(main.Handle(), dayBefore.x, dayBefore.y);
    PumpMessages();
    EXPECT_EQ(PeriodShown(main), -1);
    EXPECT_EQ(main.lblUsage_Day->Caption().substr(4), FormatDbDate(UsageDayStart(ProgramNow()) - 2));
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (decltype(Rows(nullptr)){{"Editor", 5}, {"Game", 1200}}));
    ASSERT_EQ(seconds().size(), 8u) << "the week's days stay in the chart";
    // Only the clicked bar is marked chosen.
    for (std::size_t i = 0; i < main.chtUsage->Bars().size(); ++i)
        EXPECT_EQ(main.chtUsage->Bars()[i].Chosen, i == 5) << i;
    // The day steps go on from the clicked day, the chart marking each.
    ClickControl(main, *main.btnUsage_DayForward);
    EXPECT_EQ(PeriodShown(main), static_cast<int>(TUsagePeriod::Yesterday));
    EXPECT_TRUE(main.chtUsage->Bars()[6].Chosen);

    // By keyboard: Tab to the chart, two days back from the chosen one with the left arrow, Enter.
    TTabWalk walk(main.Handle(), {{main.cbxUsage_Period, "cbxUsage_Period"},
                                  {main.lbxUsage_Applications, "lbxUsage_Applications"}});
    const auto key = [](WORD virtualKey) { return [virtualKey] { TypeKeys({}, virtualKey); }; };
    // The last step waits for Enter to be handled: timer ticks come after the input before them.
    TModalScript script(Steps({walk.To("Time per day"), {key(VK_LEFT), key(VK_LEFT), key(VK_RETURN), [] {}}}));
    RunScript(script);
    EXPECT_FALSE(script.TimedOut());
    const TDateTime threeDaysBack = UsageDayStart(ProgramNow()) - 3;
    EXPECT_EQ(main.lblUsage_Day->Caption(), UsageDayText(threeDaysBack));
    EXPECT_TRUE(main.chtUsage->Bars()[4].Chosen);
    // The cursor stays on the chosen bar, which the chart's name tells.
    EXPECT_EQ(main.chtUsage->AccessibleName(), L"Time per day: " + Widen(UsageDayText(threeDaysBack)) + L": 00:00");
}

TEST_F(UsagePage, HeaderClicksSortTheReport)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    SendMessageW(main.cbxUsage_Period, CB_SETCURSEL, static_cast<WPARAM>(TUsagePeriod::Last7Days), 0);
    main.actViewUsageExecute();
    PumpMessages();
    using TRows = decltype(Rows(nullptr));
    // Sorted by name at first: Editor before Game.
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Editor", 3605}, {"Game", 1860}}));

    // The first click on Name keeps the ascending order and marks the header with an up arrow.
    ClickControl(main, *main.lblUsage_Columns[0]);
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Editor", 3605}, {"Game", 1860}}));
    EXPECT_EQ(main.lblUsage_Columns[0]->Caption(), "Name \u25B2");
    // A second click on the same header reverses the order.
    ClickControl(main, *main.lblUsage_Columns[0]);
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Game", 1860}, {"Editor", 3605}}));
    // Time: longest first.
    ClickControl(main, *main.lblUsage_Columns[2]);
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Editor", 3605}, {"Game", 1860}}));
    EXPECT_EQ(main.lblUsage_Columns[0]->Caption(), "Name");
    EXPECT_EQ(main.lblUsage_Columns[2]->Caption(), "Time \u25BC");
    // The order holds for another day.
    ClickControl(main, *main.btnUsage_DayBack);
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Editor", 3600}, {"Game", 60}}));
    // A second click on Time reverses it to shortest first.
    ClickControl(main, *main.lblUsage_Columns[2]);
    EXPECT_EQ(Rows(main.lbxUsage_Applications), (TRows{{"Game", 60}, {"Editor", 3600}}));
}

TEST_F(UsagePage, ExportWritesTheFileChosenInTheSaveDialogWithTheLogsSums)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    SendMessageW(main.cbxUsage_Period, CB_SETCURSEL, static_cast<WPARAM>(TUsagePeriod::Last7Days), 0);
    main.actViewUsageExecute();
    PumpMessages();
    const std::string file = TestFolders().File("usage-export.csv");
    // Deleted first so a file left from an earlier run cannot pass the checks.
    DeleteFileW(Widen(file).c_str());
    std::wstring title, suggested;
    // The empty first step gives the dialog a turn to open; the second reads its title and
    // suggested name and types the file's path; the third presses OK.
    TModalScript script({
        [] {},
        [&] {
            const HWND dialog = OwnedDialog(main.Handle());
            // Without a dialog the step returns, and the title check below fails instead.
            if (!dialog)
                return;
            title = WindowTitle(dialog);
            wchar_t name[MAX_PATH] = {};
            SendMessageW(dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(name));
            suggested = name;
            SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(Widen(file).c_str()));
        },
        [&] {
            if (const HWND dialog = OwnedDialog(main.Handle()))
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
    });
    ClickControl(main, *main.btnUsage_Export);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Save As");
    // The suggested name must begin with the prefix; the rest is not checked.
    EXPECT_EQ(suggested.rfind(L"Keldrami usage ", 0), 0u) << suggested;

    const TFileRead written = SystemFileContents().Read(file);
    ASSERT_EQ(written.State, TFileRead::Read);
    // The file must start with the UTF-8 byte order mark and a header line ended by CRLF.
    ASSERT_EQ(written.Content.rfind("\xEF\xBB\xBF" "Date,Name,Type,Seconds,Time\r\n", 0), 0u);
    // The file's seconds per item against the log's rows of the week.
    std::map<std::string, std::int64_t> fileSums;
    // substr(3) skips the three mark bytes, and the first getline drops the header.
    std::istringstream lines(written.Content.substr(3));
    std::string line;
    std::getline(lines, line);
    int days = 0;
    while (std::getline(lines, line)) {
        // Splitting on "\n" leaves each line's "\r" on its fifth field, which is not used.
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        ASSERT_EQ(fields.size(), 5u) << line;
        // Field 1 is the name and field 3 the seconds; the sums per name are compared with the
        // log.
        fileSums[fields[1]] += std::stoll(fields[3]);
        ++days;
    }
    // One row per item and day with time.
    EXPECT_EQ(days, 5) << "today's game, yesterday's two and the day before's two";
    const TUsageRange week = UsagePeriodRange(static_cast<int>(TUsagePeriod::Last7Days), ProgramNow());
    std::map<std::string, std::int64_t> logSums;
    // Sums the log's durations per application from the week's start, turned into the same
    // captions the file uses.
    const auto table = ActivityTable(
        ActivityDatabaseFileName(),
        "SELECT CASE app_name WHEN " + QuotedSql(Game) + " THEN 'Game' ELSE 'Editor' END AS caption, "
        "SUM(duration) AS total FROM applications WHERE date_created >= " + QuotedSql(FormatDbDateTime(week.From)) +
            " GROUP BY app_name");
    // MoveFirst reports whether there is a row; the loop reads every row into the map.
    for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next())
        logSums[table->AsText("caption")] = table->AsInt64("total");
    EXPECT_EQ(fileSums, logSums);
    // Game's week is 600 + 60 + 1200 = 1860 seconds.
    EXPECT_EQ(fileSums["Game"], 1860);
}
