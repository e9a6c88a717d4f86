// Pop-up menus of skinned windows with the system's real menus: what the menu shows, choosing
// with the keyboard, where it opens, and the short cuts of its items in the modal loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/Application_win.h"
#include "skin/BaseFRM.h"
#include "skin/PopupMenu_win.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

class TMenuWindow : public TfrmBase {
public:
    TMenuWindow() : TfrmBase(nullptr, "Menu test", 300, 200), pmnView(AddPopupMenu())
    {
        btnView = &AddButton("View", 20, 60, 80, 30, {});
        SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
    }
    TPopupMenu& pmnView;
    TImageButton* btnView;
};

// The view menu as the main window will have it, plus a submenu and a hidden item.
struct TViewMenu {
    explicit TViewMenu(TPopupMenu& menu)
    {
        menu.Items.Add("Choose View:", [this] { ran.push_back("Choose View:"); }).Enabled = false;
        menu.Items.AddDivider();
        for (const char* caption : {"All", "Reminders", "Usage", "Lite"}) {
            TMenuItem& item = menu.Items.Add(caption, [this, caption] { ran.push_back(caption); });
            item.RadioItem = true;
            item.AutoCheck = true;
        }
        menu.Items.Item(5).SetChecked(true);
        menu.Items.Add("Exit", [this] { ran.push_back("Exit"); }).Visible = false;
        TMenuItem& background = menu.Items.Add("Background");
        background.Add("Color...", [this] { ran.push_back("Color..."); });
        background.Add("Transparency...", [this] { ran.push_back("Transparency..."); });
    }
    std::vector<std::string> ran;
};

struct TShownItem {
    std::wstring Caption;
    UINT Type = 0, State = 0;
    bool Submenu = false;
};

std::vector<TShownItem> ShownItems(HMENU menu)
{
    std::vector<TShownItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t caption[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = caption;
        info.cch = 128;
        EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        items.push_back({caption, info.fType, info.fState, info.hSubMenu != nullptr});
    }
    return items;
}

// Pops the menu up below the button; once it shows, hands its window and the system's menu to
// whileOpen and presses the keys in it. A menu still open after the keys is closed, so a test
// that fails does not hang.
void PopupAndPress(TMenuWindow& window, const std::vector<WPARAM>& keys,
                   const std::function<void(HWND, HMENU)>& whileOpen = {})
{
    bool opened = false;
    TModalScript script({
        [&] {
            const HWND menu = OpenMenuWindow();
            opened = menu != nullptr;
            if (!menu)
                return;
            if (whileOpen)
                whileOpen(menu, reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0)));
            for (WPARAM key : keys)
                PostMessageW(menu, WM_KEYDOWN, key, 1);
        },
        [] { EndMenu(); },
    });
    window.pmnView.PopupBelow(*window.btnView);
    EXPECT_TRUE(opened) << "no menu showed";
}

}  // namespace

TEST(SkinPopupMenu, ShowsTheItemsStateInTheSystemsMenuBelowTheButtonWithoutHiddenItems)
{
    ResetAppearance(0);
    TMenuWindow window;
    TViewMenu view(window.pmnView);
    window.pmnView.Items.Item(2).ShortCut = MakeShortCut('A', ShortCutKey::Ctrl);
    window.pmnView.Items.Item(3).Default = true;
    window.Show();
    PumpMessages();

    std::vector<TShownItem> shown;
    RECT menuBounds{};
    PopupAndPress(window, {VK_ESCAPE}, [&](HWND menu, HMENU items) {
        shown = ShownItems(items);
        GetWindowRect(menu, &menuBounds);
    });
    POINT corner{20, 90};
    ClientToScreen(window.Handle(), &corner);
    EXPECT_EQ(menuBounds.left, corner.x);
    EXPECT_EQ(menuBounds.top, corner.y);

    ASSERT_EQ(shown.size(), 7u);  // "Exit" is hidden
    const wchar_t* captions[] = {L"Choose View:", L"", L"All\tCtrl+A", L"Reminders", L"Usage", L"Lite", L"Background"};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].Caption, captions[i]) << i;
    EXPECT_TRUE(shown[0].State & MFS_DISABLED);
    EXPECT_TRUE(shown[1].Type & MFT_SEPARATOR);
    for (size_t i = 2; i <= 5; ++i) {
        EXPECT_TRUE(shown[i].Type & MFT_RADIOCHECK) << i;
        EXPECT_EQ((shown[i].State & MFS_CHECKED) != 0, i == 5) << i;
        EXPECT_FALSE(shown[i].State & MFS_DISABLED) << i;
        EXPECT_EQ((shown[i].State & MFS_DEFAULT) != 0, i == 3) << i;
    }
    EXPECT_TRUE(shown[6].Submenu);
    EXPECT_TRUE(view.ran.empty());
}

