#pragma once
// The scan cycle and the enforcement of the daily limit: what the main window's timers do each
// time they fire, kept apart from the window so that it runs and is tested without one. The main
// window owns a TScanCycle, forwards its timer messages to the handlers here, and carries out what
// the cycle asks of its views through IScanCycleView.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/Errors.h"
#include "monitor/Scanner.h"
#include "reminders/Reminder.h"
#include "storage/EffectiveSettings.h"

class TIniFile;
class TOptions;
class TPolicyInForce;
class TZadoviZeroZirizudovarLogger;

// What the cycle reads and changes besides the desktop; all of it outlives the cycle.
struct TScanCycleStores {
    TOptions& Options;
    // Read again by the timed save; the cycle runs on the store's settings under it.
    TPolicyInForce& Policy;
    // The local state file (the five-minute offer).
    TIniFile& State;
    // The activity log, where the cycle's logger counts.
    std::string ActivityDatabase;
    // True once an installer asks the running program to end.
    std::function<bool()> UninstallRequested;
};

// The timers of the main window, by their control names.
enum class TMainTimer : int {
    Scan,                 // tmrScan
    Time,                 // tmrTime
    Usage,                // tmrUsage
    ReminderOnly,         // tmrReminderOnly
    ReminderChange,       // tmrReminderChange
    SaveOptions,          // tmrSaveOptions
    TimeSynchronization,  // tmrTimeSynchronization
    Shutdown,             // tmrShutdown
    Deactivation,         // tmrDeactivation
    Autohide,             // tmrAutohide
    AutohideSlide,        // tmrAutohideSlide
    SaveRetry,            // tmrSaveRetry
    ActivityPurge,        // one slice of the activity log's purge at start
};

// How the window creates each timer. The scan timer's interval is replaced by the scan period as
// soon as the cycle is constructed.
struct TMainTimerDesign {
    TMainTimer Timer;
    std::uint32_t IntervalMilliseconds;
    bool EnabledAtStart;
    // Its handler returns at once while the session is away or the computer suspended.
    bool StopsWhilePaused;
};

inline constexpr std::array<TMainTimerDesign, 13> MainTimerDesigns = {{
    {TMainTimer::Scan, 4000, true, true},
    {TMainTimer::Time, 1000, true, true},
    {TMainTimer::Usage, 12001, true, true},
    {TMainTimer::ReminderOnly, 300000, false, true},
    // Enabled by the window's construction once the reminder texts are loaded.
    {TMainTimer::ReminderChange, 100002, false, true},
    {TMainTimer::SaveOptions, 240025, true, true},
    {TMainTimer::TimeSynchronization, 1800000, true, false},
    {TMainTimer::Shutdown, 900, true, false},
    {TMainTimer::Deactivation, 1000, true, true},
    {TMainTimer::Autohide, 3000, false, true},
    {TMainTimer::AutohideSlide, 10, false, true},
    // A save that could not write is tried again within seconds, not at the next timed save.
    {TMainTimer::SaveRetry, 2000, true, true},
    // Enabled by the window's construction until the purge is done; the window answers between slices.
    {TMainTimer::ActivityPurge, 100, false, false},
}};

constexpr const TMainTimerDesign& MainTimerDesign(TMainTimer timer)
{
    return MainTimerDesigns[static_cast<std::size_t>(timer)];
}

// The main window's timers, which the window implements with real window timers.
class IMainTimers {
public:
    virtual ~IMainTimers() = default;
    // Enabling a running timer leaves its count alone, and so does disabling a stopped one; a
    // timer that is enabled anew counts its whole interval from now.
    virtual void SetTimerEnabled(TMainTimer timer, bool enabled) = 0;
    // A running timer starts counting the new interval from now.
    virtual void SetTimerInterval(TMainTimer timer, std::uint32_t milliseconds) = 0;
};

// What the scan cycle does to the main window and to the windows it opens. Each call runs on the
// window's thread, inside a timer handler of the cycle.
class IScanCycleView {
public:
    virtual ~IScanCycleView() = default;
    // Selects the current day period among the reminder lists; the first step of every scan tick.
    virtual void UpdatePeriod() = 0;
    // Switches the header between the time-on-list display (false) and the focus display (true).
    virtual void ShowFocusDisplay(bool show) = 0;
    // Shows the reminder window modally and starts the action chosen in it (closing every listed
    // window, or shutting the computer down), unless the user chose "Give me 5 Minutes" or the
    // program is ending.
    virtual TReminderEnd ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed) = 0;
    // The day change has replaced the logger: empty the activity lists, show the limit and the
    // action again, refill the lists from the new logger and refresh the header time. The previous
    // logger is freed only after this returns, so the lists may still hold its items while they
    // are emptied.
    virtual void DayChanged(TZadoviZeroZirizudovarLogger& logger) = 0;
    // Today's totals have been read again into a new today's list (they could not be read before,
    // or the policy changed the items that count): the rows that showed the old one are refilled,
    // and the header's time.
    virtual void TodayReloaded() = 0;
    // Ends the program the normal way: the message loop stops and the usual end steps run.
    virtual void Terminate() = 0;
    // Tells the user, in a message box, that the settings could not be saved (SaveFailureText).
    virtual void ShowSaveFailure() = 0;
    // The settings in force changed by policy: show the limit and the action again.
    virtual void SettingsChanged() = 0;
};

