/*
 * Run brackets a message loop with TDisabledWindows, so the thread's other windows and the owner
 * are disabled before show runs and enabled again when that object goes out of scope. The loop
 * ends when FResult leaves None (set by End or WindowDestroyed), when WM_QUIT or an error arrives,
 * or when the handle is no longer a window.
 */
#include "skin/ModalLoop_win.h"

#include <vector>

namespace {

// Disables every other enabled, visible window of the thread and the owner, and enables exactly
// those again however the modal loop ends.
class TDisabledWindows {
public:
    TDisabledWindows(HWND modal, HWND owner) : FModal(modal)
    {
        // EnumThreadWindows lists the thread's top-level windows, not their children.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM self) -> BOOL {
                reinterpret_cast<TDisabledWindows*>(self)->Disable(window, false);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        if (owner)
            Disable(owner, true);
    }
    ~TDisabledWindows()
    {
        for (HWND window : FDisabled) {
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        }
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    void Disable(HWND window, bool evenHidden)
    {
        // Windows that are already disabled are not recorded, so they stay disabled after the
        // loop.
        if (window == FModal || !IsWindowEnabled(window) || (!evenHidden && !IsWindowVisible(window)))
            return;
        EnableWindow(window, FALSE);
        FDisabled.push_back(window);
    }

    HWND FModal;
    std::vector<HWND> FDisabled;
};

}  // namespace

TModalResult TModalLoop::Run(HWND window, HWND owner, const std::function<void()>& show,
                             const std::function<bool(const MSG&)>& shortCut)
{
    // Declared first, it enables the windows again on every way out of Run, an exception included.
    TDisabledWindows disabled(window, owner);
    FRunning = true;
    FResult = TModalResult::None;
    show();

    MSG message;
    while (FResult == TModalResult::None && IsWindow(window)) {
        const BOOL received = GetMessageW(&message, nullptr, 0, 0);
        if (received <= 0) {
            // The program is ending: the outer loop must see WM_QUIT too.
            PostQuitMessage(received == 0 ? static_cast<int>(message.wParam) : 1);
            FResult = TModalResult::Quit;
            break;
        }
        if (shortCut(message))
            continue;
        // IsDialogMessageW takes the dialog keys meant for the window's controls.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // A loop left without a result, as when the window is no longer a window, gives Cancel.
    const TModalResult result = FResult == TModalResult::None ? TModalResult::Cancel : FResult;
    FRunning = false;
    return result;
}

void TModalLoop::End(HWND window, TModalResult result)
{
    FResult = result == TModalResult::None ? TModalResult::Cancel : result;
    // Wakes the loop up to see it.
    PostMessageW(window, WM_NULL, 0, 0);
}

void TModalLoop::WindowDestroyed()
{
    // A result already set by End is kept.
    if (FRunning && FResult == TModalResult::None)
        FResult = TModalResult::Cancel;
}
