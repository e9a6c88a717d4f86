#pragma once
// A pop-up menu of a skinned window: its items are a TMenuItem tree the window changes at will;
// each pop-up builds the system's menu from them afresh, so what shows is always their state.
#include <windows.h>

#include "skin/MenuItem.h"

class TfrmBase;
class TGraphicControl;

class TPopupMenu {
public:
    explicit TPopupMenu(TfrmBase& owner) : FOwner(owner) {}
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    TMenuItem Items;

    // Shows the menu with its top-left corner at the screen point and waits until it closes; then
    // runs the chosen item's handler, if one was chosen.
    void Popup(POINT screen);
    // Below the control, left edges aligned, as a drop-down button opens its menu.
    void PopupBelow(const TGraphicControl& control);
    void PopupAtCursor();

    // Runs the enabled item with the short cut; true when there is one.
    bool IsShortCut(TShortCut shortCut);

private:
    TfrmBase& FOwner;
};

// The short cut a key press makes with the modifier keys held as the message was sent.
TShortCut ShortCutOfKey(WPARAM key);
