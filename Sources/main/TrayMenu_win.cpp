/*
 * Puts the tray menu on a popup menu the owner form creates, with one item, Exit, kept hidden and
 * bound to the given handler, and opens that menu at the cursor.
 */
#include "main/TrayMenu_win.h"

#include "skin/BaseFRM.h"

namespace {

TMenuItem& AddHiddenItem(TPopupMenu& menu, const char* caption, std::function<void()> onClick)
{
    TMenuItem& item = menu.Items.Add(caption, std::move(onClick));
    item.Visible = false;
    return item;
}

}  // namespace

TTrayMenu::TTrayMenu(TfrmBase& owner, std::function<void()> onExit)
    : pmnTray(owner.AddPopupMenu()), miExit(AddHiddenItem(pmnTray, "&Exit", std::move(onExit))), FOwner(owner)
{
}

void TTrayMenu::Popup()
{
    SetForegroundWindow(FOwner.Handle());
    pmnTray.PopupAtCursor();
    PostMessageW(FOwner.Handle(), WM_NULL, 0, 0);
}
