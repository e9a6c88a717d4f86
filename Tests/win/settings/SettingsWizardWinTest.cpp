// The settings wizard shown modally with real messages: its pages walked with Enter and Esc, the
// live preview of a skin, a colour and the transparency on the window itself, and the reminder
// memo that takes Enter as a new line.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ProgramClock.h"
#include "platform/ProgramPaths.h"
#include "platform/WebBrowser_win.h"
#include "platform/WinText.h"
#include "settings/SettingsFRM.h"
#include "skin/Opacity.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "support/RecordingBrowser.h"
#include "support/SchemaDatabase.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

using TPages = std::vector<TSettingsPage>;

// The user picks a row of a drop-down list: the selection moves and the list tells its window.
void ChooseRow(HWND combo, int row)
{
    // Focus moves first, as a user's click would give it. CB_SETCURSEL changes the selection
    // without sending CBN_SELCHANGE, so the notification is sent to the parent by hand, as a real
    // choice would announce it.
    SetFocus(combo);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

std::string TextOf(HWND control)
{
    // GetWindowTextW copies at most 255 characters plus the terminator; longer text is cut.
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    return Narrow(text);
}

// The texts of the list's rows that hold an item; padding rows have none.
std::vector<std::string> ListRows(HWND list)
{
    std::vector<std::string> rows;
    // LB_GETCOUNT counts the padding rows too; their text comes back empty and is skipped, so only
    // rows with items remain.
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (*text)
            rows.push_back(Narrow(text));
    }
    return rows;
}

// The colours of the text in the list's first row: every colour in its name column but the row's
// white background.
std::vector<COLORREF> RowTextColours(HWND list)
{
    // The scan covers x from 4 to 59 and y from 2 to 13 in client coordinates and keeps each
    // non-white colour once, in the order first met: plain black text gives {black}, and a greyed
    // row gives {0x808080}.
    std::vector<COLORREF> colours;
    for (int y = 2; y < 14; ++y)
        for (int x = 4; x < 60; ++x) {
            const COLORREF colour = ClientPixel(list, x, y);
            if (colour != RGB(255, 255, 255) && std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
    return colours;
}

BYTE LayeredAlpha(HWND window)
{
    // Both start zeroed, so a failed GetLayeredWindowAttributes leaves no stray value behind.
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    // A window that is not layered, or is layered without LWA_ALPHA, is fully opaque, so 255
    // stands for it.
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) && (flags & LWA_ALPHA) ? alpha : 255;
}

class SettingsWizardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings store takes its times from the program clock.
        if (!ProgramClockRunning())
            StartProgramClock();
        // Every test starts from the same appearance, before the options are read.
        ResetAppearance(0);
        options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::PersonalEdition);
    }
    void TearDown() override
    {
        // The options are released while the program clock still runs, and the appearance is reset
        // so that a preview a test left does not carry over to the next.
        options.reset();
        ResetAppearance(0);
        StopProgramClock();
    }

    std::unique_ptr<TOptions> options;
};

