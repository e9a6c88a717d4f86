// One scan tick as the main window runs it, with a listed fixture program in front, under Wine:
// the foreground window examined, matched against the list, the limit tested and one activity row
// inserted on a connection of its own. Prints the median and the spread of the ticks, and the
// cost of the triggers that keep the daily totals: blocks of ticks with and without them
// alternate, so a change of machine load tilts neither side (target: at most 1.15 times).
// Run by hand in a test prefix, with Xvfb and Wine's helpers started (see the README):
//   wine build/win64/bench_scan_tick.exe [ticks]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DataFiles.h"
#include "core/ProgramClock.h"
#include "main/ScanCycle.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "platform/ClockSource_win.h"
#include "platform/Desktop_win.h"
#include "platform/FileSystem_win.h"
#include "platform/WinText.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "support/ProgramScanCycleStores.h"
#include "support/TempDir.h"
#include "support/WinProcess.h"

namespace {

// The window's timers and views play no part in the cost of a tick.
class TNoTimers : public IMainTimers {
public:
    void SetTimerEnabled(TMainTimer, bool) override {}
    void SetTimerInterval(TMainTimer, std::uint32_t) override {}
};

class TNoViews : public IScanCycleView {
public:
    void UpdatePeriod() override {}
    void ShowFocusDisplay(bool) override {}
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar&, bool, bool) override { return TReminderEnd::Closed; }
    void DayChanged(TZadoviZeroZirizudovarLogger&) override {}
    void TodayReloaded() override {}
    void SettingsChanged() override {}
    void Terminate() override {}
    void ShowSaveFailure() override {}
};

