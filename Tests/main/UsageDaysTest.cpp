/*
 * Tests the per-day usage totals read from the activity database. UsageDaysOf cuts a range at each
 * 04:00, UsageDayTotals sums each day's listed items, and ReadBarSeconds fills the chart bars.
 * ExportUsage asks for a file, opens the totals only once a file is chosen, and writes the CSV.
 * The fixture lists two applications and one site, then writes activity rows just either side of
 * the 04:00 boundaries. Every test can so check which day a second lands in, and that the day sums
 * agree with the report statements.
 */
#include "main/UsageDays.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/DbDates.h"
#include "core/PathText.h"
#include "main/UsageChart.h"
#include "main/UsageCsv.h"
#include "main/UsageExport.h"
#include "platform/SystemFileContents.h"
#include "skin/CommonDialogs.h"
#include "storage/ActivityLog.h"
#include "monitor/UsageLogger.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/ListedItems.h"
#include "support/ProgramDataFolder.h"

namespace {

const TDateTime Monday = EncodeDate(2026, 5, 4);
const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";
const std::string Site = "news.example";

// A browser row whose URL lies on the listed site, so its seconds count for "News" as a web item.
void SiteRow(TDateTime at, int seconds)
{
    TProgramDataFolder::Exec(ActivityDatabaseFileName(),
                             "INSERT INTO applications VALUES(" + QuotedSql(FormatDbDateTime(at)) +
                                 ", 'C:\\Browsers\\browser.exe', 'https://news.example/today', 'Web Browser', " +
                                 std::to_string(seconds) + ", 2)");
}

class UsageDays : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kind 1 lists applications and kind 2 lists sites, which show later as "App" and "Web".
        TProgramDataFolder::List(1, Game, "Game, the");
        TProgramDataFolder::List(1, Editor, "Editor");
        TProgramDataFolder::List(2, Site, "News");
        // Around Sunday's and Monday's 04:00, and one row well before.
        TProgramDataFolder::ApplicationRow(Monday - 1 + EncodeTime(3, 59, 59), Game, 100);
        TProgramDataFolder::ApplicationRow(Monday - 1 + EncodeTime(4, 0, 0), Game, 20);
        TProgramDataFolder::ApplicationRow(Monday - 1 + EncodeTime(23, 0, 0), Editor, 40);
        SiteRow(Monday + EncodeTime(1, 0, 0), 5);
        TProgramDataFolder::ApplicationRow(Monday + EncodeTime(3, 59, 59), Game, 3);
        TProgramDataFolder::ApplicationRow(Monday + EncodeTime(4, 0, 0), Game, 7);
        SiteRow(Monday + EncodeTime(14, 0, 0), 11);
        TProgramDataFolder::ApplicationRow(Monday - 10 + EncodeTime(12, 0, 0), Editor, 1000);
        // Deleted again: the hourly totals follow.
        TProgramDataFolder::ApplicationRow(Monday - 2 + EncodeTime(12, 0, 0), Editor, 50000);
        TProgramDataFolder::Exec(ActivityDatabaseFileName(), "DELETE FROM applications WHERE duration = 50000");
    }

    // Seconds per caption of the report statements over the whole range.
    static std::map<std::string, std::int64_t> ReportTotals(const TUsageRange& range)
    {
        std::map<std::string, std::int64_t> totals;
        const std::string from = FormatDbDateTime(range.From), to = FormatDbDateTime(range.To);
        for (const std::string& sql : {ApplicationsReportTotalsSql(from, to), WebsitesReportTotalsSql(from, to)}) {
            const auto table = ActivityTable(ActivityDatabaseFileName(), sql);
            // MoveFirst returns false on an empty table, so the loop never starts.
            for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next()) {
                if (table->AsInt64("total_duration") > 0)
                    totals[table->AsText("caption")] += table->AsInt64("total_duration");
            }
        }
        return totals;
    }

    TProgramDataFolder folder;
    TSQLiteDatabase log{ActivityDatabaseFileName()};
};

