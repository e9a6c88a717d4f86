#include "app/UninstallWatch_win.h"

#include "main/ScanCycle.h"
#include "platform/OSError_win.h"
#include "platform/ProgramPaths.h"
#include "skin/Application_win.h"

namespace {

// A thread timer's procedure has no context of its own; one watch runs at a time.
TUninstallWatch* RunningWatch = nullptr;

}  // namespace

TUninstallWatch::TUninstallWatch()
{
    // A thread timer fires in every loop that dispatches: a wizard's, a message box's, a menu's.
    FTimer = SetTimer(nullptr, 0, MainTimerDesign(TMainTimer::Shutdown).IntervalMilliseconds, Tick);
    if (!FTimer)
        RaiseLastOSError();
    RunningWatch = this;
}

TUninstallWatch::~TUninstallWatch()
{
    KillTimer(nullptr, FTimer);
    RunningWatch = nullptr;
}

void CALLBACK TUninstallWatch::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    TUninstallWatch* watch = RunningWatch;
    if (!watch || watch->FTimer != timer || watch->FFired || !UninstallFlagExists())
        return;
    watch->FFired = true;
    Application().Terminate();
}
