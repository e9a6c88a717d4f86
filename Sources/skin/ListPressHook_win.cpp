/*
 * Subclasses a list box so that a left press or double click reaches onPress before the list
 * handles it, and Space reaches onSpace instead of the list; when a callback answers true, the
 * selection is cleared afterwards. The hook's own address is the subclass data, so the subclass is
 * removed by the destructor, or at WM_NCDESTROY when the window goes first.
 */
#include "skin/ListPressHook_win.h"

#include <utility>

#include "core/CallbackGuard.h"
#include "platform/OSError_win.h"
#include "skin/Subclassing_win.h"

namespace {

constexpr UINT_PTR PressSubclassId = 1;

}  // namespace

TListPressHook::TListPressHook(HWND list, std::function<bool(POINT)> onPress, std::function<bool()> onSpace)
    : FList(list), FOnPress(std::move(onPress)), FOnSpace(std::move(onSpace))
{
    if (!Subclassing().Set(FList, &TListPressHook::Proc, PressSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        RaiseLastOSError();
}

TListPressHook::~TListPressHook()
{
    if (IsWindow(FList))
        Subclassing().Remove(FList, &TListPressHook::Proc, PressSubclassId);
}

LRESULT CALLBACK TListPressHook::Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data)
{
    auto* hook = reinterpret_cast<TListPressHook*>(data);
    // The subclass goes with the window, so a later destructor finds no window and removes
    // nothing.
    if (message == WM_NCDESTROY) {
        Subclassing().Remove(list, &TListPressHook::Proc, PressSubclassId);
        return Subclassing().Default(list, message, wParam, lParam);
    }
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        bool loseSelection = false;
        GuardWindowEvent([&] { loseSelection = hook->FOnSpace(); });
        if (loseSelection)
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return 0;
    }
    // The Space that ticked is no search for a row.
    if (message == WM_CHAR && wParam == L' ')
        return 0;
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return Subclassing().Default(list, message, wParam, lParam);
    // Through short, a press left of or above the client area stays negative: a LOWORD of 0xFFFF
    // gives -1.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    bool loseSelection = false;
    GuardWindowEvent([&] { loseSelection = hook->FOnPress(point); });
    const LRESULT result = Subclassing().Default(list, message, wParam, lParam);
    // Cleared only after the list's own handling, which would otherwise select the pressed row
    // again.
    if (loseSelection)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return result;
}
