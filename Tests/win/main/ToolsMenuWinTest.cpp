// The Tools menu on a skinned window with the system's real menus and dialogs: its items in order,
// the commands it leaves to the window, the vendor's pages, and the appearance commands applied
// to the window at once.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "main/ToolsMenu_win.h"
#include "platform/WebBrowser_win.h"
#include "platform/WinText.h"
#include "skin/CommonDialogs_win.h"
#include "skin/ProgramAppearance.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/RecordingBrowser.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Colour dialogs that answer with the colours given, in turn, and note what they started from.
class TAnsweringDialogs : public TCommonDialogs {
public:
    // Each call first records the colour the dialog was opened with, then hands out the front
    // answer and removes it. Once Answers is empty, every further call returns nullopt, as a
    // cancelled dialog would.
    std::optional<int> SelectColor(int initial) override
    {
        StartedFrom.push_back(initial);
        if (Answers.empty())
            return std::nullopt;
        const std::optional<int> answer = Answers.front();
        Answers.erase(Answers.begin());
        return answer;
    }
    // Always nullopt, so Browse run through these dialogs never chooses a file.
    std::optional<std::string> OpenFile(const TOpenFileRequest&) override { return std::nullopt; }

    // Taken front first, one per colour dialog; a nullopt entry plays a cancelled dialog.
    std::vector<std::optional<int>> Answers;
    // One entry per SelectColor call, in call order, so a test can check which colour each dialog
    // started from.
    std::vector<int> StartedFrom;
};

// The Skins folder the tests' Tools menus are given, one of their own.
std::string ToolsSkinsFolder()
{
    // The result always ends with PathDelim, which is why the Browse test adds a trailing
    // delimiter to the dialog's folder before comparing.
    return TestFolders().File("ToolsSkins") + PathDelim;
}

// The main window's part: a Tools button, the menu, and the commands it hands to the menu.
class TToolsWindow : public TfrmBase {
public:
    // Autohide, Ran and FSkinDialogs are declared before Tools, so they are built before the menu
    // that refers to them. With no dialogs given, the menu uses the skinned ones. The three
    // callbacks are the window's commands: Settings records itself, the second reports Autohide
    // for the item's check, and the third flips Autohide and records itself.
    explicit TToolsWindow(TCommonDialogs* dialogs = nullptr)
        : TfrmBase(nullptr, "Tools test", 300, 200),
          FSkinDialogs(*this),
          btnLinks(&AddButton("Tools", 20, 60, 80, 30, {})),
          lblText(&AddLabel("IIIIIIII", 20, 110, 200, 40)),
          Tools(*this, Appearance(), dialogs ? *dialogs : FSkinDialogs, ToolsSkinsFolder(),
                {[this] { Ran.push_back("Settings"); }, [this] { return Autohide; },
                 [this] {
                     // Flipped before recording, so the next time the menu opens its check shows
                     // the new value.
                     Autohide = !Autohide;
                     Ran.push_back("Auto-hide");
                 }})
    {
        // A large bold font makes the label cover many pixels, so the text colour test can find
        // its colour in the label's rectangle.
        lblText->SetFont(TFont{L"Arial", 30, true, false});
        // The window's colour and picture show where nothing else is drawn.
        pnlBody->SetVisible(false);
        // The window is shown and its messages pumped so it is painted before any menu opens over
        // it or any pixel is read.
        Show();
        PumpMessages();
    }

    // Read by the menu through the second callback; a test sets it before RunTools to choose the
    // check shown.
    bool Autohide = false;
    std::vector<std::string> Ran;

private:
    TSkinCommonDialogs FSkinDialogs;

public:
    // The button's bottom-left corner is client (20, 90), where the first test expects the menu's
    // top-left corner.
    TImageButton* btnLinks;
    TLabel* lblText;
    TToolsMenu Tools;
};