TEST_F(SettingsWizardWindow, EnterAndEscWalkThePagesAndEscOnTheFirstPageCancels)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    TPages visited;
    std::vector<bool> listShown;
    std::vector<bool> welcomeShown;
    std::vector<std::string> steps;
    bool logonFieldShown = false;
    // note records the state of each page shown: the active page, whether the list and the welcome
    // are visible, the step caption, and whether either logon field has been visible at any point
    // so far.
    const auto note = [&] {
        visited.push_back(*wizard.Wizard().ActivePage());
        listShown.push_back(IsWindowVisible(wizard.lbxAppSites) != FALSE);
        welcomeShown.push_back(wizard.lblWelcome->Showing());
        steps.push_back(wizard.lblStep->Caption());
        logonFieldShown |= IsWindowVisible(wizard.edtPassword) || IsWindowVisible(wizard.edtConfirmPassword);
    };
    // press builds a step that presses the key on whatever control has the focus when the step
    // runs.
    const auto press = [](WPARAM key) { return [key] { PressKey(GetFocus(), key); }; };
    // Trace: Enter moves from page 1 to 2, Enter moves to 3, Esc goes back to 2, Esc goes back to
    // 1, and the last Esc on the first page cancels, so ShowWizard returns false; a note is taken
    // on each of the five pages shown.
    TModalScript script({note, press(VK_RETURN), note, press(VK_RETURN), note, press(VK_ESCAPE), note,
                         press(VK_ESCAPE), note, press(VK_ESCAPE)});
    const bool applied = wizard.ShowWizard(false);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_FALSE(applied);
    using P = TSettingsPage;
    EXPECT_EQ(visited, (TPages{P::Background, P::MonitoredList, P::Expiration, P::MonitoredList, P::Background}));
    EXPECT_EQ(listShown, (std::vector<bool>{false, true, false, true, false})) << "only the active page shows";
    EXPECT_EQ(welcomeShown, (std::vector<bool>{true, false, false, false, true})) << "the welcome is the first page's";
    EXPECT_EQ(steps, (std::vector<std::string>{"Step 1 of 4", "Step 2 of 4", "Step 3 of 4", "Step 2 of 4", "Step 1 of 4"}));
    EXPECT_FALSE(logonFieldShown) << "the personal edition never shows the Logon page's fields";
}

TEST_F(SettingsWizardWindow, TabWalksEachPageInItsLayoutAndEnterMovesOnUntilApply)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    // The cycles below use these names for the listed controls and their captions for the buttons
    // and labels.
    const TWindowNames names = {{wizard.cbxTextColor, "cbxTextColor"},
                                {wizard.cbxColor, "cbxColor"},
                                {wizard.cbxImage, "cbxImage"},
                                {wizard.cbxTransparency, "cbxTransparency"},
                                {wizard.lbxAppSites, "lbxAppSites"},
                                {wizard.medTimeLimit, "medTimeLimit"},
                                {wizard.cbxExpirationAction, "cbxExpirationAction"},
                                {wizard.cbxReminder, "cbxReminder"},
                                {wizard.mmReminder, "mmReminder"},
                                {wizard.cbxRemiderChangePeriod, "cbxRemiderChangePeriod"}};
    // Each entry holds the page the wizard should be on and the Tab cycle expected there.
    struct Page {
        TSettingsPage page;
        std::vector<std::string> cycle;
    };
    // Without a picture of the user's own there is nothing to browse for.
    const std::vector<Page> pages = {
        {TSettingsPage::Background, {"cbxTextColor", "cbxColor", "cbxImage", "cbxTransparency", "Cancel", "Next >"}},
        {TSettingsPage::MonitoredList, {"lbxAppSites", "Add site/application", "Delete", "< Back", "Next >"}},
        {TSettingsPage::Expiration, {"medTimeLimit", "cbxExpirationAction", "< Back", "Next >"}},
        {TSettingsPage::Reminder, {"cbxReminder", "mmReminder", "cbxRemiderChangePeriod", "< Back", "Apply"}},
    };
    // Each page gets its own walk, a copy of the same starting one, so what is recorded on each
    // page stays apart for the checks at the end.
    std::vector<TTabWalk> walks(pages.size(), TTabWalk(wizard.Handle(), names));
    TPages visited;
    std::vector<std::function<void()>> steps;
    // Each pass appends to the steps gathered so far: a note of the active page, the walk's two
    // rounds, then Enter to move on. On the fourth page Enter presses Apply, so ShowWizard returns
    // true.
    for (TTabWalk& walk : walks) {
        steps = Steps({steps, {[&] { visited.push_back(*wizard.Wizard().ActivePage()); }}, walk.Round(false),
                       walk.Round(true), {[] { TypeKeys({}, VK_RETURN); }}});
    }
    TModalScript script(steps);
    EXPECT_TRUE(wizard.ShowWizard(false));
    EXPECT_FALSE(script.TimedOut());
    // ASSERT is used here so that the index loop below never reads past the end of visited.
    ASSERT_EQ(visited.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(visited[i], pages[i].page);
        ExpectTabCycle(walks[i], pages[i].cycle);
    }
}

