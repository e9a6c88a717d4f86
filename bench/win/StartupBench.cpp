// The shipped program's start on a year's activity log (2.1 million rows) against its start on an
// empty log, under Wine: the time from starting Keldrami.exe until its main window, built and
// hidden in the notification area, answers a message sent from here; once with a log that has its
// totals and once with an upgraded one that has not (the program builds them between ticks).
// Then, for a few seconds, the longest wait for an answer while the start's purge and build run.
// Starts rotate between the three logs, so a change of machine load tilts no ratio; the medians
// are reported with the ratios against the empty log.
// Run under Wine in a fresh prefix:
//   scripts/wine-fresh-prefix build/win64/bench_startup.exe [starts]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "../SyntheticActivityLog.h"
#include "CopiedPrograms.h"
#include "platform/WinText.h"
#include "support/EarlierStart.h"
#include "support/WinProcess.h"

namespace {

constexpr int YearDays = 365;
constexpr int TickSeconds = 5;
constexpr DWORD ProbeMs = 3000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds until the window answered WM_NULL, or -1 when it did not within the timeout.
double AnswerMs(HWND window, UINT timeoutMs)
{
    const double start = NowMs();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result))
        return -1;
    return NowMs() - start;
}

struct TStart {
    double AnsweringMs = -1;
    double LongestWaitMs = -1;
};

// One start of the program on the given log, copied over the data folder's log first.
TStart StartOn(const std::wstring& programFolder, const std::wstring& log, const std::wstring& dataLog)
{
    TStart start;
    if (!CopyFileW(log.c_str(), dataLog.c_str(), FALSE))
        return start;
    // Written out before the clock starts: the writing back of a year's copy would otherwise
    // compete with the start for the disk.
    const HANDLE copy = CreateFileW(dataLog.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return start;
    FlushFileBuffers(copy);
    CloseHandle(copy);
    const double begin = NowMs();
    TTestProcess process(programFolder + L"Keldrami.exe");
    HWND main = nullptr;
    while (process.Running() && NowMs() - begin < 60000) {
        if ((main = StartedMainWindow(process.Id())) != nullptr && AnswerMs(main, 60000) >= 0) {
            start.AnsweringMs = NowMs() - begin;
            break;
        }
        Sleep(1);
    }
    // While the program purges and builds between its ticks: every wait for an answer is short.
    for (const double probeEnd = NowMs() + ProbeMs; main && NowMs() < probeEnd; Sleep(20))
        start.LongestWaitMs = std::max(start.LongestWaitMs, AnswerMs(main, 10000));
    EndKeldrami(programFolder, process);
    return start;
}

const char* Verdict(double ratio, double limit)
{
    return ratio > 0 && ratio <= limit ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::wstring build = TestExecutableFolder();
    if (!FileExists(build + L"dist\\Keldrami.exe")) {
        std::fprintf(stderr, "build the dist target first\n");
        return 1;
    }
    // The synthetic log reads the template's schema beside the sources, by a path that may be
    // relative to the build folder.
    SetCurrentDirectoryW(build.c_str());
    const std::wstring programs = CopyPrograms(build, L"startup");
    const std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
    CreateDirectoryW(dataFolder.c_str(), nullptr);
    if (!WriteEarlierStart(programs, dataFolder)) {
        std::fprintf(stderr, "could not write the data files of an earlier start to %ls\n", dataFolder.c_str());
        return 1;
    }

    // The three logs beside the programs: the template's, a year's, and a year's of an older
    // program, without the totals' tables and triggers.
    const std::wstring empty = programs + L"empty.sqlite", year = programs + L"year.sqlite",
                       upgraded = programs + L"upgraded.sqlite";
    CopyFileW((programs + L"actmondb.sqlite").c_str(), empty.c_str(), FALSE);
    synthetic_log::Build(Narrow(year), YearDays, TickSeconds);
    CopyFileW(year.c_str(), upgraded.c_str(), FALSE);
    for (const char* drop : {"DROP TABLE activity_totals", "DROP TABLE activity_totals_build",
                             "DROP TRIGGER activity_totals_insert", "DROP TRIGGER activity_totals_delete"})
        synthetic_log::Exec(Narrow(upgraded), drop);
    const int rows = static_cast<int>(
        TSQLiteDatabase(Narrow(year)).GetTable("SELECT COUNT(*) FROM applications")->AsInt64(0));

    const std::wstring logs[] = {empty, year, upgraded};
    const char* const names[] = {"empty log", "year's log with totals", "year's log, upgraded"};
    const std::wstring dataLog = dataFolder + L"actmondb.sqlite";
    // One start first, out of the count: it fills the caches of the file system and of Wine.
    StartOn(programs, empty, dataLog);
    std::vector<double> answering[3], longestWait[3];
    for (int round = 0; round < starts; ++round)
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (turn + round) % 3;
            const TStart start = StartOn(programs, logs[which], dataLog);
            answering[which].push_back(start.AnsweringMs);
            longestWait[which].push_back(start.LongestWaitMs);
        }
    // The last start was on the upgraded log in some round; the data folder's log shows whether
    // the program went on with the build it started.
    const bool buildBegun = TSQLiteDatabase(Narrow(dataLog))
                                .GetTable("SELECT 1 FROM sqlite_master WHERE name = 'activity_totals'")
                                ->RowCount() > 0;

    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(programs), ignored);

    std::printf("Starts to an answering main window on logs of 0 and %d rows, medians of %d starts each:\n", rows,
                starts);
    bool valid = buildBegun;
    for (int i = 0; i < 3; ++i) {
        const double worstStart = *std::max_element(answering[i].begin(), answering[i].end());
        valid = valid && *std::min_element(answering[i].begin(), answering[i].end()) > 0;
        std::printf("  %-24s %9.1f ms (slowest %.1f); longest wait for an answer in the next %lu s: %.1f ms\n",
                    names[i], Median(answering[i]), worstStart, ProbeMs / 1000, Median(longestWait[i]));
    }
    const double withTotals = Median(answering[1]) / Median(answering[0]);
    const double upgradedRatio = Median(answering[2]) / Median(answering[0]);
    std::printf("ratio start to answering, year's log with totals / empty: %5.2fx  %s 1.3x\n", withTotals,
                Verdict(withTotals, 1.3));
    std::printf("ratio start to answering, year's log upgraded / empty:    %5.2fx  %s 1.3x\n", upgradedRatio,
                Verdict(upgradedRatio, 1.3));
    if (!valid)
        std::printf("a start did not answer, or the upgraded log did not get its totals' tables\n");
    return valid ? 0 : 1;
}
