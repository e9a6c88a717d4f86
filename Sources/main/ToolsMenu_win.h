#pragma once
// The Tools menu of the main window: auto-hide, the settings, the vendor's pages, and the
// appearance commands (background colour and picture, transparency, text colour), which it applies
// to the window at once.
#include <functional>
#include <string>
#include <vector>

#include "skin/BaseFRM.h"
#include "skin/PopupMenu_win.h"

class TAppearance;
class TCommonDialogs;

// What the menu leaves to the window that has it.
struct TToolsMenuCommands {
    std::function<void()> Settings;
    // The check mark of "Auto-hide" as the window has it when the menu pops up; a click runs
    // ToggleAutohide, which changes it.
    std::function<bool()> AutohideChecked;
    std::function<void()> ToggleAutohide;
};

class TToolsMenu {
public:
    // The "Image" submenu offers the pictures under skinsFolder, and "Browse..." starts there.
    TToolsMenu(TfrmBase& window, TAppearance& appearance, TCommonDialogs& dialogs, std::string skinsFolder,
               TToolsMenuCommands commands);
    TToolsMenu(const TToolsMenu&) = delete;
    TToolsMenu& operator=(const TToolsMenu&) = delete;

    // Pops the menu up at the lower left corner of the control (the Tools button).
    void actToolsExecute(const TGraphicControl& below);
    // The skin items of the "Image" submenu for the background picture stored now.
    void BuildSkinMenu();

    TPopupMenu& pmnAddons;
    TMenuItem* miAutohide;
    // The "Image" submenu and its last item, "<No Image>".
    TMenuItem* miBackgroundImage;
    TMenuItem* miClearBackgroundImage;

private:
    void miBackgroundColorClick();
    void miBackgroundImageClick();
    void miClearBackgroundImageClick();
    void miTextColorClick();
    void miTransparencyClick();
    // The background picture changed: the menu shows it checked, the window shows it.
    void StoreImage(const std::string& path);

    TfrmBase& FWindow;
    TAppearance& FAppearance;
    TCommonDialogs& FDialogs;
    const std::string FSkinsFolder;
    // "name=path" entries (BuildSkinList).
    const std::vector<std::string> FSkinList;
    const TToolsMenuCommands FCommands;
};
