// The usage page's report for "Last 3 months" under Wine: the time from asking for the report
// until its list box is filled and drawn, and the time its chart takes to read the totals of its
// weekly bars (91 days), each against the two totals statements alone, on the benchmarks'
// synthetic log of 864,000 rows. Rounds rotate the three, so a change of machine load cannot tilt the ratios; the
// medians are printed with the ratios.
// Run by hand in a test prefix, with Xvfb and Wine's helpers started (see the README):
//   wine build/win64/bench_usage_report.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../SyntheticActivityLog.h"
#include "core/DbDates.h"
#include "main/UsageChart.h"
#include "main/UsageReport.h"
#include "monitor/UsageLogger.h"
#include "platform/FileSystem_win.h"
#include "platform/ProgramPaths.h"
#include "skin/BaseFRM.h"
#include "skin/ListBox_win.h"
#include "skin/ProgramAppearance.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/TempDir.h"

namespace {

constexpr int RowHeight = 16;

struct TTimes {
    double ElapsedMs = 0, CpuMs = 0;
};

double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

TTimes Timed(const std::function<void()>& action)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    const double cpuStart = ThreadCpuMs();
    QueryPerformanceCounter(&start);
    action();
    QueryPerformanceCounter(&end);
    return {1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart),
            ThreadCpuMs() - cpuStart};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The report's rows as the usage page draws them: background and caption.
TOwnerDraw ReportRows()
{
    return {RowHeight, [](const DRAWITEMSTRUCT& item) {
                FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                if (item.itemID == static_cast<UINT>(-1))
                    return;
                wchar_t text[256] = {};
                SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
                RECT bounds = item.rcItem;
                DrawTextW(item.hDC, text, -1, &bounds, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }};
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const TDateTime now = synthetic_log::Now;
    TFakeProgramClock clock(now);
    TWin32FileSystem fileSystem;
    TTempDir folder;
    std::filesystem::create_directories(folder.Path() / "program");
    std::filesystem::create_directories(folder.Path() / "appdata");
    InitializeProgramPaths(fileSystem, folder.File("program\\Keldrami.exe"), folder.File("appdata"));
    // The window takes its colours from the program's appearance, made as at load.
    CreateProgramAppearance(LocalStateFile, DriveReadyFileExists);
    const std::string log = ActivityDatabaseFileName();
    synthetic_log::Build(log);

    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TfrmBase window(nullptr, "Usage", 319, 560);
    TWin32ListBox listBox(window.AddListBox(10, 50, 299, 496, ReportRows()));
    window.Show();
    PumpMessages();

    const int period = static_cast<int>(TUsagePeriod::Last3Months);
    const std::string from = FormatDbDateTime(UsagePeriodStart(period, now)), to = FormatDbDateTime(now);
    const auto report = [&] {
        ShowUsageReport(logger, listBox, period, now);
        TfrmBase::PadListBox(listBox.Handle());
        UpdateWindow(listBox.Handle());
    };
    int statementRows = 0;
    const auto statements = [&] {
        statementRows = ActivityTable(log, WebsitesReportTotalsSql(from, to))->RowCount() +
                        ActivityTable(log, ApplicationsReportTotalsSql(from, to))->RowCount();
    };
    // The chart's whole days, the first one's 04:00 before the period's start.
    const TUsageRange chartDays{UsageDayStart(UsagePeriodStart(period, now)), now};
    std::int64_t chartSeconds = 0;
    const auto chart = [&] {
        std::vector<TUsageChartBar> bars = UsageChartBars(chartDays, nullptr, now);
        ReadBarSeconds(*logger.OpenTotals(), bars);
        chartSeconds = 0;
        for (const TUsageChartBar& bar : bars)
            chartSeconds += bar.Seconds;
    };
    // Once each before timing: the file in the cache, the code paged in.
    report();
    statements();
    chart();

    const std::function<void()> parts[] = {report, statements, chart};
    std::vector<double> ms[3], cpu[3];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            const int part = (round + turn) % 3;
            const TTimes t = Timed(parts[part]);
            ms[part].push_back(t.ElapsedMs);
            cpu[part].push_back(t.CpuMs);
            PumpMessages();
        }
    }
    const std::vector<double>&reportMs = ms[0], &reportCpu = cpu[0], &statementMs = ms[1], &statementCpu = cpu[1];

    const int listed = logger.ReportList().Count();
    std::printf("\"Last 3 months\" on %d log rows, %d rounds: %d report rows (the statements return %d)\n",
                synthetic_log::Rows, rounds, listed, statementRows);
    std::printf("%-34s median %8.2f ms   cpu %8.2f ms\n", "report into the list box, drawn", Median(reportMs),
                Median(reportCpu));
    std::printf("%-34s median %8.2f ms   cpu %8.2f ms\n", "totals statements alone", Median(statementMs),
                Median(statementCpu));
    const double ratio = Median(reportMs) / Median(statementMs);
    const double cpuRatio = Median(reportCpu) / Median(statementCpu);
    std::printf("ratio %.3f elapsed, %.3f cpu: target <= 1.2 %s\n", ratio, cpuRatio, ratio <= 1.2 ? "met" : "MISSED");
    std::printf("%-34s median %8.2f ms   cpu %8.2f ms\n", "the chart's weeks of totals", Median(ms[2]),
                Median(cpu[2]));
    std::printf("chart ratio %.3f elapsed against the statements alone (report only)\n",
                Median(ms[2]) / Median(statementMs));
    // The figures mean nothing unless the list shows what the statements found.
    std::int64_t listedSeconds = 0;
    for (int i = 0; i < listed; ++i)
        listedSeconds += logger.ReportList().Items(i).Duration;
    // The chart's days begin before the period's start: they hold at least the report's time.
    const bool valid = listed == statementRows && listed > 0 && listBox.Item(0) != nullptr &&
                       chartSeconds >= listedSeconds;
    if (!valid)
        std::printf("the list does not show the statements' rows, or the chart holds less time than the list\n");
    return valid ? 0 : 1;
}
