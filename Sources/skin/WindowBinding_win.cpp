/*
 * Registers one window class for the skinned windows and routes each window's messages to a
 * TWindowMessageTarget through the pointer in the window's user data. Create passes the binding as
 * the creation parameter. StaticWindowProc stores that pointer and takes the handle on
 * WM_NCCREATE, then forwards later messages under GuardWindowEvent. On WM_NCDESTROY it unbinds,
 * lets go of the handle and tells the target. TargetOf reads the same user data back, but only for
 * windows of that class.
 */
#include "skin/WindowBinding_win.h"

#include "core/CallbackGuard.h"
#include "platform/OSError_win.h"
#include "platform/WinText.h"
#include "skin/DpiScale_win.h"
#include "skin/SkinArt.h"

namespace {

const wchar_t* const SkinnedWindowClass = L"KeldramiSkinnedWindow";

}  // namespace

ATOM TWindowBinding::WindowClass()
{
    // The class is registered once, on first use, by the static initializer; every later call
    // returns the same atom.
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = StaticWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, SkinArt::ProgramIcon);
        windowClass.lpszClassName = SkinnedWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

TWindowBinding::~TWindowBinding()
{
    if (!FHandle)
        return;
    // Clearing the user data first sends the window's remaining messages to DefWindowProcW instead
    // of to this object.
    SetWindowLongPtrW(FHandle.Get(), GWLP_USERDATA, 0);
    FHandle.Reset();
}

void TWindowBinding::Create(TWindowMessageTarget& target, HWND owner, const std::string& caption, int clientWidth,
                            int clientHeight)
{
    FTarget = &target;
    FScale = WindowScale(nullptr);
    const RECT work = WorkArea();
    const int width = FScale.ToDevice(clientWidth), height = FScale.ToDevice(clientHeight);
    // A work area 1920 wide from 0 and a window 800 device pixels wide give left = 0 + (1920 -
    // 800) / 2 = 560.
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    // No border and no caption bar: the skin draws the whole window.
    CreateWindowExW(0, MAKEINTATOM(WindowClass()), Widen(caption).c_str(), WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                    left, top, width, height, owner, nullptr, GetModuleHandleW(nullptr), this);
    // FHandle is set by StaticWindowProc during WM_NCCREATE and released on WM_NCDESTROY, so an
    // empty handle here means creation did not succeed.
    if (!FHandle)
        RaiseLastOSError();
    // The work area's monitor may not be at the system DPI.
    if (const TDpiScale monitor = WindowScale(FHandle.Get()); monitor != FScale) {
        FScale = monitor;
        SetWindowPos(FHandle.Get(), nullptr, 0, 0, FScale.ToDevice(clientWidth), FScale.ToDevice(clientHeight),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWindowBinding::Destroy()
{
    if (FHandle)
        DestroyWindow(FHandle.Get());
}

TWindowMessageTarget* TWindowBinding::TargetOf(HWND window)
{
    // The class check keeps the user data of other windows from being read as a binding.
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != WindowClass())
        return nullptr;
    const auto* binding = reinterpret_cast<const TWindowBinding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return binding ? binding->FTarget : nullptr;
}

LRESULT CALLBACK TWindowBinding::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowBinding* binding = nullptr;
    // The binding arrives as the creation parameter with WM_NCCREATE; messages before it, such as
    // WM_GETMINMAXINFO, find no user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        binding = static_cast<TWindowBinding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        binding->FHandle.Reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
    } else {
        binding = reinterpret_cast<TWindowBinding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!binding)
        return DefWindowProcW(window, message, wParam, lParam);

    TWindowMessageTarget* target = binding->FTarget;
    // If the handler does not finish, result stays 0.
    LRESULT result = 0;
    GuardWindowEvent([&] { result = target->HandleMessage(message, wParam, lParam); });
    // WM_NCDESTROY is the window's last message: the target handles it first, then the binding is
    // cleared and the target learns the handle is gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The system destroys the window itself.
        (void)binding->FHandle.Release();
        target->WindowDestroyed();
    }
    return result;
}

RECT WorkArea()
{
    RECT area{};
    // If the call fails, the area stays all zero.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
