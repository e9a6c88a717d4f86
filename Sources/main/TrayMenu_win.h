#pragma once
// The notification icon's menu. Its only item, "&Exit", is hidden: the program offers no visible
// exit command.
//
//   TTrayMenu FTrayMenu{*this, [] { Application().Terminate(); }};
//   // the icon's callback with WM_RBUTTONDOWN:
//   FTrayMenu.Popup();
#include <functional>

#include "skin/PopupMenu_win.h"

class TfrmBase;

class TTrayMenu {
public:
    TTrayMenu(TfrmBase& owner, std::function<void()> onExit);
    TTrayMenu(const TTrayMenu&) = delete;
    TTrayMenu& operator=(const TTrayMenu&) = delete;

    TPopupMenu& pmnTray;
    TMenuItem& miExit;

    // At the cursor, with the owner in the foreground first and a WM_NULL to it after, so that
    // the menu closes when the user clicks elsewhere and opens again on the next click.
    void Popup();

private:
    TfrmBase& FOwner;
};