// The scan period does not fit the scan timer.
class TScanCycle {
public:
    // Reads the scan period and the five-minute offer from the settings store and the local state
    // file, both of which must be ready. The examiner, when given, is the browser address reader.
    TScanCycle(TScanCycleStores stores, IDesktop& desktop, IMainTimers& timers, IScanCycleView& view,
               IChildWindowExaminer* browserReader = nullptr);
    ~TScanCycle();
    TScanCycle(const TScanCycle&) = delete;
    TScanCycle& operator=(const TScanCycle&) = delete;

    // Timer handlers.
    void tmrScanTimer();
    void tmrReminderOnlyTimer();
    void tmrSaveOptionsTimer();
    void tmrSaveRetryTimer();
    void tmrTimeSynchronizationTimer();
    void tmrShutdownTimer();

    // The day change at 04:00; the scan tick runs it when it is due.
    void DailyRollover();
    // Counting starts afresh from now and the scan timer takes the scan period of the settings
    // store; for the window's loading of the settings into its controls. Raises ERangeError when
    // the period is negative or too long for the timer.
    void LoadScanPeriod();
    // Reads the administrator's policy again (the timed save does it too); when it changed, the
    // scan timer takes its period, today's totals are read again over the items that count now,
    // and the view shows the new settings. The next tick runs on them.
    void ReadPolicy();

    // Created on first use. The logger is dropped by the day change and created anew (loading
    // today's totals) at the next use.
    TZadoviZeroZirizudovar& Scanner();
    TZadoviZeroZirizudovarLogger& Logger();

    bool IsPaused() const { return FSuspended || FSessionInactive; }
    bool InFocusMode() const;

    // Session and power handling.
    bool Suspended() const { return FSuspended; }
    void SetSuspended(bool value) { FSuspended = value; }
    bool SessionInactive() const { return FSessionInactive; }
    void SetSessionInactive(bool value) { FSessionInactive = value; }
    // The time the user was away is not counted: the next tick counts from now.
    void ResetLastScanTime();
    TDateTime LastScanTime() const { return FLastScanTime; }

    // Focus mode: from start for a duration, both in days; it holds while ProgramNow is at most
    // start + duration.
    void SetFocus(TDateTime start, TDateTime duration);
    TDateTime FocusStart() const { return FFocusStart; }
    TDateTime FocusDuration() const { return FFocusDuration; }
    TDateTime FocusEnd() const { return FFocusEnd; }

    // The day period last selected among the reminder lists; 255 before the first selection.
    std::uint8_t CurrentPeriod() const { return FCurrentPeriod; }
    void SetCurrentPeriod(std::uint8_t period) { FCurrentPeriod = period; }

    bool LimitReminderArmed() const { return FLimitReminderArmed; }
    bool FocusReminderArmed() const { return FFocusReminderArmed; }
    bool FiveMinutesAllowed() const { return FFiveMinutesAllowed; }
    bool Snoozed() const { return FSnoozed; }

private:
    // The store's settings under the policy in force.
    TEffectiveSettings Effective() const;
    // The logger's items while the policy lists any; without, the store's list alone counts, as
    // the activity log's copy of it has it.
    bool CountedByPolicy(TMonitoredList& list) const;
    void ApplyScanPeriod();
    bool SettingsRead();
    void ScanSteps();
    // The reminder and the closing of the window in front; false when the program is ending.
    bool Enforce(bool inFocus);
    // The reminder has closed, by the user's choice or a failure: not again for five minutes.
    void ReminderDone(bool inFocus, bool snoozed);

    TScanCycleStores FStores;
    IDesktop& FDesktop;
    IMainTimers& FTimers;
    IScanCycleView& FView;
    IChildWindowExaminer* FBrowserReader;
    std::unique_ptr<TZadoviZeroZirizudovar> FScanner;
    std::unique_ptr<TZadoviZeroZirizudovarLogger> FLogger;

    TDateTime FLastScanTime = 0;
    // The period the scan timer runs at.
    std::int32_t FScanPeriodSeconds = 0;
    bool FSuspended = false;
    bool FSessionInactive = false;
    bool FLimitReminderArmed = true;
    bool FFocusReminderArmed = true;
    bool FFiveMinutesAllowed = true;
    bool FSnoozed = false;
    bool FSaveFailureShown = false;
    TDateTime FFocusStart = 0;
    TDateTime FFocusDuration = 0;
    TDateTime FFocusEnd = 0;
    std::uint8_t FCurrentPeriod = 255;
};
