#include "main/MainTimers_win.h"

#include "platform/OSError_win.h"

namespace {

// Clear of the small numbers that other code of a window tends to pick for its own timers.
constexpr UINT_PTR FirstTimerId = 0x4B00;

}  // namespace

TWindowTimers::TWindowTimers(HWND window) : FWindow(window)
{
    for (const TMainTimerDesign& design : MainTimerDesigns)
        State(design.Timer).Interval = design.IntervalMilliseconds;
    for (const TMainTimerDesign& design : MainTimerDesigns)
        SetTimerEnabled(design.Timer, design.EnabledAtStart);
}

TWindowTimers::~TWindowTimers()
{
    for (const TMainTimerDesign& design : MainTimerDesigns) {
        if (State(design.Timer).Enabled)
            KillTimer(FWindow, IdOf(design.Timer));
    }
}

UINT_PTR TWindowTimers::IdOf(TMainTimer timer)
{
    return FirstTimerId + static_cast<UINT_PTR>(timer);
}

std::optional<TMainTimer> TWindowTimers::FromId(WPARAM id)
{
    if (id < FirstTimerId || id >= FirstTimerId + MainTimerDesigns.size())
        return std::nullopt;
    return static_cast<TMainTimer>(id - FirstTimerId);
}

void TWindowTimers::Start(TMainTimer timer)
{
    // Setting a timer that runs already restarts its count with the interval given.
    if (!SetTimer(FWindow, IdOf(timer), State(timer).Interval, nullptr)) {
        const DWORD code = GetLastError();
        State(timer).Enabled = false;
        RaiseOSError(code);
    }
    State(timer).Enabled = true;
}

void TWindowTimers::SetTimerEnabled(TMainTimer timer, bool enabled)
{
    // A running timer keeps its count: enabling the five-minute timer again while it runs must not
    // put off the re-arming of the reminder.
    if (State(timer).Enabled == enabled)
        return;
    if (enabled) {
        Start(timer);
    } else {
        KillTimer(FWindow, IdOf(timer));
        State(timer).Enabled = false;
    }
}

void TWindowTimers::SetTimerInterval(TMainTimer timer, std::uint32_t milliseconds)
{
    State(timer).Interval = milliseconds;
    if (State(timer).Enabled)
        Start(timer);
}