// One menu item as the system reports it, with its submenu's items nested.
struct TShownItem {
    std::wstring Caption;
    bool Divider = false, Radio = false, Checked = false;
    std::vector<TShownItem> Items;
};

// Reads each item by position (TRUE), asking for its type, state, text and submenu, and recurses
// into submenus. The caption buffer holds 127 characters and the terminator.
std::vector<TShownItem> ShownItems(HMENU menu)
{
    std::vector<TShownItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Zeroed so a divider, which has no text, gives an empty caption.
        wchar_t caption[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = caption;
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        TShownItem item{caption, (info.fType & MFT_SEPARATOR) != 0, (info.fType & MFT_RADIOCHECK) != 0,
                        (info.fState & MFS_CHECKED) != 0, {}};
        if (info.hSubMenu)
            item.Items = ShownItems(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

// "caption" for each item, "-" for a divider, "(x)" after a checked one, and submenus in brackets.
std::wstring Outline(const std::vector<TShownItem>& items)
{
    // Each item is joined with ", ". For example, a checked plain item then a radio-checked one
    // give "Auto-hide(x), Forest(o)".
    std::wstring text;
    for (const TShownItem& item : items) {
        if (!text.empty())
            text += L", ";
        text += item.Divider ? L"-" : item.Caption;
        if (item.Checked)
            text += item.Radio ? L"(o)" : L"(x)";
        if (!item.Items.empty())
            text += L" [" + Outline(item.Items) + L"]";
    }
    return text;
}

// Pops the Tools menu up and presses the keys in it; the steps after it run in whatever the
// chosen command opens. A menu still open at the end is closed, so a failing test does not hang.
struct TToolsRun {
    // Opened, Outline and Bounds are filled in the first step, before any key reaches the menu, so
    // they show the menu as it first opened.
    bool Opened = false;
    std::wstring Outline;
    RECT Bounds{};
    bool TimedOut = false;
};

// Builds one script: the first step finds the open menu, reads it and posts the keys; the caller's
// steps follow one per step; the last step calls EndMenu. The script then runs while
// actToolsExecute shows the menu, and the pump waits until it finishes or times out.
TToolsRun RunTools(TToolsWindow& window, const std::vector<WPARAM>& keys,
                   std::vector<std::function<void()>> afterwards = {})
{
    TToolsRun run;
    std::vector<std::function<void()>> steps = {[&] {
        const HWND menu = OpenMenuWindow();
        run.Opened = menu != nullptr;
        if (!menu)
            return;
        // MN_GETHMENU asks the menu window for its menu handle, so the outline comes from the menu
        // the system actually shows.
        run.Outline = Outline(ShownItems(reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0))));
        GetWindowRect(menu, &run.Bounds);
        // The keys are posted rather than sent, so they queue and the menu's own loop takes them
        // in order.
        for (WPARAM key : keys)
            PostMessageW(menu, WM_KEYDOWN, key, 1);
    }};
    steps.insert(steps.end(), afterwards.begin(), afterwards.end());
    steps.push_back([] { EndMenu(); });
    TModalScript script(std::move(steps));
    window.Tools.actToolsExecute(*window.btnLinks);
    PumpUntil([&] { return script.Finished() || script.TimedOut(); });
    run.TimedOut = script.TimedOut();
    EXPECT_TRUE(run.Opened) << "no menu showed";
    return run;
}

// Two pictures in the menus' Skins folder while the object lives: [0] Beach, [1] Forest.
struct TTwoSkins {
    // Beach is added before Forest, and the Image submenu lists them in that order.
    TTestPictures Pictures{ToolsSkinsFolder()};
    const std::string Beach = Pictures.Add("Beach.bmp", 8, RGB(200, 180, 40));
    const std::string Forest = Pictures.Add("Forest.bmp", 8, RGB(20, 120, 40));
    // Any index other than 0 gives Forest.
    const std::string& operator[](size_t index) const { return index == 0 ? Beach : Forest; }
};

BYTE LayeredAlpha(HWND window)
{
    // Stays 0 if the call fails, for example when the window is not layered.
    BYTE alpha = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    return alpha;
}

// Down presses from nothing selected to the n-th item that takes the selection.
std::vector<WPARAM> Down(int n)
{
    // Dividers take no selection, so Down(5) reaches Background: Auto-hide 1, Settings 2, Help 3,
    // Useful Links 4, Background 5, then Text Color 6.
    return std::vector<WPARAM>(static_cast<size_t>(n), VK_DOWN);
}

std::vector<WPARAM> Keys(std::initializer_list<std::vector<WPARAM>> parts)
{
    // The parts are joined in the order given.
    std::vector<WPARAM> keys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

}  // namespace

TEST(ToolsMenu, ShowsEveryItemInOrderBelowTheButtonWithTheSkinsAndTheChecks)
{
    // The appearance is reset at the start and the end so a stored colour or picture does not
    // carry into other tests.
    ResetAppearance(0);
    const TTwoSkins skins;
    // Storing the second picture makes Forest the radio-checked item.
    Appearance().SetImage(skins[1]);
    for (const bool autohide : {false, true}) {
        TToolsWindow window;
        window.Autohide = autohide;
        // Escape closes the menu with no command, so nothing may be recorded in Ran.
        const TToolsRun run = RunTools(window, {VK_ESCAPE});
        EXPECT_FALSE(run.TimedOut);
        EXPECT_EQ(run.Outline, std::wstring(autohide ? L"Auto-hide(x)" : L"Auto-hide") +
                                   L", Settings, Help, -, Useful Links [Help, Updates], -, "
                                   L"Background [Color..., Image [Browse..., -, Beach, Forest(o), <No Image>], "
                                   L"Transparency...], Text Color...");
        // (20, 90) is the Tools button's left edge and bottom (60 + 30), turned into screen
        // coordinates to compare with the menu window's rectangle.
        POINT corner{20, 90};
        ClientToScreen(window.Handle(), &corner);
        EXPECT_EQ(run.Bounds.left, corner.x);
        EXPECT_EQ(run.Bounds.top, corner.y);
        EXPECT_TRUE(window.Ran.empty());
    }
    ResetAppearance(0);
}

TEST(ToolsMenu, CommandsAndPagesRunFromTheirItems)
{
    ResetAppearance(0);
    struct Case {
        const char* item;
        std::vector<WPARAM> keys;
        std::vector<std::string> ran;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"Auto-hide", Keys({Down(1), {VK_RETURN}}), {"Auto-hide"}, {}},
        {"Settings", Keys({Down(2), {VK_RETURN}}), {"Settings"}, {}},
        {"Help", Keys({Down(3), {VK_RETURN}}), {}, {"https://keldrami.app/help"}},
        {"Useful Links > Help", Keys({Down(4), {VK_RIGHT, VK_RETURN}}), {}, {"https://keldrami.app/help"}},
        {"Useful Links > Updates", Keys({Down(4), {VK_RIGHT, VK_DOWN, VK_RETURN}}), {}, {"https://keldrami.app/download"}},
    };
    for (const Case& c : cases) {
        // Records each page the menu opens, for comparison with the case's list.
        TRecordingBrowser browser;
        TToolsWindow window;
        const TToolsRun run = RunTools(window, c.keys);
        EXPECT_FALSE(run.TimedOut) << c.item;
        EXPECT_EQ(window.Ran, c.ran) << c.item;
        EXPECT_EQ(browser.Opened, c.opened) << c.item;
    }
}

