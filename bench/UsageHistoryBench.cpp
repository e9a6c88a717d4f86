// The usage report over "Last 3 months" and the activity log's upkeep on a year's log, each
// against a yardstick measured in the same run, in interleaved rounds so a change of machine load
// tilts no ratio; the medians are reported.
//   - report on a 2-million-row log against the same report on a 20,000-row log (target <= 1.5:
//     flat in the size of the log), and today's statements on the big log against the report;
//   - one scan tick's insert on a fresh connection with the totals' triggers against without them
//     (target <= 1.15);
//   - the longest slice of the start's purge, and of the one-off build of the totals.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/DateTime.h"
#include "core/DbDates.h"
#include "storage/ActivityHours.h"
#include "storage/ActivityLog.h"
#include "storage/ActivityPurge.h"
#include "storage/SQLiteTable3.h"
#include "SyntheticActivityLog.h"

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;
using synthetic_log::Now;

constexpr int YearDays = 365;
// 8 hours a day: 5-second ticks give 2.1 million rows a year, 526-second ones 19,700.
constexpr int BigTickSeconds = 5;
constexpr int SmallTickSeconds = 526;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double TimedMs(const std::function<void()>& action)
{
    const TClock::time_point start = TClock::now();
    action();
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

int Count(const std::string& file, const std::string& sql)
{
    const std::unique_ptr<TSQLiteTable> table = ActivityTable(file, sql);
    return table->MoveFirst() ? static_cast<int>(table->AsInt64(0)) : 0;
}

// The usage report's two statements, as the logger runs them: a fresh connection each.
double Report(const std::string& file, bool throughHours, const std::string& from, const std::string& to)
{
    return TimedMs([&] {
        ActivityTable(file, throughHours ? WebsitesReportTotalsSql(from, to) : WebsitesTotalsSql(from, to));
        ActivityTable(file, throughHours ? ApplicationsReportTotalsSql(from, to) : ApplicationsTotalsSql(from, to));
    });
}

std::string ResultText(const std::string& file, const std::string& sql)
{
    const std::unique_ptr<TSQLiteTable> table = ActivityTable(file, sql);
    std::string text;
    for (table->MoveFirst(); !table->Eof(); table->Next())
        for (int k = 0; k < table->ColumnCount(); ++k)
            text += table->AsText(k) + (k + 1 < table->ColumnCount() ? "|" : "\n");
    return text;
}

bool ResultsEqual(const std::string& file, const std::string& from, const std::string& to)
{
    return ResultText(file, ApplicationsReportTotalsSql(from, to)) == ResultText(file, ApplicationsTotalsSql(from, to)) &&
           ResultText(file, WebsitesReportTotalsSql(from, to)) == ResultText(file, WebsitesTotalsSql(from, to));
}

// Writes the copies just made out to the disk, so the first statement to wait for its own writes
// does not also wait for a copy's hundreds of megabytes.
void WriteOut()
{
    ::sync();
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("keldrami-history-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    const std::string big = (dir / "big.sqlite").string(), small = (dir / "small.sqlite").string();
    const std::string scratch = (dir / "scratch.sqlite").string();
    synthetic_log::Build(big, YearDays, BigTickSeconds);
    synthetic_log::Build(small, YearDays, SmallTickSeconds);
    const int bigRows = Count(big, "SELECT COUNT(*) FROM applications");
    const int smallRows = Count(small, "SELECT COUNT(*) FROM applications");
    std::printf("Logs of a year: %d rows and %d rows\n", bigRows, smallRows);

    // "Last 3 months" as the Usage page asks for it: from now less 90 days to now, asked in the
    // middle of a logged hour, so both ends read part of an hour from the log itself.
    const TDateTime asked = Now - EncodeTime(3, 21, 17, 0);
    const std::string from = FormatDbDateTime(asked - 90), to = FormatDbDateTime(asked);
    std::vector<double> reportBig, reportSmall, todayBig;
    for (int round = 0; round < 15; ++round) {
        // A rotating order, so no measurement always follows the same one.
        const std::function<void()> steps[] = {
            [&] { reportBig.push_back(Report(big, true, from, to)); },
            [&] { reportSmall.push_back(Report(small, true, from, to)); },
            [&] {
                if (round < 5)
                    todayBig.push_back(Report(big, false, from, to));
            },
        };
        for (size_t i = 0; i < std::size(steps); ++i)
            steps[(i + static_cast<size_t>(round)) % std::size(steps)]();
    }
    const std::string sameRows = ResultsEqual(big, from, to) ? "yes" : "NO";
    std::printf("\n\"Last 3 months\" report, median ms (samples):\n");
    std::printf("  %d-row log  %9.2f (%zu)\n", bigRows, Median(reportBig), reportBig.size());
    std::printf("  %d-row log   %9.2f (%zu)\n", smallRows, Median(reportSmall), reportSmall.size());
    std::printf("  today's statements on the %d-row log %9.2f (%zu)\n", bigRows, Median(todayBig), todayBig.size());
    const double flat = Median(reportBig) / Median(reportSmall);
    std::printf("  big / small log = %.2f (target <= 1.50: %s); today's statements / report = %.1f\n", flat,
                flat <= 1.5 ? "met" : "MISSED", Median(todayBig) / Median(reportBig));
    std::printf("  the report's rows equal today's statements' rows: %s\n", sameRows.c_str());

    // One tick's insert on a fresh connection, with and without the triggers, on the big log.
    const std::string withTriggers = (dir / "with.sqlite").string(), withoutTriggers = (dir / "without.sqlite").string();
    fs::copy_file(big, withTriggers);
    fs::copy_file(big, withoutTriggers);
    WriteOut();
    for (const char* trigger : {"activity_totals_insert", "activity_totals_delete"})
        synthetic_log::Exec(withoutTriggers, std::string("DROP TRIGGER ") + trigger);
    std::vector<double> insertWith, insertWithout;
    for (int tick = 0; tick < 101; ++tick) {
        const std::string sql = ActivityInsertSql(FormatDbDateTime(Now + tick * 5 / SecondsPerDay),
                                                  "C:\\Program Files\\Vendor 01\\Application 01\\app01.exe", "",
                                                  "Desktop Application", 5, 1);
        const bool withFirst = tick % 2 == 0;
        for (const bool triggers : {withFirst, !withFirst}) {
            const double ms = TimedMs([&] { ExecActivitySql(triggers ? withTriggers : withoutTriggers, sql); });
            (triggers ? insertWith : insertWithout).push_back(ms);
        }
    }
    const double tick = Median(insertWith) / Median(insertWithout);
    std::printf("\nScan tick's insert, median ms (101 each): with triggers %.3f, without %.3f; ratio %.3f "
                "(target <= 1.15: %s)\n",
                Median(insertWith), Median(insertWithout), tick, tick <= 1.15 ? "met" : "MISSED");

    // The start's purge on the big log: everything older than 90 days, in slices.
    fs::copy_file(big, scratch, fs::copy_options::overwrite_existing);
    WriteOut();
    const std::string bound = FormatDbDateTime(Now + 1 - 90);
    const int oldRows = Count(scratch, "SELECT COUNT(*) FROM applications WHERE date_created < '" + bound + "'");
    TActivityPurge purge(scratch, bound);
    std::vector<double> slices;
    const double purgeMs = TimedMs([&] {
        for (bool more = true; more && slices.size() < 5000;)
            slices.push_back(TimedMs([&] { more = purge.Step(); }));
    });
    std::printf("\nPurge of %d rows older than 90 days: %zu slices, median %.1f ms, longest %.1f ms, %.1f s in all\n",
                oldRows, slices.size(), Median(slices), *std::max_element(slices.begin(), slices.end()),
                purgeMs / 1000);

    // The one-off build of the totals when an older database is first opened, in slices.
    fs::copy_file(big, scratch, fs::copy_options::overwrite_existing);
    WriteOut();
    for (const char* drop : {"DROP TABLE activity_totals", "DROP TABLE activity_totals_build"})
        synthetic_log::Exec(scratch, drop);
    const double startMs = TimedMs([&] { StartActivityTotals(scratch); });
    std::vector<double> buildSlices;
    const double buildMs = TimedMs([&] {
        for (bool more = true; more && buildSlices.size() < 5000;)
            buildSlices.push_back(TimedMs([&] { more = BuildActivityTotalsSlice(scratch, TActivityPurge::DefaultBuildSliceRows); }));
    });
    std::printf("Build of the totals from the %d-row log (once, after the upgrade): start %.1f ms, %zu slices, median "
                "%.1f ms, longest %.1f ms, %.1f s in all\n",
                bigRows, startMs, buildSlices.size(), Median(buildSlices),
                *std::max_element(buildSlices.begin(), buildSlices.end()), buildMs / 1000);
    std::printf("  the built totals give the report's rows of today's statements: %s\n",
                ResultsEqual(scratch, from, to) ? "yes" : "NO");

    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