TEST(SkinPopupMenu, TheProgramsEndClosesAnOpenMenuAndReachesTheLoopFurtherOut)
{
    ResetAppearance(0);
    TMenuWindow window;
    TViewMenu view(window.pmnView);
    window.Show();
    PumpMessages();
    bool opened = false, openAfterTheEnd = false;
    TModalScript script({
        // As "uninstall.flag" does, from a timer that fires inside the menu's loop.
        [&] {
            opened = OpenMenuWindow() != nullptr;
            Application().Terminate();
        },
        [&] {
            openAfterTheEnd = OpenMenuWindow() != nullptr;
            EndMenu();
        },
    });
    window.pmnView.PopupBelow(*window.btnView);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(openAfterTheEnd) << "the menu held the end back";
    EXPECT_TRUE(view.ran.empty());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the end was lost with the menu";
}

TEST(SkinPopupMenu, ItemChosenWithTheKeyboardRunsItsHandlerAndItsRadioCheckShowsNextTime)
{
    ResetAppearance(0);
    TMenuWindow window;
    TViewMenu view(window.pmnView);
    window.Show();
    PumpMessages();

    // Down lands on the disabled caption, then All, then Reminders; the divider is skipped.
    PopupAndPress(window, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(view.ran, std::vector<std::string>{"Reminders"});
    EXPECT_TRUE(window.pmnView.Items.Item(3).Checked());
    EXPECT_FALSE(window.pmnView.Items.Item(5).Checked());

    std::vector<TShownItem> shown;
    PopupAndPress(window, {VK_ESCAPE}, [&](HWND, HMENU items) { shown = ShownItems(items); });
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_TRUE(shown[3].State & MFS_CHECKED);
    EXPECT_FALSE(shown[5].State & MFS_CHECKED);
}

TEST(SkinPopupMenu, DisabledItemDoesNotRunAndSubmenuItemDoes)
{
    ResetAppearance(0);
    TMenuWindow window;
    TViewMenu view(window.pmnView);
    window.Show();
    PumpMessages();

    // Enter on the disabled caption runs nothing; one item further it runs All.
    PopupAndPress(window, {VK_DOWN, VK_RETURN});
    EXPECT_TRUE(view.ran.empty());
    PopupAndPress(window, {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(view.ran, std::vector<std::string>{"All"});
    view.ran.clear();

    // Up from nothing selected lands on the last item, Background; Right opens it on its first item.
    PopupAndPress(window, {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_EQ(view.ran, std::vector<std::string>{"Transparency..."});
}

TEST(SkinPopupMenu, ItemsAddedAndRemovedAtRunTimeShowAtTheNextPopup)
{
    ResetAppearance(0);
    TMenuWindow window;
    TMenuItem& image = window.pmnView.Items.Add("Image");
    image.Add("Browse...");
    image.AddDivider();
    image.Add("<No Image>");
    window.Show();
    PumpMessages();

    const auto submenuCaptions = [&] {
        std::vector<std::wstring> captions;
        PopupAndPress(window, {VK_ESCAPE}, [&](HWND, HMENU items) {
            for (const TShownItem& item : ShownItems(GetSubMenu(items, 0)))
                captions.push_back(item.Caption);
        });
        return captions;
    };
    std::string applied;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "skin " + std::to_string(i);
        TMenuItem& skin = image.Insert(2 + i, name, [&applied, name] { applied = name; });
        skin.Tag = i + 1;
    }
    EXPECT_EQ(submenuCaptions(), (std::vector<std::wstring>{L"Browse...", L"", L"skin 0", L"skin 1", L"<No Image>"}));

    image.Delete(2);
    EXPECT_EQ(submenuCaptions(), (std::vector<std::wstring>{L"Browse...", L"", L"skin 1", L"<No Image>"}));
    // Image, then into it: Browse..., skin 1.
    PopupAndPress(window, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_EQ(applied, "skin 1");

    // A skin item removed while the menu is open (a timer rebuilt the submenu) does nothing when chosen.
    applied.clear();
    PopupAndPress(window, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, [&](HWND, HMENU) { image.Delete(2); });
    EXPECT_EQ(applied, "");
    EXPECT_EQ(submenuCaptions(), (std::vector<std::wstring>{L"Browse...", L"", L"<No Image>"}));
}

namespace {

// A list window with its keys as hidden menu items: Insert adds, Ctrl+Del deletes, and an Enter
// item that a memo would switch off while it has the focus.
class TListWindow : public TfrmBase {
public:
    TListWindow() : TfrmBase(nullptr, "Short cut test", 300, 200)
    {
        TPopupMenu& pmnGlobal = AddPopupMenu();
        miAdd = &pmnGlobal.Items.Add("Add", [this] { ran.push_back("add"); });
        miAdd->ShortCut = ShortCutKey::Insert;
        miAdd->Visible = false;
        TPopupMenu& pmnList = AddPopupMenu();
        miDelete = &pmnList.Items.Add("&Delete", [this] { ran.push_back("delete"); });
        miDelete->ShortCut = MakeShortCut(ShortCutKey::Delete, ShortCutKey::Ctrl);
        miNext = &pmnGlobal.Items.Add("Next", [this] { ran.push_back("next"); });
        miNext->ShortCut = ShortCutKey::Enter;
        miNext->Visible = false;
        edtName = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 60, 200, 24);
        SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
    }
    TMenuItem* miAdd;
    TMenuItem* miDelete;
    TMenuItem* miNext;
    HWND edtName;
    std::vector<std::string> ran;
};

}  // namespace

TEST(SkinShortCut, MenuItemShortCutsRunFromTheModalLoopWithTheirModifiers)
{
    ResetAppearance(0);
    TListWindow window;
    std::wstring typed;
    TModalScript script({
        [&] { TypeKeys({}, VK_INSERT); },
        [&] { TypeKeys({}, VK_DELETE); },
        [&] { TypeKeys({VK_CONTROL}, VK_DELETE); },
        [&] { TypeKeys({VK_CONTROL}, VK_INSERT); },
        [&] { TypeKeys({}, 'A'); },
        // The Enter item takes Enter instead of the dialog key; switched off, Enter closes.
        [&] { TypeKeys({}, VK_RETURN); },
        [&] {
            typed = WindowTitle(window.edtName);
            window.miNext->ShortCut = 0;
            TypeKeys({}, VK_RETURN);
        },
    });
    EXPECT_EQ(window.ShowModal(), TModalResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    // Del alone and Ctrl+Insert mean nothing here; the edit got the plain letter.
    EXPECT_EQ(window.ran, (std::vector<std::string>{"add", "delete", "next"}));
    EXPECT_EQ(typed, L"a");
}

TEST(SkinShortCut, DisabledItemLeavesItsKeyToTheWindow)
{
    ResetAppearance(0);
    TListWindow window;
    window.miAdd->Enabled = false;
    window.miNext->Enabled = false;
    TModalScript script({
        [&] { TypeKeys({}, VK_INSERT); },
        [&] { TypeKeys({VK_CONTROL}, VK_DELETE); },
        [&] { TypeKeys({}, VK_RETURN); },
    });
    EXPECT_EQ(window.ShowModal(), TModalResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(window.ran, std::vector<std::string>{"delete"});
}