TEST(ToolsMenu, BackgroundColourStartsFromTheStoredOneAndReplacesThePicture)
{
    ResetAppearance(0);
    const TTwoSkins skins;
    Appearance().SetColor(RGB(1, 2, 3));
    Appearance().SetImage(skins[0]);
    TAnsweringDialogs dialogs;
    // The first colour dialog picks a colour; the second is cancelled.
    dialogs.Answers = {RGB(0, 128, 64), std::nullopt};
    TToolsWindow window(&dialogs);
    // Background, Right to open its submenu on Color..., Enter.
    const std::vector<WPARAM> colorItem = Keys({Down(5), {VK_RIGHT, VK_RETURN}});
    RunTools(window, colorItem);
    // The dialog started from the stored colour, not from the window's current one.
    EXPECT_EQ(dialogs.StartedFrom, std::vector<int>{static_cast<int>(RGB(1, 2, 3))});
    EXPECT_EQ(Appearance().Color(), static_cast<int>(RGB(0, 128, 64)));
    // Choosing a colour clears the stored picture.
    EXPECT_EQ(Appearance().Image(), "");
    EXPECT_EQ(window.Color(), RGB(0, 128, 64));
    PumpMessages();
    // (150, 180) lies below the label, where only the window's own background is drawn since the
    // body panel is hidden.
    EXPECT_EQ(ClientPixel(window.Handle(), 150, 180), RGB(0, 128, 64));
    // Cancelled: nothing changes.
    RunTools(window, colorItem);
    EXPECT_EQ(Appearance().Color(), static_cast<int>(RGB(0, 128, 64)));
    const TToolsRun run = RunTools(window, {VK_ESCAPE});
    // With the picture cleared, the radio check has moved to <No Image>.
    EXPECT_NE(run.Outline.find(L"Beach, Forest, <No Image>(o)"), std::wstring::npos) << run.Outline;
    ResetAppearance(0);
}

