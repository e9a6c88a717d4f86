#include "main/RunningInstance_win.h"

namespace {

// Zero when the system could not register it.
UINT ShowRunningInstanceMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Keldrami.ShowRunningInstance");
    return message;
}

}  // namespace

bool IsShowRunningInstanceMessage(UINT message)
{
    return message != 0 && message == ShowRunningInstanceMessage();
}

void ShowRunningInstance()
{
    const UINT message = ShowRunningInstanceMessage();
    if (message == 0)
        return;
    // The refused start was in front (its message box); it hands that right on.
    AllowSetForegroundWindow(ASFW_ANY);
    PostMessageW(HWND_BROADCAST, message, 0, 0);
}
