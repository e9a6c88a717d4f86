#pragma once
// A real scan cycle over a program folder of the test's own, its clock on a fake source, for logic
// that acts on the cycle's flags and times without running its ticks. Header-only.
#include <optional>
#include <vector>

#include "core/ProgramClock.h"
#include "main/ScanCycle.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeDesktop.h"
#include "support/ProgramDataFolder.h"
#include "support/ProgramScanCycleStores.h"
#include "support/RecordingTimers.h"

// The view of a cycle whose ticks the test does not run: it only notes the header switches.
class TIdleCycleView : public IScanCycleView {
public:
    void UpdatePeriod() override {}
    void ShowFocusDisplay(bool show) override { FocusDisplays.push_back(show); }
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar&, bool, bool) override { return TReminderEnd::Closed; }
    void DayChanged(TZadoviZeroZirizudovarLogger&) override {}
    void TodayReloaded() override {}
    void Terminate() override {}
    void ShowSaveFailure() override {}
    void SettingsChanged() override {}

    std::vector<bool> FocusDisplays;
};

class TIdleScanCycle {
public:
    explicit TIdleScanCycle(TDateTime start) : Clock(start)
    {
        Cycle.emplace(ProgramScanCycleStores(), Desktop, Timers, View);
    }
    ~TIdleScanCycle()
    {
        Cycle.reset();
        FreeOptions();
    }
    TIdleScanCycle(const TIdleScanCycle&) = delete;
    TIdleScanCycle& operator=(const TIdleScanCycle&) = delete;

    void AdvanceSeconds(double seconds) { Clock.Source.AdvanceSeconds(seconds); }

    TProgramDataFolder Folder;
    TFakeProgramClock Clock;
    TFakeDesktop Desktop;
    TRecordingTimers Timers;
    TIdleCycleView View;
    // Built in the constructor once the folder and the clock are ready.
    std::optional<TScanCycle> Cycle;
};
