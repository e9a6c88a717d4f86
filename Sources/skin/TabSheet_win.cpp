/*
 * Keeps a page's drawn controls and child windows, hiding the windows while the page is not shown.
 * Each adoption appends to the window's keyboard order. Leave records which windows were visible,
 * and Enter shows just those again, stacked in adoption order. FocusFirstTabStop can then walk the
 * list that Enter returns.
 */
#include "skin/TabSheet_win.h"

#include "skin/ControlHost_win.h"
#include "skin/KeyboardFocus_win.h"

void TTabSheet::Adopt(TGraphicControl& control)
{
    control.FSheet = this;
    FKeyboard.MoveToEnd(control);
    FHost.Invalidate();
}

void TTabSheet::Adopt(HWND window)
{
    // The window's visibility at adoption is what Enter restores; a window adopted while the page
    // is hidden is hidden at once.
    FWindows.push_back({window, (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0});
    FKeyboard.MoveToEnd(window);
    if (!FShown)
        ShowWindow(window, SW_HIDE);
}

std::vector<HWND> TTabSheet::Enter(HWND form)
{
    FShown = true;
    // SetFocus would activate a window that is not active.
    if (GetActiveWindow() == form)
        SetFocus(form);
    HWND previous = HWND_TOP;
    for (const TPageWindow& page : FWindows) {
        // Each window goes just below the one before it, and the first goes on top, so the z-order
        // follows the page's order; only windows that were visible get SWP_SHOWWINDOW.
        SetWindowPos(page.Window, previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (page.Visible ? SWP_SHOWWINDOW : 0));
        previous = page.Window;
    }
    return Windows();
}

std::vector<HWND> TTabSheet::Windows() const
{
    std::vector<HWND> order;
    for (const TPageWindow& page : FWindows)
        order.push_back(page.Window);
    return order;
}

void TTabSheet::Leave()
{
    for (TPageWindow& page : FWindows) {
        // Visibility is read before hiding, so a window that was already hidden stays hidden on
        // the next Enter.
        page.Visible = (GetWindowLongPtrW(page.Window, GWL_STYLE) & WS_VISIBLE) != 0;
        ShowWindow(page.Window, SW_HIDE);
    }
    FShown = false;
    FHost.Invalidate();
}

void FocusFirstTabStop(HWND form, const std::vector<HWND>& windows)
{
    for (HWND window : windows) {
        // A combo box's clip holds the combo box that takes the focus.
        const HWND target =
            GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT ? GetWindow(window, GW_CHILD) : window;
        // A target with no child, without WS_TABSTOP, hidden or disabled is skipped.
        if (target && (GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(target) &&
            IsWindowEnabled(target)) {
            SetFocus(target);
            return;
        }
    }
    SetFocus(form);
}
