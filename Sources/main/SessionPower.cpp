/*
 * Turns session and power notification codes into pause and resume of the scan cycle, minimising
 * the window on every listed code. Session codes drive the cycle's inactive flag, and power codes
 * drive its suspended flag. The cycle pauses while either flag is set.
 */
#include "main/SessionPower.h"

#include <utility>

#include "main/ScanCycle.h"

namespace {

// WTS_CONSOLE_CONNECT .. WTS_SESSION_UNLOCK
enum : TNotificationCode {
    // The two enums share values such as 1; each switch below uses only its own names, so they do
    // not clash.
    ConsoleConnect = 1,
    ConsoleDisconnect = 2,
    RemoteConnect = 3,
    RemoteDisconnect = 4,
    SessionLogon = 5,
    SessionLogoff = 6,
    SessionLock = 7,
    SessionUnlock = 8,
};

// PBT_APMQUERYSTANDBY .. PBT_APMRESUMESTANDBY
enum : TNotificationCode {
    QueryStandby = 1,
    Suspend = 4,
    Standby = 5,
    ResumeCritical = 6,
    ResumeSuspend = 7,
    ResumeStandby = 8,
};

}  // namespace

TSessionPower::TSessionPower(TScanCycle& cycle, std::function<void()> minimize)
    : FCycle(cycle), FMinimize(std::move(minimize))
{
}

void TSessionPower::SessionChanged(TNotificationCode code)
{
    switch (code) {
    case ConsoleConnect:
    case RemoteConnect:
    case SessionLogon:
    case SessionUnlock:
        FMinimize();
        FCycle.SetSessionInactive(false);
        // While suspended the last scan time is left alone; the resume clears the suspension, and
        // a later unlock resets the time.
        if (!FCycle.Suspended())
            FCycle.ResetLastScanTime();
        break;
    case ConsoleDisconnect:
    case RemoteDisconnect:
    case SessionLogoff:
    case SessionLock:
        FMinimize();
        FCycle.SetSessionInactive(true);
        break;
    // Any other code changes neither flag and does not minimise.
    default:
        break;
    }
}

void TSessionPower::PowerChanged(TNotificationCode code)
{
    switch (code) {
    case Suspend:
    case Standby:
        FCycle.SetSuspended(true);
        FMinimize();
        break;
    case QueryStandby:
    case ResumeCritical:
    case ResumeSuspend:
    case ResumeStandby:
        FMinimize();
        FCycle.SetSuspended(false);
        break;
    default:
        break;
    }
}