class TAnsweringSaveDialog : public TSaveFileDialog {
public:
    std::optional<std::string> Answer;
    std::vector<TSaveFileRequest> Asked;
    std::optional<std::string> SaveFile(const TSaveFileRequest& request) override
    {
        Asked.push_back(request);
        return Answer;
    }
};

}  // namespace

TEST(UsageDaysOf, CutsTheRangeAtEach0400)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    // A start at 02:30 gives a first piece that ends at 03:59:59 the same morning; the last piece
    // ends at now.
    const std::vector<TUsageRange> days = UsageDaysOf({Monday - 2 + EncodeTime(2, 30, 0), now});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"2026-05-02 02:30:00", "2026-05-02 03:59:59"},
        {"2026-05-02 04:00:00", "2026-05-03 03:59:59"},
        {"2026-05-03 04:00:00", "2026-05-04 03:59:59"},
        {"2026-05-04 04:00:00", "2026-05-04 15:00:00"},
    };
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(FormatDbDateTime(days[i].From), expected[i].first) << i;
        EXPECT_EQ(FormatDbDateTime(days[i].To), expected[i].second) << i;
    }
    // 5000 days back would give over 5000 pieces, but only 401 come back.
    EXPECT_EQ(UsageDaysOf({now - 5000, now}).size(), 401u) << "bounded";
}

TEST_F(UsageDays, EachDaysItemsWithTheirSeconds)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    // Sunday's day, from 04:00 Sunday to 03:59:59 Monday, holds Game 20 + 3 = 23, Editor 40 and
    // News 5 from 01:00 Monday.
    const std::vector<TUsageDayTotal> expected = {
        {"2026-05-02", "Game, the", "App", 100},
        {"2026-05-03", "News", "Web", 5},
        // Applications by their path, as the report statements give them.
        {"2026-05-03", "Game, the", "App", 23},
        {"2026-05-03", "Editor", "App", 40},
        {"2026-05-04", "News", "Web", 11},
        {"2026-05-04", "Game, the", "App", 7},
    };
    EXPECT_EQ(UsageDayTotals(log, {Monday - 2 + EncodeTime(2, 30, 0), now}), expected);
}

TEST_F(UsageDays, DaysAddUpToThePeriodsReport)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    // A week, a day, a month ending a day and a half ago, and a single hour.
    for (const TUsageRange& range : {TUsageRange{now - 7, now}, TUsageRange{now - 1, now},
                                     TUsageRange{now - 30, now - 1.5}, TUsageRange{now - 1.0 / 24, now}}) {
        std::map<std::string, std::int64_t> summed;
        for (const TUsageDayTotal& day : UsageDayTotals(log, range))
            summed[day.Caption] += day.Seconds;
        EXPECT_EQ(summed, ReportTotals(range)) << FormatDbDateTime(range.From);
    }
}

TEST_F(UsageDays, ABarHoldsTheReportOfItsDaysWhetherADayOrAWeek)
{
    const TDateTime now = Monday + EncodeTime(15, 0, 0);
    const TDateTime today = Monday + EncodeTime(4, 0, 0);
    std::vector<TUsageChartBar> days = UsageChartBars({today - 6, now}, nullptr, now);
    ReadBarSeconds(log, days);
    // Saturday's day has 100, Sunday's 20 + 40 + 5 + 3 = 68, and today's 7 + 11 = 18.
    const std::vector<std::int64_t> daySeconds = {0, 0, 0, 0, 100, 68, 18};
    ASSERT_EQ(days.size(), daySeconds.size());
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i].Seconds, daySeconds[i]) << i;

    std::vector<TUsageChartBar> weeks = UsageChartBars({today - 91, now}, nullptr, now);
    ReadBarSeconds(log, weeks);
    ASSERT_EQ(weeks.size(), 14u);
    for (const TUsageChartBar& week : weeks) {
        std::int64_t report = 0;
        for (const auto& [caption, seconds] : ReportTotals(week.Days))
            report += seconds;
        EXPECT_EQ(week.Seconds, report) << FormatDbDateTime(week.Days.From);
    }
    // The 1000 seconds from ten days back fall in week 12.
    EXPECT_EQ(weeks[12].Seconds, 1000) << "the editor's hour ten days back";
    // The last week holds 100 + 68 + 18 = 186.
    EXPECT_EQ(weeks[13].Seconds, 186);
}

