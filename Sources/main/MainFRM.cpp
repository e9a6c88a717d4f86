#include "main/MainFRM.h"

#include "core/CallbackGuard.h"
#include "reminders/DayPeriod.h"
#include "reminders/ReminderFRM.h"
#include "skin/Application_win.h"
#include "storage/Options.h"

namespace {

// The width the main window's views are drawn for; the views set the height they need.
constexpr int FormWidth = 319, FormHeight = 480;

}  // namespace

TfrmMain::TfrmMain(HWND owner, ISystemActions& systemActions)
    : TfrmBase(owner, "Keldrami", FormWidth, FormHeight), FSystemActions(systemActions),
      FBrowserReader(FAccessibility, systemActions), FTimers(Handle())
{
    FCycle = std::make_unique<TScanCycle>(FDesktop, FTimers, *this, &FBrowserReader);
    FTimers.SetTimerEnabled(TMainTimer::ReminderChange, true);
    UpdatePeriod();
    Options().PurgeActivityLog();
}

TfrmMain::~TfrmMain()
{
    // The cycle goes before the timers that call it.
    FCycle.reset();
}

LRESULT TfrmMain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (const std::optional<TMainTimer> timer = TWindowTimers::FromId(wParam)) {
            TimerFired(*timer);
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing the main window does not end the program.
        ShowWindow(Handle(), SW_HIDE);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // False when the end of the session was called off.
        if (wParam && OnSessionEnd)
            GuardWindowEvent([&] { OnSessionEnd(); });
        return 0;
    }
    return TfrmBase::WindowProc(message, wParam, lParam);
}

void TfrmMain::TimerFired(TMainTimer timer)
{
    // A tick the system had queued before the timer was stopped.
    if (!FTimers.Enabled(timer))
        return;
    if (MainTimerDesign(timer).StopsWhilePaused && FCycle->IsPaused())
        return;
    // A failure shows the error window, and the timers go on.
    GuardWindowEvent([&] {
        switch (timer) {
        case TMainTimer::Scan:
            FCycle->tmrScanTimer();
            break;
        case TMainTimer::ReminderOnly:
            FCycle->tmrReminderOnlyTimer();
            break;
        case TMainTimer::SaveOptions:
            FCycle->tmrSaveOptionsTimer();
            break;
        case TMainTimer::TimeSynchronization:
            FCycle->tmrTimeSynchronizationTimer();
            break;
        case TMainTimer::Shutdown:
            FCycle->tmrShutdownTimer();
            break;
        case TMainTimer::Time:
        case TMainTimer::Usage:
        case TMainTimer::ReminderChange:
        case TMainTimer::Deactivation:
        case TMainTimer::Autohide:
        case TMainTimer::AutohideSlide:
            // They refresh views, prompt and slide the window; the window has none of that yet.
            break;
        }
    });
}

void TfrmMain::UpdatePeriod()
{
    // Only remembered for now: there is no list of reminder periods on the window to select in.
    FCycle->SetCurrentPeriod(static_cast<std::uint8_t>(CurrentDayPeriod()));
}

void TfrmMain::ShowFocusDisplay(bool)
{
    // The window has no header to switch yet.
}

TReminderEnd TfrmMain::ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed)
{
    TfrmReminder reminder(Handle(), FSystemActions);
    return reminder.ShowReminder(scanner, inFocus, fiveMinutesAllowed);
}

void TfrmMain::DayChanged(TZadoviZeroZirizudovarLogger&)
{
    // The window shows neither lists nor the limit yet: nothing to refill.
}

void TfrmMain::Terminate()
{
    Application().Terminate();
}

void TfrmMain::ShowSaveFailure()
{
    ShowMessage(Handle(), SaveFailureText, "Please Note");
}