TEST(ToolsMenu, SkinItemAndNoImageStoreTheBackgroundPictureAndShowIt)
{
    ResetAppearance(0);
    const TTwoSkins skins;
    Appearance().SetColor(RGB(0, 0, 128));
    TToolsWindow window;
    // Background > Image > the second skin.
    RunTools(window, Keys({Down(5), {VK_RIGHT, VK_DOWN, VK_RIGHT}, Down(2), {VK_RETURN}}));
    EXPECT_EQ(Appearance().Image(), skins[1]);
    PumpMessages();
    // The stored picture is a single colour, so any background pixel shows it.
    EXPECT_EQ(ClientPixel(window.Handle(), 150, 180), RGB(20, 120, 40));
    TToolsRun run = RunTools(window, {VK_ESCAPE});
    EXPECT_NE(run.Outline.find(L"Beach, Forest(o), <No Image>]"), std::wstring::npos) << run.Outline;

    // "<No Image>", the last item of the submenu.
    RunTools(window, Keys({Down(5), {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_UP, VK_RETURN}}));
    EXPECT_EQ(Appearance().Image(), "");
    PumpMessages();
    // Without a picture, the stored colour shows again.
    EXPECT_EQ(ClientPixel(window.Handle(), 150, 180), RGB(0, 0, 128));
    run = RunTools(window, {VK_ESCAPE});
    EXPECT_NE(run.Outline.find(L"Beach, Forest, <No Image>(o)]"), std::wstring::npos) << run.Outline;
    ResetAppearance(0);
}

TEST(ToolsMenu, BrowseOpensThePictureDialogInTheSkinsFolderAndStoresTheChosenPicture)
{
    ResetAppearance(0);
    const TTwoSkins skins;
    TToolsWindow window;
    std::wstring folder;
    // Right opens Image on Browse..., which Enter picks. The first extra step is empty so the
    // dialog gets a turn to fill its list before the next step.
    RunTools(window, Keys({Down(5), {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_RETURN}}),
             {
                 // The file dialog fills its list after it shows.
                 [] {},
                 [&] {
                     // The dialog is found as the window's owned dialog; the assertion ends this
                     // step when it did not open.
                     const HWND dialog = OwnedDialog(window.Handle());
                     ASSERT_NE(dialog, nullptr);
                     wchar_t path[MAX_PATH] = {};
                     // CDM_GETFOLDERPATH reports the folder the dialog opened in.
                     SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
                     folder = path;
                     // cmb13 is the dialog's file name box; typing the name there and posting IDOK
                     // chooses Beach.bmp from the opened folder.
                     SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L"Beach.bmp"));
                     PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                 },
             });
    // The dialog's folder comes without a trailing delimiter, while ToolsSkinsFolder() ends with
    // one.
    EXPECT_EQ(IncludeTrailingDelimiter(Narrow(folder), PathDelim), ToolsSkinsFolder());
    EXPECT_EQ(Appearance().Image(), skins[0]);
    const TToolsRun run = RunTools(window, {VK_ESCAPE});
    EXPECT_NE(run.Outline.find(L"Beach(o), Forest, <No Image>]"), std::wstring::npos) << run.Outline;
    ResetAppearance(0);
}