TEST_F(UsageDays, ChartAndExportCountWhatTheLoggerCounts)
{
    TFakeProgramClock clock(Monday + EncodeTime(15, 0, 0));
    // A policy that lists the editor alone, under a caption of its own.
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName(), [](TMonitoredList& list) {
        AddListed(list, {.Name = Editor, .Caption = "Editor (policy)"});
        return true;
    });
    const TUsageRange days{Monday - 2 + EncodeTime(4, 0, 0), Monday + EncodeTime(15, 0, 0)};
    const std::vector<TUsageDayTotal> expected = {{"2026-05-03", "Editor (policy)", "App", 40}};
    EXPECT_EQ(UsageDayTotals(*logger.OpenTotals(), days), expected);
    // UsageSecondsOf gives one total per range: 40 for the two days, and 1000 + 40 = 1040 from
    // eleven days back to Monday's midnight.
    EXPECT_EQ(UsageSecondsOf(*logger.OpenTotals(), {days, {Monday - 11, Monday}}), (std::vector<std::int64_t>{40, 1040}));

    TAnsweringSaveDialog dialog;
    dialog.Answer = folder.Temp.File("usage.csv");
    EXPECT_EQ(ExportUsage(dialog, SystemFileContents(), days, [&] { return logger.OpenTotals(); }).Result,
              TUsageExportOutcome::Written);
    EXPECT_EQ(SystemFileContents().Read(*dialog.Answer).Content, UsageCsvText(expected));
}

TEST_F(UsageDays, ExportWritesTheChosenFileOrSaysWhyNot)
{
    const TUsageRange week{Monday + EncodeTime(15, 0, 0) - 7, Monday + EncodeTime(15, 0, 0)};
    TAnsweringSaveDialog dialog;
    int opened = 0;
    // Counts opens, to show that a cancelled export never reads the log.
    const TOpenUsageTotals open = [&] {
        ++opened;
        return std::make_unique<TSQLiteDatabase>(ActivityDatabaseFileName());
    };
    TUsageExportOutcome outcome = ExportUsage(dialog, SystemFileContents(), week, open);
    EXPECT_EQ(outcome.Result, TUsageExportOutcome::Cancelled);
    EXPECT_EQ(opened, 0) << "nothing read for a cancelled export";
    ASSERT_EQ(dialog.Asked.size(), 1u);
    // The week starts at 15:00 seven days back, inside the day that began at 04:00 on that date,
    // so the name runs from that date to today.
    EXPECT_EQ(dialog.Asked[0].FileName, "Keldrami usage 2026-04-27 to 2026-05-04.csv");
    EXPECT_EQ(dialog.Asked[0].DefaultExtension, "csv");

    const std::string file = folder.Temp.File("usage.csv");
    dialog.Answer = file;
    outcome = ExportUsage(dialog, SystemFileContents(), week, open);
    EXPECT_EQ(outcome.Result, TUsageExportOutcome::Written);
    const TFileRead written = SystemFileContents().Read(file);
    ASSERT_EQ(written.State, TFileRead::Read);
    EXPECT_EQ(written.Content, UsageCsvText(UsageDayTotals(log, week)));

    // A file inside a folder that does not exist: the export fails, its message names the path,
    // and no file is left behind.
    dialog.Answer = folder.Temp.File("missing") + PathDelim + "usage.csv";
    outcome = ExportUsage(dialog, SystemFileContents(), week, open);
    EXPECT_EQ(outcome.Result, TUsageExportOutcome::Failed);
    EXPECT_NE(outcome.Message.find(*dialog.Answer), std::string::npos) << outcome.Message;
    EXPECT_FALSE(std::filesystem::exists(Utf8Path(*dialog.Answer)));
}