TEST_F(SettingsWizardWindow, TabWalksTheLogonPageOfTheAdministeredEditionAndSpaceTurnsTheSwitchOver)
{
    // The administered edition starts with the switch at No, whatever the shared settings file
    // holds.
    options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
    options->AllowUserToChangeSettings = false;
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    TTabWalk walk(wizard.Handle(),
                  {{wizard.edtPassword, "edtPassword"}, {wizard.edtConfirmPassword, "edtConfirmPassword"}});
    std::optional<TSettingsPage> walked;
    bool yesShown = false;
    // Trace: Enter leaves the first page for Logon; after the two rounds, Space on the switch
    // label turns it over to Yes; then Esc goes back, and a second Esc on the first page cancels,
    // so ShowWizard returns false.
    TModalScript script(Steps({{[] { TypeKeys({}, VK_RETURN); }, [&] { walked = wizard.Wizard().ActivePage(); }},
                               walk.Round(false), walk.Round(true), PressOn(walk, AllowUserLabel, VK_SPACE),
                               {[&] {
                                    yesShown = wizard.imgYes->Showing() && !wizard.imgNo->Showing();
                                    TypeKeys({}, VK_ESCAPE);
                                },
                                [] { TypeKeys({}, VK_ESCAPE); }}}));
    EXPECT_FALSE(wizard.ShowWizard(true));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(walked, TSettingsPage::Logon);
    // No password is stored yet: it is set with a confirmation, and nothing offers to change it.
    ExpectTabCycle(walk, {"edtPassword", "edtConfirmPassword", AllowUserLabel, "Store Password Online", "< Back",
                          "Next >"});
    EXPECT_TRUE(yesShown);
}

TEST_F(SettingsWizardWindow, EnterOnTheLastPageApplies)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    std::string nextCaption;
    const auto enter = [] { PressKey(GetFocus(), VK_RETURN); };
    // Three Enters reach the fourth and last page, where the Next button reads Apply; the fourth
    // Enter applies, so ShowWizard returns true.
    TModalScript script({enter, enter, enter, [&] { nextCaption = wizard.btnNext->Caption(); }, enter});
    EXPECT_TRUE(wizard.ShowWizard(true));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(nextCaption, "Apply");
    EXPECT_FALSE(options->AdminUnlocked) << "Apply locks the settings again";
}

TEST_F(SettingsWizardWindow, TheTimeLimitIsReadAsTheFieldsValueAndAPastedTimeGoesInPlace)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    TPages visited;
    std::vector<std::string> shown;
    const auto enter = [] { PressKey(GetFocus(), VK_RETURN); };
    // note keeps the active page and the time field's text as it is shown.
    const auto note = [&] {
        visited.push_back(*wizard.Wizard().ActivePage());
        shown.push_back(TextOf(wizard.medTimeLimit));
    };
    // Trace: two Enters reach Expiration; 8:00 is set and Enter moves on to Reminder; Esc returns;
    // 01:30 is pasted and Enter goes to Reminder again; the last Enter applies. So the pages noted
    // are Expiration, Reminder, Expiration, Reminder.
    TModalScript script({
        enter,
        enter,
        [&] {
            // Eight hours shows with the mask's blank before the 8.
            SetWindowTextW(wizard.medTimeLimit, L"8:00");
            note();
            enter();
        },
        [&] {
            note();
            PressKey(GetFocus(), VK_ESCAPE);
        },
        [&] {
            // Opening and emptying the clipboard clears any earlier content, so only this text is
            // pasted.
            ASSERT_TRUE(OpenClipboard(wizard.Handle()));
            EmptyClipboard();
            const std::wstring time = L"01:30";
            // The block holds the text and its terminator, 6 wide characters for 01:30. The
            // clipboard needs GMEM_MOVEABLE memory, and it owns the block once SetClipboardData
            // succeeds.
            const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (time.size() + 1) * sizeof(wchar_t));
            std::copy_n(time.c_str(), time.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
            CloseClipboard();
            SetFocus(wizard.medTimeLimit);
            // EM_SETSEL 1,1 leaves the caret one character in, not at the start, yet the field
            // still ends up exactly 01:30 rather than a mix with _8:00.
            SendMessageW(wizard.medTimeLimit, EM_SETSEL, 1, 1);
            SendMessageW(wizard.medTimeLimit, WM_PASTE, 0, 0);
            note();
            enter();
        },
        [&] {
            note();
            enter();
        },
    });
    EXPECT_TRUE(wizard.ShowWizard(true));
    EXPECT_FALSE(script.TimedOut()) << "a message box was left open";
    using P = TSettingsPage;
    EXPECT_EQ(visited, (TPages{P::Expiration, P::Reminder, P::Expiration, P::Reminder}));
    EXPECT_EQ(shown, (std::vector<std::string>{"_8:00", "_8:00", "01:30", "01:30"}));
    // 01:30 is one hour and thirty minutes, 90 * 60 = 5400 seconds, so the 8:00 set earlier was
    // replaced.
    EXPECT_EQ(options->TimeLimitSeconds(), 90 * 60);
}

