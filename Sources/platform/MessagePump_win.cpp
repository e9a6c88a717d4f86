#include "platform/MessagePump_win.h"

#include <utility>

TWin32MessagePump::TWin32MessagePump(TPreDispatch preDispatch) : FPreDispatch(std::move(preDispatch)) {}

bool TWin32MessagePump::ProcessMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The program is ending: the loop further out must see WM_QUIT too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (FPreDispatch && FPreDispatch(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}