double Percentile(const std::vector<double>& sorted, double fraction)
{
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

std::int64_t LoggedRows()
{
    auto table = TSQLiteDatabase(ActivityDatabaseFileName()).GetTable("SELECT COUNT(*) FROM applications");
    return table->MoveFirst() ? table->AsInt64(0) : -1;
}

// The triggers on the activity log, as the template makes them, to take away and put back.
struct TLogTrigger {
    std::string Name, Sql;
};

std::vector<TLogTrigger> LogTriggers()
{
    auto table = TSQLiteDatabase(ActivityDatabaseFileName())
                     .GetTable("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'applications'");
    std::vector<TLogTrigger> triggers;
    for (table->MoveFirst(); !table->Eof(); table->Next())
        triggers.push_back({table->AsText(0), table->AsText(1)});
    return triggers;
}

void SetLogTriggers(const std::vector<TLogTrigger>& triggers, bool present)
{
    TSQLiteDatabase db(ActivityDatabaseFileName());
    for (const TLogTrigger& trigger : triggers)
        db.ExecSQL(present ? trigger.Sql : "DROP TRIGGER " + trigger.Name);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return Percentile(values, 0.5);
}

}  // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const int warmUp = 20;

    TWin32ClockSource clockSource;
    SetProgramClockSource(&clockSource);
    StartProgramClock();
    TWin32FileSystem fileSystem;
    TTempDir folder;
    std::filesystem::create_directories(folder.Path() / "program");
    InitializeProgramPaths(fileSystem, folder.File("program\\Keldrami.exe"), folder.File("appdata"));
    const std::wstring dist = TestExecutableFolder() + L"dist\\";
    if (!CopyFileW((dist + L"settings.sqlite").c_str(), Widen(SettingsDatabaseFileName()).c_str(), FALSE) ||
        !CopyFileW((dist + L"actmondb.sqlite").c_str(), Widen(ActivityDatabaseFileName()).c_str(), FALSE)) {
        std::printf("template databases missing in %ls: build the dist target\n", dist.c_str());
        return 1;
    }

    const std::wstring title = L"Keldrami scan tick bench " + std::to_wstring(GetCurrentProcessId());
    TTestProcess fixture(TestExecutableFolder() + L"fixture_window.exe", L"\"" + title + L"\"");
    HWND window = nullptr;
    WaitUntil([&] { return (window = FindWindowW(L"KeldramiFixtureWindow", title.c_str())) != nullptr; }, 15000);
    SetForegroundWindow(window);
    if (!window || !WaitUntil([&] { return GetForegroundWindow() == window; }, 5000)) {
        std::printf("the fixture could not be put in front\n");
        return 1;
    }

    TWin32Desktop desktop;
    // A list of the usual size, the fixture among it, in both databases as the program keeps it.
    {
        TOptions& options = Options();
        auto fixtureItem = std::make_unique<TMonitoredItem>();
        fixtureItem->Caption = "Fixture";
        fixtureItem->Name = ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(window));
        fixtureItem->ItemType = ItemTypeApplication;
        options.MonitoredList().Add("Fixture", std::move(fixtureItem));
        for (int i = 0; i < 20; ++i) {
            auto item = std::make_unique<TMonitoredItem>();
            const bool site = i % 2 == 0;
            item->Caption = (site ? "Site " : "Game ") + std::to_string(i);
            item->Name = site ? "site" + std::to_string(i) + ".example" : "C:\\Games\\game" + std::to_string(i) + ".exe";
            item->ItemType = site ? ItemTypeWebSite : ItemTypeApplication;
            const std::string caption = item->Caption;
            options.MonitoredList().Add(caption, std::move(item));
        }
        options.SaveLists();
    }

    TNoTimers timers;
    TNoViews views;
    TScanCycle cycle(ProgramScanCycleStores(), desktop, timers, views);
    for (int i = 0; i < warmUp; ++i)
        cycle.tmrScanTimer();

    const std::vector<TLogTrigger> triggers = LogTriggers();
    if (triggers.empty()) {
        std::printf("the activity log has no triggers: the template is not the program's\n");
        return 1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> samples, samplesWithout;
    samples.reserve(static_cast<std::size_t>(ticks));
    constexpr int BlockTicks = 25;
    for (int i = 0; i < ticks; ++i) {
        const bool withTriggers = i / BlockTicks % 2 == 0;
        if (i % BlockTicks == 0 && i > 0)
            SetLogTriggers(triggers, withTriggers);
        QueryPerformanceCounter(&start);
        cycle.tmrScanTimer();
        QueryPerformanceCounter(&end);
        (withTriggers ? samples : samplesWithout)
            .push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                       static_cast<double>(frequency.QuadPart));
        // Ticks come seconds apart in the program; back to back, Wine's server calls of one tick
        // sometimes wait for the work of the previous one.
        Sleep(1);
    }
    const std::int64_t rows = LoggedRows();
    // The examination and the match alone, without the row: how the tick's cost divides.
    std::vector<double> examineSamples;
    examineSamples.reserve(static_cast<std::size_t>(ticks));
    TZadoviZeroZirizudovar& scanner = cycle.Scanner();
    for (int i = 0; i < ticks; ++i) {
        int index = -1;
        std::uint8_t matchKind = 0;
        QueryPerformanceCounter(&start);
        scanner.Execute(false, nullptr);
        scanner.Match(&Options().MonitoredList(), index, matchKind);
        QueryPerformanceCounter(&end);
        examineSamples.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                                 static_cast<double>(frequency.QuadPart));
        Sleep(1);
    }
    const auto report = [](const char* label, std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        std::printf("%-26s median %.3f ms   p10 %.3f ms   p90 %.3f ms   min %.3f ms   max %.3f ms\n", label,
                    Percentile(values, 0.5), Percentile(values, 0.1), Percentile(values, 0.9), values.front(),
                    values.back());
    };
    std::printf("listed fixture in front, %d ticks (%lld activity rows written)\n", ticks, static_cast<long long>(rows));
    const double triggersRatio = samplesWithout.empty() ? 0 : Median(samples) / Median(samplesWithout);
    report("whole scan tick", samples);
    if (!samplesWithout.empty()) {
        report("  without the totals' triggers", samplesWithout);
        std::printf("  whole tick with the totals' triggers / without: %.3f (target <= 1.15: %s)\n", triggersRatio,
                    triggersRatio <= 1.15 ? "met" : "MISSED");
    }
    report("  examine and match only", examineSamples);
    // Every measured tick must have matched and written its row, or the figures mean nothing.
    const bool valid = rows == warmUp + ticks;
    if (!valid)
        std::printf("  not every tick wrote its row: the fixture was not matched in front\n");
    FreeOptions();
    StopProgramClock();
    SetProgramClockSource(nullptr);
    return valid ? 0 : 1;
}