TEST(ToolsMenu, TextColourRecoloursTheLabelsEvenAfterBlackWasChosen)
{
    ResetAppearance(0);
    TAnsweringDialogs dialogs;
    // Black first, then yellow, so the second dialog shows whether black was kept as a chosen
    // colour.
    dialogs.Answers = {RGB(0, 0, 0), RGB(255, 255, 0)};
    TToolsWindow window(&dialogs);
    // Down(6) reaches Text Color..., the last item.
    const std::vector<WPARAM> textColorItem = Keys({Down(6), {VK_RETURN}});
    RunTools(window, textColorItem);
    EXPECT_EQ(window.lblText->Color(), RGB(0, 0, 0));
    RunTools(window, textColorItem);
    // The first dialog starts from white, the text colour after the reset; the second starts from
    // 0, the black just chosen, so black is not treated as unset.
    EXPECT_EQ(dialogs.StartedFrom, (std::vector<int>{0xFFFFFF, 0}));
    EXPECT_EQ(Appearance().TextColor(), static_cast<int>(RGB(255, 255, 0)));
    EXPECT_EQ(window.lblText->Color(), RGB(255, 255, 0));
    PumpMessages();
    bool yellowShown = false;
    // Searches the label's rectangle (20..220, 110..150) and stops at the first yellow pixel.
    for (int y = 110; y < 150 && !yellowShown; ++y)
        for (int x = 20; x < 220 && !yellowShown; ++x)
            yellowShown = ClientPixel(window.Handle(), x, y) == RGB(255, 255, 0);
    EXPECT_TRUE(yellowShown);
    ResetAppearance(0);
}

TEST(ToolsMenu, TransparencyChosenInItsDialogIsAppliedToTheWindow)
{
    ResetAppearance(0);
    // The dialog locks the settings store again when it ends.
    TFakeProgramClock clock(EncodeDate(2026, 5, 4));
    // Options are freed first so the store is built afresh and the unlock below is the only
    // change.
    FreeOptions();
    // Unlocked beforehand, so the check after the dialog shows that it locked the store again.
    Options().AdminUnlocked = true;
    TToolsWindow window;
    // In the Background submenu, Up wraps to its last item, Transparency..., which Enter opens;
    // the next steps run inside that dialog.
    RunTools(window, Keys({Down(5), {VK_RIGHT, VK_UP, VK_RETURN}}),
             {[&] {
                 const HWND dialog = FindWindowW(nullptr, L"Transparency Settings");
                 ASSERT_NE(TfrmBase::FromHandle(dialog), nullptr);
                 // End moves the focused control to its highest value; the next step confirms it
                 // with Enter.
                 PressKey(GetFocus(), VK_END);
             },
              [] { PressKey(GetFocus(), VK_RETURN); }});
    // The stored transparency and the window's layered alpha both show the dialog's value applied
    // at once.
    EXPECT_EQ(Appearance().Transparency(), 90);
    EXPECT_EQ(LayeredAlpha(window.Handle()), 25);
    EXPECT_FALSE(Options().AdminUnlocked);
    // Freed again so later tests do not see this store.
    FreeOptions();
    ResetAppearance(0);
}
