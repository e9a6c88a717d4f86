#include "skin/PopupMenu_win.h"

#include <memory>
#include <vector>

#include "platform/OSError_win.h"
#include "platform/WinText.h"
#include "skin/BaseFRM.h"

namespace {

struct TMenuCloser {
    static bool Valid(HMENU menu) { return menu != nullptr; }
    static void Close(HMENU menu) { DestroyMenu(menu); }
};
using TScopedMenu = TScopedHandle<HMENU, TMenuCloser>;

// The system's menu of the visible items; an item's command is its index in commands plus one.
// Submenus belong to their parent menu and go with it.
TScopedMenu BuildMenu(const TMenuItem& items, std::vector<TMenuItem*>& commands)
{
    TScopedMenu menu(CreatePopupMenu());
    if (!menu)
        RaiseLastOSError();
    UINT position = 0;
    for (std::size_t i = 0; i < items.Count(); ++i) {
        TMenuItem& item = items.Item(i);
        if (!item.Visible)
            continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        std::wstring caption;
        if (item.Divider()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            caption = Widen(item.Caption);
            if (const std::string key = ShortCutText(item.ShortCut); !key.empty())
                caption += L"\t" + Widen(key);
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            info.fType = item.RadioItem ? MFT_RADIOCHECK : 0;
            info.fState = (item.Enabled ? MFS_ENABLED : MFS_DISABLED) | (item.Checked() ? MFS_CHECKED : 0) |
                          (item.Default ? MFS_DEFAULT : 0);
            info.dwTypeData = caption.data();
            if (item.Count() > 0) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = BuildMenu(item, commands).Release();
            } else {
                commands.push_back(&item);
                info.fMask |= MIIM_ID;
                info.wID = static_cast<UINT>(commands.size());
            }
        }
        if (!InsertMenuItemW(menu.Get(), position++, TRUE, &info)) {
            if (info.hSubMenu)
                DestroyMenu(info.hSubMenu);
            RaiseLastOSError();
        }
    }
    return menu;
}

}  // namespace

void TPopupMenu::Popup(POINT screen)
{
    std::vector<TMenuItem*> commands;
    const TScopedMenu menu = BuildMenu(Items, commands);
    // The choice comes back as the result rather than as WM_COMMAND: the owner's command ids
    // belong to its child windows, and the handler runs once the menu is gone.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                         screen.x, screen.y, FOwner.Handle(), nullptr));
    if (chosen == 0 || chosen > commands.size())
        return;
    // A timer's handler may have changed the items while the menu was open.
    TMenuItem* item = commands[chosen - 1];
    if (Items.Contains(item))
        item->Click();
}

void TPopupMenu::PopupBelow(const TGraphicControl& control)
{
    const RECT device = control.DeviceRect();
    POINT corner{device.left, device.bottom};
    ClientToScreen(FOwner.Handle(), &corner);
    Popup(corner);
}

void TPopupMenu::PopupAtCursor()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    Popup(cursor);
}

bool TPopupMenu::IsShortCut(TShortCut shortCut)
{
    TMenuItem* item = Items.FindShortCut(shortCut);
    if (!item)
        return false;
    item->Click();
    return true;
}

TShortCut ShortCutOfKey(WPARAM key)
{
    if (key > 0xFF)
        return 0;
    TShortCut modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= ShortCutKey::Shift;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= ShortCutKey::Ctrl;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= ShortCutKey::Alt;
    return MakeShortCut(static_cast<std::uint8_t>(key), modifiers);
}
