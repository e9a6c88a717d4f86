/*
 * Subclasses a borderless single-line edit so its line of text sits in the middle of its box. On
 * WM_NCCALCSIZE the client rectangle is shrunk to one line height and the spare height becomes
 * non-client padding. WM_NCPAINT fills that padding with the background brush the parent gives the
 * edit. Hit testing treats the padding as client area, and a font change forces the frame to be
 * computed again. CentreEditText installs the subclass and triggers the first calculation.
 */
#include "skin/CentredEdit_win.h"

#include "platform/OSError_win.h"
#include "skin/SkinDrawing_win.h"
#include "skin/Subclassing_win.h"

namespace {

constexpr UINT_PTR CentreSubclassId = 2;

// The edit paints its client area with the brush its parent gives it; the padding takes the same.
HBRUSH BackgroundBrush(HWND edit, HDC dc)
{
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    // A read-only or disabled edit asks its parent for its background with WM_CTLCOLORSTATIC, so
    // the padding asks with the same message to match it.
    const UINT message = (style & ES_READONLY) || !IsWindowEnabled(edit) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    // When the parent returns no brush, the system colour of that kind of edit is used instead.
    return brush ? brush : GetSysColorBrush(message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
}

void PaintPadding(HWND edit)
{
    RECT window{};
    GetWindowRect(edit, &window);
    RECT client{};
    GetClientRect(edit, &client);
    // Both rectangles are brought to window-relative coordinates: the window starts at (0,0) and
    // the client area sits at its offset inside it.
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    const TWindowDc dc(edit, TWindowDc::WholeWindow);
    // Only the padding is filled; the client area with the text is clipped out.
    ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
    FillRect(dc.Get(), &window, BackgroundBrush(edit, dc.Get()));
}

LRESULT CALLBACK CentredEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_NCDESTROY:
        Subclassing().Remove(edit, CentredEditProc, CentreSubclassId);
        break;
    case WM_NCCALCSIZE: {
        // The default handling first takes off whatever frame the edit has, and the padding is
        // then cut from what remains.
        const LRESULT result = Subclassing().Default(edit, message, wParam, lParam);
        RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
        // For example, a 24-pixel client height with a 16-pixel line leaves 8 spare, so 4 go above
        // and 4 below; with 7 spare, 3 go above and 4 below.
        const int spare = client.bottom - client.top - FontLineHeight(edit);
        // With 0 or 1 spare pixel the rectangle is left as it is.
        if (spare > 1) {
            client.top += spare / 2;
            client.bottom -= spare - spare / 2;
        }
        return result;
    }
    case WM_NCPAINT:
        Subclassing().Default(edit, message, wParam, lParam);
        PaintPadding(edit);
        return 0;
    case WM_NCHITTEST: {
        const LRESULT hit = Subclassing().Default(edit, message, wParam, lParam);
        // The padding tests as HTNOWHERE, so it is reported as client area and clicks there reach
        // the edit.
        return hit == HTNOWHERE ? HTCLIENT : hit;
    }
    case WM_SETFONT: {
        const LRESULT result = Subclassing().Default(edit, message, wParam, lParam);
        // A new font changes the line height; SWP_FRAMECHANGED sends WM_NCCALCSIZE again to
        // recompute the padding.
        SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    default:
        break;
    }
    return Subclassing().Default(edit, message, wParam, lParam);
}

}  // namespace

void CentreEditText(HWND edit)
{
    if (!Subclassing().Set(edit, CentredEditProc, CentreSubclassId, 0))
        RaiseLastOSError();
    // Sends the first WM_NCCALCSIZE through the new subclass.
    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