TEST_F(SettingsWizardWindow, ReminderMemoTakesEnterAsANewLine)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    const auto enter = [] { PressKey(GetFocus(), VK_RETURN); };
    // type builds a step that posts one character to the memo; an lParam of 1 is a repeat count of
    // one.
    const auto type = [&](wchar_t c) { return [&, c] { PostMessageW(wizard.mmReminder, WM_CHAR, c, 1); }; };
    std::string memo;
    bool stillOnReminders = false;
    // Trace: three Enters reach the Reminder page; then come a, Enter on the memo, and b; the memo
    // keeps that Enter as a line break, so the page does not change.
    TModalScript script({enter, enter, enter, [&] { SetFocus(wizard.mmReminder); }, type(L'a'),
                         [&] { PressKey(wizard.mmReminder, VK_RETURN); }, type(L'b'),
                         [&] {
                             memo = TextOf(wizard.mmReminder);
                             stillOnReminders = wizard.Wizard().ActivePage() == TSettingsPage::Reminder;
                             // Enter means "Next >" again once the memo has lost the focus.
                             SetFocus(wizard.cbxReminder);
                         },
                         enter});
    EXPECT_TRUE(wizard.ShowWizard(false));
    EXPECT_FALSE(script.TimedOut());
    // Enter in the memo puts a CR LF pair between the two letters.
    EXPECT_EQ(memo, "a\r\nb");
    EXPECT_TRUE(stillOnReminders);
    EXPECT_EQ(options->ReminderText(TReminderType::Morning), "a\r\nb");
}

