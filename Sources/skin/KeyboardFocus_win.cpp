#include "skin/KeyboardFocus_win.h"

#include <algorithm>
#include <utility>

#include "skin/BaseFRM.h"
#include "skin/SkinAccessible_win.h"
#include "skin/TabOrder.h"

void TKeyboardFocus::Append(HWND window)
{
    FOrder.push_back({window, nullptr});
}

void TKeyboardFocus::Append(TGraphicControl& control)
{
    FOrder.push_back({nullptr, &control});
}

void TKeyboardFocus::MoveToEnd(HWND window)
{
    const auto found = std::find_if(FOrder.begin(), FOrder.end(), [window](const TEntry& entry) {
        return entry.Window && (entry.Window == window || GetParent(entry.Window) == window);
    });
    if (found == FOrder.end())
        return;
    const TEntry moved = *found;
    FOrder.erase(found);
    FOrder.push_back(moved);
}

void TKeyboardFocus::MoveToEnd(TGraphicControl& control)
{
    const auto found =
        std::find_if(FOrder.begin(), FOrder.end(), [&control](const TEntry& entry) { return entry.Control == &control; });
    if (found == FOrder.end())
        return;
    FOrder.erase(found);
    FOrder.push_back({nullptr, &control});
}

bool TKeyboardFocus::CanFocus(const TEntry& entry) const
{
    // A windowless control cut off by the window's edge is not showing.
    if (entry.Control)
        return entry.Control->TabStop() && entry.Control->Showing() && entry.Control->Enabled();
    RECT bounds{};
    GetWindowRect(entry.Window, &bounds);
    MapWindowPoints(nullptr, FForm.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    return (GetWindowLongPtrW(entry.Window, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(entry.Window) &&
           IsWindowEnabled(entry.Window) && InClientArea(bounds);
}

// A child window that the window's edge cuts away, as a shortened window does with what lies below
// it, is out of the user's sight and so out of reach.
bool TKeyboardFocus::InClientArea(const RECT& bounds) const
{
    RECT client{}, common{};
    GetClientRect(FForm.Handle(), &client);
    return IntersectRect(&common, &client, &bounds) != FALSE;
}

TGraphicControl* TKeyboardFocus::Focused() const
{
    if (!FFocused || !FWindowFocused || !FFocused->Showing() || !FFocused->Enabled())
        return nullptr;
    return FFocused;
}

std::optional<size_t> TKeyboardFocus::Current() const
{
    const HWND focus = GetFocus();
    for (size_t i = 0; i < FOrder.size(); ++i) {
        const TEntry& entry = FOrder[i];
        // The edit inside a combo box holds the focus for its combo box.
        if (entry.Control ? entry.Control == Focused()
                          : focus && (entry.Window == focus || IsChild(entry.Window, focus)))
            return i;
    }
    return std::nullopt;
}

void TKeyboardFocus::Repaint(TGraphicControl* control)
{
    if (control)
        FForm.RepaintControl(*control);
}

void TKeyboardFocus::Focus(TGraphicControl* control)
{
    TGraphicControl* previous = std::exchange(FFocused, control);
    if (control && GetFocus() != FForm.Handle())
        SetFocus(FForm.Handle());
    if (previous != control) {
        Repaint(previous);
        Repaint(control);
        if (control)
            AnnounceFocus(FForm, *control);
    }
}

void TKeyboardFocus::WindowFocusChanged(bool focused)
{
    FWindowFocused = focused;
    Repaint(FFocused);
}

void TKeyboardFocus::MoveFocus(bool backward)
{
    const std::optional<size_t> next =
        NextTabStop(FOrder.size(), Current(), backward, [this](size_t index) { return CanFocus(FOrder[index]); });
    if (!next)
        return;
    const TEntry& entry = FOrder[*next];
    if (entry.Control) {
        Focus(entry.Control);
        return;
    }
    Focus(nullptr);
    SetFocus(entry.Window);
    // As in dialogs: a field reached by Tab has its whole text selected.
    if (SendMessageW(entry.Window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(entry.Window, EM_SETSEL, 0, -1);
}

bool TKeyboardFocus::KeyDown(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    // Ctrl+Tab is left to the control, as in dialogs.
    if (message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (message.hwnd != FForm.Handle())
        return false;
    TGraphicControl* focused = Focused();
    if (!focused)
        return false;
    if (message.wParam != VK_SPACE && message.wParam != VK_RETURN)
        return focused->KeyDown(message.wParam);
    // A key held down repeats; the button is pressed once.
    const bool repeated = (message.lParam & (1 << 30)) != 0;
    if (!repeated)
        focused->Click();
    return true;
}

bool TypesNewLine(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return lstrcmpiW(className, L"Edit") == 0 && (style & ES_MULTILINE) && (style & ES_WANTRETURN) &&
           !(style & ES_READONLY);
}
