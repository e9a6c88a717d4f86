#include "main/ScanCycle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/CallbackGuard.h"
#include "core/ErrorLog.h"
#include "core/IniFile.h"
#include "core/ProgramClock.h"
#include "monitor/UsageLogger.h"
#include "storage/Options.h"
#include "storage/PolicyInForce.h"

namespace {

constexpr bool DesignsInTimerOrder()
{
    for (std::size_t i = 0; i < MainTimerDesigns.size(); ++i)
        if (static_cast<std::size_t>(MainTimerDesigns[i].Timer) != i)
            return false;
    return true;
}
static_assert(DesignsInTimerOrder(), "MainTimerDesign looks a timer up by its position");

// Rounds to the nearest second, a half to the even one, as the activity rows store it. A program
// clock put back by more than the time between gives 0: time spent is never negative.
std::int32_t SecondsBetween(TDateTime from, TDateTime to)
{
    const double seconds = std::max(0.0, std::nearbyint((to - from) * SecondsPerDay));
    Require(seconds <= std::numeric_limits<std::int32_t>::max(), "MainFRM", "a tick that fits in 32 bits");
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

TScanCycle::TScanCycle(TScanCycleStores stores, IDesktop& desktop, IMainTimers& timers, IScanCycleView& view,
                       IChildWindowExaminer* browserReader)
    : FStores(std::move(stores)), FDesktop(desktop), FTimers(timers), FView(view), FBrowserReader(browserReader)
{
    LoadScanPeriod();
    // The program never starts in focus mode.
    FFocusEnd = ProgramNow();
    FFiveMinutesAllowed = Effective().Show5MinButton(FStores.State.ReadBool(CommonSection, "Show5MinButton", true));
}

TScanCycle::~TScanCycle() = default;

TEffectiveSettings TScanCycle::Effective() const
{
    return TEffectiveSettings(FStores.Options, FStores.Policy.Current());
}

bool TScanCycle::CountedByPolicy(TMonitoredList& list) const
{
    const TEffectiveSettings effective = Effective();
    if (!effective.ListShapedByPolicy())
        return false;
    effective.FillMonitoredList(list);
    return true;
}

void TScanCycle::LoadScanPeriod()
{
    FLastScanTime = ProgramNow();
    ApplyScanPeriod();
}

void TScanCycle::ApplyScanPeriod()
{
    FScanPeriodSeconds = Effective().ScanPeriodSeconds();
    const std::int64_t interval = static_cast<std::int64_t>(FScanPeriodSeconds) * 1000;
    if (interval < 0 || interval > std::numeric_limits<std::uint32_t>::max())
        throw ERangeError("Range check error");
    FTimers.SetTimerInterval(TMainTimer::Scan, static_cast<std::uint32_t>(interval));
}

TZadoviZeroZirizudovar& TScanCycle::Scanner()
{
    if (!FScanner)
        FScanner = std::make_unique<TZadoviZeroZirizudovar>(FDesktop, FBrowserReader);
    return *FScanner;
}

TZadoviZeroZirizudovarLogger& TScanCycle::Logger()
{
    if (!FLogger)
        FLogger = std::make_unique<TZadoviZeroZirizudovarLogger>(
            FStores.ActivityDatabase, [this](TMonitoredList& list) { return CountedByPolicy(list); });
    return *FLogger;
}

bool TScanCycle::InFocusMode() const
{
    return ProgramNow() <= FFocusEnd;
}

void TScanCycle::ResetLastScanTime()
{
    FLastScanTime = ProgramNow();
}

void TScanCycle::SetFocus(TDateTime start, TDateTime duration)
{
    FFocusStart = start;
    FFocusDuration = duration;
    FFocusEnd = start + duration;
}

void TScanCycle::tmrScanTimer()
{
    if (IsPaused())
        return;
    FTimers.SetTimerEnabled(TMainTimer::Scan, false);
    // However the steps end, the scan timer runs again and the next tick counts from here: a
    // failure must neither stop the scanning nor have its time counted twice.
    const auto finish = [this] {
        FTimers.SetTimerEnabled(TMainTimer::Scan, true);
        FLastScanTime = ProgramNow();
    };
    try {
        ScanSteps();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TScanCycle::ScanSteps()
{
    FView.UpdatePeriod();
    const bool inFocus = InFocusMode();
    // Every tick outside focus mode, so the header comes back by itself when focus mode ends.
    if (!inFocus)
        FView.ShowFocusDisplay(false);
    TOptions& options = FStores.Options;
    // Today's totals that the activity log did not give (another program held it) are asked for
    // again; without them nothing listed would count today.
    if (FLogger && FLogger->RetryLoadToday())
        FView.TodayReloaded();
    if (ProgramNow() > options.ResetDateTime)
        DailyRollover();

    TZadoviZeroZirizudovar& scanner = Scanner();
    try {
        scanner.Execute(false, nullptr);
    } catch (const Exception& error) {
        LogException(error, OpMainScanTimer);
    }
    // The items that count this tick, the policy's among them; a copy, so that what the reminder
    // below does to the store's list cannot move the item matched.
    TMonitoredList listed;
    Effective().FillMonitoredList(listed);
    int index = -1;
    std::uint8_t matchKind = 0;
    // Only listed items count: the seconds of any other tick are dropped.
    if (!scanner.Match(&listed, index, matchKind))
        return;

    const bool limitReached = Logger().Total >= Effective().TimeLimitSeconds();
    // A reminder that met the program's end leaves the window in front and its time alone.
    if ((limitReached || inFocus) && !Enforce(inFocus))
        return;

    // The log keeps the listed site, not every address visited on it.
    if (scanner.AppType != 0)
        scanner.BrowserUrl = listed.Items(index).Name;
    Logger().Log(&scanner, SecondsBetween(FLastScanTime, ProgramNow()));
}

bool TScanCycle::Enforce(bool inFocus)
{
    TZadoviZeroZirizudovar& scanner = Scanner();
    if ((!inFocus && FLimitReminderArmed) || (inFocus && FFocusReminderArmed)) {
        TReminderEnd end = TReminderEnd::Closed;
        try {
            end = FView.ShowReminder(scanner, inFocus, FFiveMinutesAllowed && Effective().Show5MinButton(true));
        } catch (...) {
            ReminderDone(inFocus, false);
            throw;
        }
        ReminderDone(inFocus, end == TReminderEnd::FiveMinutes);
        if (end == TReminderEnd::ProgramEnding)
            return false;
    }
    if ((Effective().ExpirationAction() == TExpirationAction::CloseBrowserApp || inFocus) && !FSnoozed)
        scanner.Desktop().PostClose(scanner.Window);
    return true;
}

void TScanCycle::ReminderDone(bool inFocus, bool snoozed)
{
    // Also after a reminder whose window or action failed: shown again at once, it would fail
    // again at every tick, one error window over the other while nobody is there.
    FSnoozed = snoozed;
    if (inFocus)
        FFocusReminderArmed = false;
    else
        FLimitReminderArmed = false;
    // The five-minute grace is offered once a day.
    if (FSnoozed && FFiveMinutesAllowed)
        FFiveMinutesAllowed = false;
    FTimers.SetTimerEnabled(TMainTimer::ReminderOnly, true);
}

void TScanCycle::DailyRollover()
{
    FLimitReminderArmed = true;
    FFocusReminderArmed = true;
    FFiveMinutesAllowed = true;
    TOptions& options = FStores.Options;
    const bool settingsRead = SettingsRead();
    options.ResetDateTime = ProgramDate() + 1 + 4 * OneHour;
    // The day changes however its steps fare (another program may hold the state file or the
    // settings): a step that fails is logged and the rest still run, and the new logger always
    // starts, or yesterday's total would count all day. Settings still unread have nothing to
    // apply the deferred changes to: these wait in the state file for a day change that has them.
    if (settingsRead) {
        GuardCallback(OpMainScanTimer, [&] { options.ApplyPendingChanges(); });
        GuardCallback(OpMainScanTimer, [&] { options.ApplyDeferredDeletions(&Logger().TodayList()); });
        GuardCallback(OpMainScanTimer, [&] { options.Save(); });
    }
    // The old logger outlives the view's refresh, which may still hold its items while it empties
    // its lists; the new one loads the new day's totals.
    const std::unique_ptr<TZadoviZeroZirizudovarLogger> previous = std::move(FLogger);
    FView.DayChanged(Logger());
}

void TScanCycle::tmrReminderOnlyTimer()
{
    if (IsPaused())
        return;
    FLimitReminderArmed = true;
    FSnoozed = false;
    FTimers.SetTimerEnabled(TMainTimer::ReminderOnly, false);
}

bool TScanCycle::SettingsRead()
{
    // Settings that could not be read at start (a lock held too long) are read again, instead of
    // being saved over or changed on their defaults.
    TOptions& options = FStores.Options;
    if (!options.Loaded()) {
        options.Load();
        if (options.Loaded())
            ApplyScanPeriod();
    }
    return options.Loaded();
}

void TScanCycle::ReadPolicy()
{
    if (!FStores.Policy.Refresh())
        return;
    if (Effective().ScanPeriodSeconds() != FScanPeriodSeconds)
        ApplyScanPeriod();
    // The items that count may be others now: today's list and total follow them.
    if (FLogger) {
        FLogger->ReloadToday();
        FView.TodayReloaded();
    }
    FView.SettingsChanged();
}

void TScanCycle::tmrSaveOptionsTimer()
{
    if (IsPaused())
        return;
    ReadPolicy();
    // Settings read only now are not saved back at once.
    if (!FStores.Options.Loaded()) {
        SettingsRead();
        return;
    }
    if (FStores.Options.Save() || FSaveFailureShown)
        return;
    // Once a run: the save is tried again within seconds until it is written.
    FSaveFailureShown = true;
    FView.ShowSaveFailure();
}

void TScanCycle::tmrSaveRetryTimer()
{
    if (IsPaused())
        return;
    FStores.Options.SaveIfPending();
}

void TScanCycle::tmrTimeSynchronizationTimer()
{
    // Small drifts are followed; a deliberate change of the system clock moves neither the time
    // counted nor the day change.
    ResynchronizeProgramClock();
}

void TScanCycle::tmrShutdownTimer()
{
    FTimers.SetTimerEnabled(TMainTimer::Shutdown, false);
    try {
        if (FStores.UninstallRequested())
            FView.Terminate();
    } catch (...) {
        FTimers.SetTimerEnabled(TMainTimer::Shutdown, true);
        throw;
    }
    FTimers.SetTimerEnabled(TMainTimer::Shutdown, true);
}