TEST_F(SettingsWizardWindow, LogonPageOfTheAdministeredEditionChecksThePasswordAndSetsTheSwitch)
{
    options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // The switch starts at No, whatever an earlier test left in the shared settings file.
    options->AllowUserToChangeSettings = false;
    // This browser records the addresses the wizard asks to open; the expectation shows that the
    // link click opens the login page and nothing else.
    TRecordingBrowser browser;
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    // type builds a step that sets a field's whole text at once, without key presses.
    const auto type = [](HWND field, const std::wstring& text) {
        return [field, text] { SetWindowTextW(field, text.c_str()); };
    };
    bool confirmShown = false, passwordFocused = false, yesShown = false, noShown = false;
    std::vector<std::string> noteTitles;
    std::optional<TSettingsPage> afterLogon;
    // Trace: Enter reaches Logon; the link is clicked; secret and Secret differ in case, so Enter
    // brings up a note; Enter closes it, with the focus back in the password field; the label
    // click turns the switch to Yes; with a matching confirmation Enter goes on to the list page,
    // and three more Enters go through to Apply.
    TModalScript script({
        [] { PressKey(GetFocus(), VK_RETURN); },
        [&] {
            confirmShown = IsWindowVisible(wizard.edtConfirmPassword) != FALSE;
            noShown = wizard.imgNo->Showing() && !wizard.imgYes->Showing();
            const TLabel& link = *wizard.lblStoreOnline;
            // The click lands five pixels in from the link's left edge, halfway down, inside its
            // bounds.
            Click(wizard.Handle(), link.Left() + 5, link.Top() + link.Height() / 2);
        },
        type(wizard.edtPassword, L"secret"),
        type(wizard.edtConfirmPassword, L"Secret"),
        [] { PressKey(GetFocus(), VK_RETURN); },
        [&] {
            // The note is found by listing this thread's windows, so its title is checked without
            // knowing its class.
            for (HWND window : ThreadWindows())
                noteTitles.push_back(TextOf(window));
            PressKey(GetFocus(), VK_RETURN);
        },
        [&] {
            passwordFocused = GetFocus() == wizard.edtPassword;
            // A click on the label turns the switch over.
            const TLabel& label = *wizard.lblAllowUser;
            Click(wizard.Handle(), label.Left() + 5, label.Top() + label.Height() / 2);
        },
        [&] { yesShown = wizard.imgYes->Showing() && !wizard.imgNo->Showing(); },
        type(wizard.edtConfirmPassword, L"secret"),
        [] { PressKey(GetFocus(), VK_RETURN); },
        [&] {
            afterLogon = wizard.Wizard().ActivePage();
            PressKey(GetFocus(), VK_RETURN);
        },
        [] { PressKey(GetFocus(), VK_RETURN); },
        [] { PressKey(GetFocus(), VK_RETURN); },
    });
    EXPECT_TRUE(wizard.ShowWizard(true));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://keldrami.app/login"});
    EXPECT_TRUE(confirmShown) << "no password is stored yet";
    EXPECT_TRUE(noShown);
    EXPECT_EQ(noteTitles, (std::vector<std::string>{"Please Note", "Settings"}));
    EXPECT_TRUE(passwordFocused);
    EXPECT_TRUE(yesShown);
    EXPECT_EQ(afterLogon, TSettingsPage::MonitoredList);
    EXPECT_FALSE(options->Password().empty());
    // The password that was typed twice, secret, is the one accepted.
    EXPECT_TRUE(options->CheckPassword("secret"));
    EXPECT_TRUE(options->AllowUserToChangeSettings);
}

TEST_F(SettingsWizardWindow, InsertAddsThroughTheAddWizardAndCtrlDelDeletesAfterTheConfirmation)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    bool ownedByTheWizard = false;
    // Insert runs this lambda instead of a real add wizard: it records whether the settings window
    // owns the call and puts one checked application, Game, into the result list.
    wizard.OnAddWizard = [&](HWND owner, TOptions&, TMonitoredList&, TMonitoredList& result) {
        ownedByTheWizard = owner == wizard.Handle();
        auto game = std::make_unique<TMonitoredItem>();
        game->Name = "C:\\Games\\game.exe";
        game->Caption = "Game";
        game->ItemType = ItemTypeApplication;
        game->Checked = true;
        result.Add("Game", std::move(game));
    };
    std::vector<std::string> added, deleted;
    std::vector<std::string> shownTitles;
    // Trace: Enter reaches the list page, Insert adds Game, Ctrl+Del on the selected row asks for
    // confirmation, Enter confirms, and two Escs go back and cancel.
    TModalScript script({
        [] { PressKey(GetFocus(), VK_RETURN); },
        [] { TypeKeys({}, VK_INSERT); },
        [&] {
            added = ListRows(wizard.lbxAppSites);
            SendMessageW(wizard.lbxAppSites, LB_SETCURSEL, 0, 0);
            TypeKeys({VK_CONTROL}, VK_DELETE);
        },
        [&] {
            for (HWND window : ThreadWindows())
                shownTitles.push_back(TextOf(window));
            PressKey(GetFocus(), VK_RETURN);
        },
        [&] {
            deleted = ListRows(wizard.lbxAppSites);
            PressKey(GetFocus(), VK_ESCAPE);
        },
        [] { PressKey(GetFocus(), VK_ESCAPE); },
    });
    EXPECT_FALSE(wizard.ShowWizard(true));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(ownedByTheWizard);
    EXPECT_EQ(added, std::vector<std::string>{"Game"});
    EXPECT_EQ(shownTitles, (std::vector<std::string>{"Confirm Delete", "Settings"}));
    EXPECT_TRUE(deleted.empty()) << "a first run deletes at once";
}

