#pragma once
// Keyboard use of a skinned window: Tab and Shift+Tab move the focus through its child windows and
// its windowless buttons and links together, in the order they were added (a page's in the order the
// page adopted them); hidden, disabled, cut-off and other pages' controls are skipped. A windowless
// control has no window to hold the focus: while it is focused the real keyboard focus stays on the
// skinned window itself, the control is drawn with a focus mark and Space or Enter press it.
#include <windows.h>

#include <optional>
#include <vector>

class TfrmBase;
class TGraphicControl;

class TKeyboardFocus {
public:
    explicit TKeyboardFocus(TfrmBase& form) : FForm(form) {}
    TKeyboardFocus(const TKeyboardFocus&) = delete;
    TKeyboardFocus& operator=(const TKeyboardFocus&) = delete;

    // Appends to the tab order; windowless controls count only when they are tab stops.
    void Append(HWND window);
    void Append(TGraphicControl& control);
    // Moves a control to the end of the tab order (a page adopting it); a window also by its parent,
    // which holds a combo box.
    void MoveToEnd(HWND window);
    void MoveToEnd(TGraphicControl& control);

    // The windowless control holding the focus: null when the keyboard focus is not on the window.
    TGraphicControl* Focused() const;
    // Focuses a windowless control, or none with null.
    void Focus(TGraphicControl* control);
    // The window gained or lost the keyboard focus (WM_SETFOCUS, WM_KILLFOCUS): the mark shows or goes.
    void WindowFocusChanged(bool focused);
    // Tab, Shift+Tab, and Space or Enter on a focused windowless control; true when taken.
    bool KeyDown(const MSG& message);

private:
    struct TEntry {
        HWND Window;
        TGraphicControl* Control;
    };

    bool CanFocus(const TEntry& entry) const;
    // A child window, its bounds in client coordinates.
    bool InClientArea(const RECT& bounds) const;
    std::optional<size_t> Current() const;
    void MoveFocus(bool backward);
    void Repaint(TGraphicControl* control);

    TfrmBase& FForm;
    std::vector<TEntry> FOrder;
    TGraphicControl* FFocused = nullptr;
    bool FWindowFocused = false;
};

// An edit that types a new line at Enter: the window's Enter action must not take the key from it.
bool TypesNewLine(HWND window);
