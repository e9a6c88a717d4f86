#pragma once
// A wizard page: its controls and child windows exist from the start but stay hidden and out of
// reach until the window enters the page. Bounds are window client coordinates, as everywhere.
#include <windows.h>

#include <vector>

class TControlHost;
class TGraphicControl;
class TKeyboardFocus;

class TTabSheet {
public:
    // The page's controls follow each other in the window's tab order in the order of adoption.
    TTabSheet(TControlHost& host, TKeyboardFocus& keyboard) : FHost(host), FKeyboard(keyboard) {}
    TTabSheet(const TTabSheet&) = delete;
    TTabSheet& operator=(const TTabSheet&) = delete;

    bool Shown() const { return FShown; }
    // Puts a control of the window on this page.
    void Adopt(TGraphicControl& control);
    // Puts a child window of the window on this page; the page's tab order is the order of adoption.
    void Adopt(HWND window);

    // Shows the page's windows as they were left, first in the tab order and in the page's own
    // order; the window form takes the focus meanwhile when it is the active window. Gives the
    // windows in that order.
    std::vector<HWND> Enter(HWND form);
    // The page's windows in its own order.
    std::vector<HWND> Windows() const;
    // Hides the page's windows, remembering which were visible.
    void Leave();

private:
    struct TPageWindow {
        HWND Window;
        bool Visible;
    };

    TControlHost& FHost;
    TKeyboardFocus& FKeyboard;
    bool FShown = false;
    std::vector<TPageWindow> FWindows;
};

// Focuses the first of the windows that takes the focus (the combo box inside a combo box's clip),
// or form when none does.
void FocusFirstTabStop(HWND form, const std::vector<HWND>& windows);