TEST_F(SettingsWizardWindow, ALaterPersonalRunShowsADeletedItemGreyed)
{
    // The item is already in the options' list when the wizard is built, unlike the item added
    // through Insert on a first run.
    auto game = std::make_unique<TMonitoredItem>();
    game->Name = "C:\\Games\\game.exe";
    game->Caption = "Game";
    game->ItemType = ItemTypeApplication;
    options->MonitoredList().Add("Game", std::move(game));
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    std::vector<COLORREF> before, after;
    std::vector<std::string> rowsAfter;
    TModalScript script({
        [] { PressKey(GetFocus(), VK_RETURN); },
        [&] {
            // This is read before any row is selected, so the row is drawn plain, with black text
            // only.
            before = RowTextColours(wizard.lbxAppSites);
            // The deletion clears the selection: the row is then drawn unselected.
            SendMessageW(wizard.lbxAppSites, LB_SETCURSEL, 0, 0);
            TypeKeys({VK_CONTROL}, VK_DELETE);
        },
        [] { PressKey(GetFocus(), VK_RETURN); },
        [] { PumpMessages(); },
        [&] {
            // The Enter step confirmed the deletion, and PumpMessages let the list repaint before
            // its pixels are read here.
            after = RowTextColours(wizard.lbxAppSites);
            rowsAfter = ListRows(wizard.lbxAppSites);
            PressKey(GetFocus(), VK_ESCAPE);
        },
        [] { PressKey(GetFocus(), VK_ESCAPE); },
    });
    // Unlike the first-run tests this run passes false, and the deleted row stays listed in grey
    // instead of going away.
    EXPECT_FALSE(wizard.ShowWizard(false));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(before, std::vector<COLORREF>{RGB(0, 0, 0)});
    EXPECT_EQ(after, std::vector<COLORREF>{RGB(0x80, 0x80, 0x80)});
    EXPECT_EQ(rowsAfter, std::vector<std::string>{"Game"}) << "the item stays listed, greyed";
}

TEST_F(SettingsWizardWindow, TheListsRowsFillItDownToItsFrameAllowance)
{
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    RECT client{};
    int rowHeight = 0, rows = 0;
    COLORREF lastLineLeft = 0, lastLineRight = 0;
    TModalScript script({
        [] { PressKey(GetFocus(), VK_RETURN); },
        [&] {
            // UpdateWindow paints any pending area first, so the pixels read below are the list as
            // currently drawn.
            UpdateWindow(wizard.lbxAppSites);
            GetClientRect(wizard.lbxAppSites, &client);
            rowHeight = static_cast<int>(SendMessageW(wizard.lbxAppSites, LB_GETITEMHEIGHT, 0, 0));
            rows = static_cast<int>(SendMessageW(wizard.lbxAppSites, LB_GETCOUNT, 0, 0));
            // rows * rowHeight - 1 is the last pixel line of the last row, padding rows included:
            // 10 rows of 20 pixels put it at y = 199, in a client 202 high.
            lastLineLeft = ClientPixel(wizard.lbxAppSites, 20, rows * rowHeight - 1);
            lastLineRight = ClientPixel(wizard.lbxAppSites, client.right - 20, rows * rowHeight - 1);
            PressKey(GetFocus(), VK_ESCAPE);
        },
        [] { PressKey(GetFocus(), VK_ESCAPE); },
    });
    wizard.ShowWizard(false);
    EXPECT_FALSE(script.TimedOut());
    // The padding leaves two pixels for a frame; no more of the list stays blank below its rows.
    EXPECT_EQ(rows * rowHeight, client.bottom - 2);
    EXPECT_EQ(lastLineLeft, RGB(0xD4, 0xD4, 0xD4)) << "the line under the last row";
    EXPECT_EQ(lastLineRight, RGB(0xD4, 0xD4, 0xD4));
}

