/*
 * Adapts the main form to the docking and auto-hide interfaces by asking Win32 each time: the work
 * area comes from SystemParametersInfoW, and the window's place and size come from GetWindowRect
 * on the form's handle. Focus and cursor tests use the foreground window and the client rectangle.
 * A failing Win32 call raises the last OS error instead of handing back an empty rectangle. The
 * view, the client-height fit and the pause come from the constructor's callbacks. The slide state
 * is just a byte kept here for TAutoHide and TDocking to read and set.
 */
#include "main/DockedWindow_win.h"

#include <utility>

#include "main/MainTimers_win.h"
#include "platform/OSError_win.h"
#include "skin/BaseFRM.h"

TDockedWindow::TDockedWindow(TfrmBase& form, const TWindowTimers& timers, std::function<bool()> isPaused,
                             std::function<bool()> liteView, std::function<void()> fitClientHeight)
    : FForm(form), FTimers(timers), FIsPaused(std::move(isPaused)), FLiteView(std::move(liteView)),
      FFitClientHeight(std::move(fitClientHeight))
{
}

TScreenRect TDockedWindow::WorkArea()
{
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        RaiseLastOSError();
    return {area.left, area.top, area.right, area.bottom};
}

RECT TDockedWindow::WindowRect()
{
    RECT bounds{};
    if (!GetWindowRect(FForm.Handle(), &bounds))
        RaiseLastOSError();
    return bounds;
}

int TDockedWindow::Left()
{
    return WindowRect().left;
}

int TDockedWindow::Width()
{
    const RECT bounds = WindowRect();
    return bounds.right - bounds.left;
}

int TDockedWindow::Height()
{
    const RECT bounds = WindowRect();
    return bounds.bottom - bounds.top;
}

void TDockedWindow::MoveTo(int left, int top)
{
    // SWP_NOSIZE and SWP_NOZORDER keep the size and the stacking, and SWP_NOACTIVATE keeps a move
    // from activating the window.
    if (!SetWindowPos(FForm.Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        RaiseLastOSError();
}

void TDockedWindow::MoveLeft(int left)
{
    // The current top is read back so that only the horizontal position changes.
    MoveTo(left, WindowRect().top);
}

bool TDockedWindow::LiteView()
{
    return FLiteView();
}

void TDockedWindow::FitClientHeight()
{
    FFitClientHeight();
}

std::uint8_t TDockedWindow::SlideState()
{
    return FSlideState;
}

void TDockedWindow::SetSlideState(std::uint8_t state)
{
    FSlideState = state;
}

bool TDockedWindow::IsPaused()
{
    return FIsPaused();
}

bool TDockedWindow::IsForeground()
{
    return GetForegroundWindow() == FForm.Handle();
}

bool TDockedWindow::CursorInClient()
{
    POINT cursor{};
    // The cursor is turned into client coordinates because GetClientRect's rectangle starts at
    // 0,0. PtInRect counts the right and bottom edges as outside.
    if (!GetCursorPos(&cursor) || !ScreenToClient(FForm.Handle(), &cursor))
        RaiseLastOSError();
    RECT client{};
    if (!GetClientRect(FForm.Handle(), &client))
        RaiseLastOSError();
    return PtInRect(&client, cursor) != FALSE;
}

bool TDockedWindow::NormalState()
{
    return !IsIconic(FForm.Handle()) && !IsZoomed(FForm.Handle());
}

bool TDockedWindow::TimerEnabled(TMainTimer timer)
{
    return FTimers.Enabled(timer);
}
