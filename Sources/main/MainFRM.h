#pragma once
// The main window: the application's main form, created hidden at start-up. It owns the timers
// that drive the program and the scan cycle that they run, and carries out what the cycle asks of
// its views. Closing it only hides it; the program ends through the cycle's Terminate.
#include <functional>
#include <memory>

#include "main/MainTimers_win.h"
#include "main/ScanCycle.h"
#include "monitor/BrowserReader.h"
#include "platform/Accessible_win.h"
#include "platform/Desktop_win.h"
#include "skin/BaseFRM.h"

class ISystemActions;

class TfrmMain : public TfrmBase, public IScanCycleView {
public:
    // Needs the settings store and the local state file; purges old activity rows. The reminders
    // it shows shut the computer down through systemActions.
    TfrmMain(HWND owner, ISystemActions& systemActions);
    ~TfrmMain() override;

    // Called when the Windows session ends (logoff, shutdown, also the program's own).
    std::function<void()> OnSessionEnd;

    TScanCycle& Cycle() { return *FCycle; }
    TWindowTimers& Timers() { return FTimers; }

    // IScanCycleView
    void UpdatePeriod() override;
    void ShowFocusDisplay(bool show) override;
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed) override;
    void DayChanged(TZadoviZeroZirizudovarLogger& logger) override;
    void Terminate() override;
    void ShowSaveFailure() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TimerFired(TMainTimer timer);

    ISystemActions& FSystemActions;
    TWin32Desktop FDesktop;
    TWin32Accessibility FAccessibility;
    TBrowserReader FBrowserReader;
    TWindowTimers FTimers;
    std::unique_ptr<TScanCycle> FCycle;
};