TEST_F(SettingsWizardWindow, SkinColourAndTransparencyPreviewOnTheWindowAndCancelPutsThemBack)
{
    const COLORREF lime = RGB(0, 255, 0);
    // A Skins folder of the test's own: the wizard offers the pictures of the folder it is given.
    TProgramFiles files = TestProgramFiles();
    files.SkinsFolder = TestFolders().File("WizardSkins") + PathDelim;
    TTestPictures pictures(files.SkinsFolder);
    // Add returns the picture's path, which is what the appearance is expected to store as its
    // image.
    const std::string meadow = pictures.Add("Meadow.bmp", 16, lime);

    TfrmSettings wizard(nullptr, *options, files);
    // A point of the page where no control stands.
    const int x = 470, y = 300;
    COLORREF plain = 0, withSkin = 0, withLime = 0;
    std::string storedSkin, storedAfterColour;
    std::vector<std::string> imageRows;
    int storedTransparency = -1;
    BYTE previewAlpha = 0;
    // The welcome's text: white on the black window; on the light skin it turns black.
    const RECT welcome = wizard.lblWelcome->BoundsRect();
    // Each starting value differs from the one expected, so a step that never ran fails its check.
    int whiteTextPlain = 0, whiteTextOnSkin = -1, blackTextOnSkin = 0;
    LRESULT textRowOnSkin = -1;
    // Trace: note the plain window, choose Meadow with Up, let it paint; note it and pick lime as
    // the colour, let that paint; note it and pick transparency row 8; then Esc on the first page
    // cancels.
    TModalScript script({
        [&] {
            plain = ClientPixel(wizard.Handle(), x, y);
            whiteTextPlain = PixelsOfColor(wizard.Handle(), welcome, RGB(255, 255, 255));
            imageRows = wizard.Wizard().ImageRows();
            // From "<No Image>" up to the skin above it.
            SetFocus(wizard.cbxImage);
            // The image rows end with <No Image>, the current choice, so Up lands on Meadow just
            // above it.
            PressKey(wizard.cbxImage, VK_UP);
        },
        [&] { PumpMessages(); },
        [&] {
            withSkin = ClientPixel(wizard.Handle(), x, y);
            storedSkin = Appearance().Image();
            whiteTextOnSkin = PixelsOfColor(wizard.Handle(), welcome, RGB(255, 255, 255));
            blackTextOnSkin = PixelsOfColor(wizard.Handle(), welcome, RGB(0, 0, 0));
            textRowOnSkin = SendMessageW(wizard.cbxTextColor, CB_GETCURSEL, 0, 0);
            // ColorRow gives the colour box's row for a colour value; ChooseRow then announces the
            // choice as a user's pick would.
            ChooseRow(wizard.cbxColor, TSettingsWizard::ColorRow(static_cast<int>(lime)));
        },
        [&] { PumpMessages(); },
        [&] {
            withLime = ClientPixel(wizard.Handle(), x, y);
            storedAfterColour = Appearance().Image();
            // Row 8 should store a transparency of 50 and show it at once as the window's layered
            // alpha.
            ChooseRow(wizard.cbxTransparency, 8);
        },
        [&] {
            storedTransparency = Appearance().Transparency();
            previewAlpha = LayeredAlpha(wizard.Handle());
            PressKey(GetFocus(), VK_ESCAPE);
        },
    });
    EXPECT_FALSE(wizard.ShowWizard(false));
    EXPECT_FALSE(script.TimedOut());
    ASSERT_EQ(imageRows, (std::vector<std::string>{"Custom...", "Meadow", "<No Image>"}));
    EXPECT_EQ(storedSkin, meadow);
    EXPECT_NE(withSkin, plain) << "the skin shows at once";
    EXPECT_GT(whiteTextPlain, 0);
    EXPECT_EQ(whiteTextOnSkin, 0) << "white text would vanish into the light skin";
    EXPECT_GT(blackTextOnSkin, 0);
    EXPECT_EQ(textRowOnSkin, TSettingsWizard::ColorRow(0x000000)) << "the text colour box tells of the change";
    EXPECT_EQ(withLime, withSkin) << "a lime window looks as the lime skin does under the same glass";
    EXPECT_EQ(storedAfterColour, "") << "a colour drops the picture";
    EXPECT_EQ(storedTransparency, 50);
    EXPECT_EQ(previewAlpha, OpacityFromTransparency(50).Alpha);

    // After Cancel the appearance is back where it started: no image, colour 0, no transparency
    // and white text.
    EXPECT_EQ(Appearance().Image(), "");
    EXPECT_EQ(Appearance().Color(), 0);
    EXPECT_EQ(Appearance().Transparency(), 0);
    EXPECT_EQ(Appearance().TextColor(), 0xFFFFFF);
    std::filesystem::remove(Utf8Path(meadow));
}

}  // namespace

