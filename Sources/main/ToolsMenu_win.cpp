/*
 * Builds the Tools popup menu once and applies each appearance command to both the appearance
 * store and the window at once. Picture changes go through the store first, then rebuild the
 * "Image" submenu's skin items so the check marks follow the stored picture, then repaint the
 * window. Auto-hide and settings are handed back to the owning window through the command
 * callbacks.
 */
#include "main/ToolsMenu_win.h"

#include "core/Appearance.h"
#include "core/VendorSite.h"
#include "main/SkinMenu.h"
#include "settings/TransparencySettingsFRM.h"
#include "skin/CommonDialogs.h"
#include "skin/ProgramAppearance.h"

namespace {

// path points to a string literal, so the returned handler can keep the pointer for as long as the
// menu lives.
std::function<void()> OpensVendorPage(const char* path)
{
    return [path] { TfrmBase::OpenWebPage(VendorPage(path)); };
}

}  // namespace

TToolsMenu::TToolsMenu(TfrmBase& window, TAppearance& appearance, TCommonDialogs& dialogs,
                       std::string skinsFolder, TToolsMenuCommands commands)
    : pmnAddons(window.AddPopupMenu()),
      FWindow(window),
      FAppearance(appearance),
      FDialogs(dialogs),
      FSkinsFolder(std::move(skinsFolder)),
      FSkinList(BuildSkinList(FSkinsFolder)),
      FCommands(std::move(commands))
{
    TMenuItem& items = pmnAddons.Items;
    miAutohide = &items.Add("Auto-hide", [this] { FCommands.ToggleAutohide(); });
    items.Add("Settings", [this] { FCommands.Settings(); });
    items.Add("Help", OpensVendorPage("/help"));
    items.AddDivider();
    TMenuItem& links = items.Add("Useful Links");
    links.Add("Help", OpensVendorPage("/help"));
    links.Add("Updates", OpensVendorPage("/download"));
    items.AddDivider();
    TMenuItem& background = items.Add("Background");
    background.Add("Color...", [this] { miBackgroundColorClick(); });
    miBackgroundImage = &background.Add("Image");
    miBackgroundImage->Add("Browse...", [this] { miBackgroundImageClick(); });
    miBackgroundImage->AddDivider();
    // "<No Image>" shares the skin items' radio group, so checking any of them unchecks the rest.
    miClearBackgroundImage = &miBackgroundImage->Add("<No Image>", [this] { miClearBackgroundImageClick(); });
    miClearBackgroundImage->RadioItem = true;
    miClearBackgroundImage->GroupIndex = SkinMenuGroup;
    miClearBackgroundImage->AutoCheck = true;
    background.Add("Transparency...", [this] { miTransparencyClick(); });
    items.Add("Text Color...", [this] { miTextColorClick(); });
    // Runs last, once "Browse..." and the divider exist, because skin items are inserted after
    // those two.
    BuildSkinMenu();
}

void TToolsMenu::actToolsExecute(const TGraphicControl& below)
{
    // The check mark is read again on each popup, since auto-hide can change without the menu.
    miAutohide->SetChecked(FCommands.AutohideChecked());
    pmnAddons.PopupBelow(below);
}

void TToolsMenu::BuildSkinMenu()
{
    ::BuildSkinMenu(*miBackgroundImage, *miClearBackgroundImage, FSkinList, FAppearance.Image(),
                    [this](const std::string& path) {
                        FAppearance.SetImage(path);
                        FWindow.Invalidate();
                    });
}

void TToolsMenu::miBackgroundColorClick()
{
    const std::optional<int> color = FDialogs.SelectColor(FAppearance.Color());
    if (!color)
        return;
    FAppearance.SetColor(*color);
    // A chosen colour drops the picture, so the submenu is rebuilt to check "<No Image>".
    FAppearance.SetImage("");
    BuildSkinMenu();
    FWindow.SetColor(static_cast<COLORREF>(*color));
    FWindow.Invalidate();
}

void TToolsMenu::miBackgroundImageClick()
{
    const std::optional<std::string> file = FDialogs.OpenFile({PictureFileFilter, "", FSkinsFolder});
    if (file)
        StoreImage(*file);
}

// Storing an empty path clears the picture, so the rebuild checks "<No Image>".
void TToolsMenu::miClearBackgroundImageClick()
{
    StoreImage("");
}

void TToolsMenu::StoreImage(const std::string& path)
{
    FAppearance.SetImage(path);
    BuildSkinMenu();
    FWindow.Invalidate();
}

void TToolsMenu::miTextColorClick()
{
    const std::optional<int> color = FDialogs.SelectColor(FAppearance.TextColor());
    if (!color)
        return;
    FAppearance.SetTextColor(*color);
    FWindow.ApplyTextColor(static_cast<COLORREF>(*color));
}

void TToolsMenu::miTransparencyClick()
{
    TfrmTransparencySettings dialog(FWindow.Handle());
    // After OK, the window takes the opacity from the appearance store.
    if (dialog.Execute())
        FWindow.ApplyOpacity(FAppearance.Transparency());
}