TEST_F(SettingsWizardWindow, AFirstRunClosedWithoutApplyLeavesTheSettingsLocked)
{
    // There are two ways to close without Apply: Esc on the focused control, and WM_CLOSE posted
    // to the window. Each gets a fresh wizard on the same options.
    const std::function<void(HWND)> closes[] = {
        [](HWND) { PressKey(GetFocus(), VK_ESCAPE); },
        [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); },
    };
    for (const auto& close : closes) {
        TfrmSettings wizard(nullptr, *options, TestProgramFiles());
        bool unlockedWhileOpen = false;
        // The single step reads the lock while the wizard is open and then closes it.
        TModalScript script({[&] {
            unlockedWhileOpen = options->AdminUnlocked;
            close(wizard.Handle());
        }});
        EXPECT_FALSE(wizard.ShowWizard(true));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_TRUE(unlockedWhileOpen) << "a first run applies every change at once";
        EXPECT_FALSE(options->AdminUnlocked);
    }
}

TEST_F(SettingsWizardWindow, ApplyThatCannotSaveSaysSoInTheSkinnedMessageBoxAndKeepsTheChange)
{
    // Settings that were read, in files of this test alone.
    options.reset();
    const auto removeDatabases = [] {
        for (const std::string& file : {SettingsDatabaseFileName(), ActivityDatabaseFileName()})
            std::filesystem::remove(file);
    };
    removeDatabases();
    // Fresh databases with only the schemas mean the options load from files this test made.
    CreateSchemaDatabase(SettingsDatabaseFileName(), "settings");
    CreateSchemaDatabase(ActivityDatabaseFileName(), "actmondb");
    options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::PersonalEdition);
    ASSERT_TRUE(options->Loaded());
    // The trigger aborts every insert into the settings table, so the save on Apply fails. It is
    // dropped once the wizard has closed, so that the later save can write.
    TSQLiteDatabase(SettingsDatabaseFileName())
        .ExecSQL("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    TfrmSettings wizard(nullptr, *options, TestProgramFiles());
    std::vector<std::wstring> names;
    bool ownedByWizard = false;
    const auto enter = [] { PressKey(GetFocus(), VK_RETURN); };
    // Four Enters reach Apply and press it; the failed save shows a skinned notice, found by its
    // window class and title, which Enter dismisses.
    TModalScript script({enter, enter, enter, enter, [&] {
                             const HWND notice = FindWindowW(L"KeldramiSkinnedWindow", L"Please Note");
                             ownedByWizard = GetWindow(notice, GW_OWNER) == wizard.Handle();
                             names = AccessibleNames(notice);
                             PressKey(notice, VK_RETURN);
                         }});
    // ShowWizard still returns true, because the change is applied even though it could not be
    // saved.
    EXPECT_TRUE(wizard.ShowWizard(true));
    TSQLiteDatabase(SettingsDatabaseFileName()).ExecSQL("DROP TRIGGER refuse");
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(ownedByWizard);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Please Note", Widen(SaveFailureText), L"OK"}));
    // The change is kept as pending, and once the trigger is gone SaveIfPending writes it.
    EXPECT_TRUE(options->SavePending());
    EXPECT_TRUE(options->SaveIfPending());
    options.reset();
    removeDatabases();
}
