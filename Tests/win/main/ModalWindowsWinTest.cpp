// Every modal window and menu of the program runs inside a handler of the main window while the
// main window's timers keep firing. Inside each one, the day change comes (a new logger) with
// today's totals unreadable, and the next scan tick reads them again (today's list reloaded); the
// windows are painted, then the window finishes as the user would. No row may point at a freed
// item, and the window's result must be the one the user chose.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ProgramClock.h"
#include "main/MainFRM.h"
#include "main/ReminderSettingsFRM.h"
#include "main/TimeUpSettings.h"
#include "main/ToolsMenu_win.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "monitor/UsageLogger.h"
#include "platform/Desktop_win.h"
#include "platform/ProgramPaths.h"
#include "platform/WinText.h"
#include "reminders/ReminderChange.h"
#include "settings/AppSiteAddWizardFRM.h"
#include "settings/SettingsFRM.h"
#include "settings/SettingsWizard.h"
#include "skin/ListBox_win.h"
#include "skin/ProgramAppearance.h"
#include "skin/WindowText_win.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/MainWindowFixture.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"
#include "support/UnopenableFile.h"

using namespace skintest;

namespace {

const std::string Game = "C:\\Games\\game.exe";
const std::string Chess = "C:\\Games\\chess.exe";
const std::string Cards = "C:\\Games\\cards.exe";

bool ItemOf(const TMonitoredList& list, const TMonitoredItem* item)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (&list.Items(i) == item)
            return true;
    }
    return false;
}

// The rows of a list box that point at no item of the lists, padding rows aside.
int StrayRows(HWND listBox, const std::vector<const TMonitoredList*>& lists)
{
    const TWin32ListBox rows(listBox);
    int stray = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        const TMonitoredItem* item = rows.Item(i);
        bool found = item == nullptr;
        for (const TMonitoredList* list : lists)
            found = found || ItemOf(*list, item);
        stray += found ? 0 : 1;
    }
    return stray;
}

int StrayMainRows(TfrmMain& main)
{
    TZadoviZeroZirizudovarLogger& logger = main.Cycle().Logger();
    return StrayRows(main.lbxMain_Applications, {&logger.TodayList(), &logger.ReportList()}) +
           StrayRows(main.lbxUsage_Applications, {&logger.TodayList(), &logger.ReportList()});
}

// Every visible window of the thread painted now, as it would be when uncovered.
void PaintAll()
{
    for (HWND window : ThreadWindows())
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// What the main window's timers may do while a window of the program is open: the day change, whose
// new logger cannot read today's totals yet, then the scan tick that reads them again.
void DayChangeAndTodayRetry(TfrmMain& main)
{
    {
        const TUnopenableFile held(ActivityDatabaseFileName());
        main.Cycle().DailyRollover();
        EXPECT_FALSE(main.Cycle().Logger().TodayLoaded());
    }
    main.Cycle().tmrScanTimer();
    EXPECT_TRUE(main.Cycle().Logger().TodayLoaded());
    PaintAll();
}

HWND SkinnedWindow(const char* caption)
{
    return FindWindowW(L"KeldramiSkinnedWindow", Widen(caption).c_str());
}

// Selects the main list's row of the item.
void SelectRow(TfrmMain& main, const std::string& name)
{
    TWin32ListBox rows(main.lbxMain_Applications);
    for (int i = 0; i < rows.Count(); ++i) {
        if (rows.Item(i) && rows.Item(i)->Name == name)
            rows.SetItemIndex(i);
    }
    ASSERT_GE(rows.ItemIndex(), 0) << name;
}

bool Listed(const std::string& name, bool active = true)
{
    const int index = Options().MonitoredList().IndexOfName(name);
    return index >= 0 && Options().MonitoredList().Items(index).Active == active;
}

void ClickButton(HWND window, const TGraphicControl& button)
{
    const RECT bounds = button.BoundsRect();
    Click(window, bounds.left + 5, bounds.top + 5);
}

// The store of an administered computer, read again from what the fixture saved.
struct TAdministeredStore {
    TAdministeredStore()
    {
        FreeOptions();
        SetProgramEdition(TEdition::AdministeredEdition);
    }
    ~TAdministeredStore()
    {
        FreeOptions();
        SetProgramEdition(TEdition::PersonalEdition);
    }
    TAdministeredStore(const TAdministeredStore&) = delete;
    TAdministeredStore& operator=(const TAdministeredStore&) = delete;
};

// The item of the menu by its captions, level by level.
TMenuItem& MenuItem(TMenuItem& menu, std::initializer_list<const char*> path)
{
    TMenuItem* item = &menu;
    for (const char* caption : path) {
        TMenuItem* next = nullptr;
        for (std::size_t i = 0; i < item->Count() && !next; ++i)
            if (item->Item(i).Caption == caption)
                next = &item->Item(i);
        EXPECT_NE(next, nullptr) << caption;
        if (!next)
            return menu;
        item = next;
    }
    return *item;
}

// The system's own dialog box (colour, file open) shown by this thread, cancelled.
void CancelSystemDialog()
{
    for (HWND window : ThreadWindowsOfClass(L"#32770"))
        if (IsWindowVisible(window))
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
}

class ModalWindows : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        SetLimit(8 * 3600, TExpirationAction::ReminderOnly);
        ListApplication("Game", Game);
        ListApplication("Chess", Chess);
        ListApplication("Cards", Cards, false);
        LogSeconds(Game, 120);
        // The day's one immediate deletion is still unused.
        Options().SetMonitoredItemDeleteActionProcessed(false);
    }

    // Opens a window through open, which returns once it is closed; the steps run inside it, the
    // first after the day change and the retry. The main window shows the All page and its rows
    // point into the logger it has afterwards.
    void Run(TfrmMain& main, const std::function<void()>& open, std::vector<std::function<void()>> steps,
             std::function<bool()> ready = nullptr)
    {
        bool changed = false;
        steps.insert(steps.begin(), [&] {
            DayChangeAndTodayRetry(main);
            changed = true;
        });
        TModalScript script(std::move(steps), std::move(ready));
        open();
        PumpUntil([&] { return script.Finished(); });
        EXPECT_FALSE(script.TimedOut());
        EXPECT_TRUE(changed);
        PaintAll();
        EXPECT_EQ(StrayMainRows(main), 0);
    }
};

}  // namespace

TEST_F(ModalWindows, TheDeleteConfirmationRemovesTheChosenItem)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewUsageExecute();
    main.actViewMainExecute();
    SelectRow(main, Game);
    Run(main, [&] { main.btnApp_DeleteClick(); }, {[&] { PressKey(SkinnedWindow("Confirm Delete"), VK_RETURN); }});
    EXPECT_FALSE(Listed(Game));
    EXPECT_TRUE(Listed(Chess));
    EXPECT_EQ(main.Cycle().Logger().TodayList().IndexOfName(Game), -1);
}

// The day change inside the notice drops the inactive item, as it drops every inactive item.
TEST_F(ModalWindows, TheNoticeOfAPendingRemovalLeavesTheItemToTheDayChange)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    SelectRow(main, Cards);
    Run(main, [&] { main.btnApp_DeleteClick(); }, {[&] { PressKey(SkinnedWindow("Please Note"), VK_RETURN); }});
    EXPECT_EQ(Options().MonitoredList().IndexOfName(Cards), -1);
    EXPECT_TRUE(Listed(Game));
}

TEST_F(ModalWindows, ThePasswordPromptOfAnAdministeredComputerKeepsTheItemWhenDeclined)
{
    const TAdministeredStore administered;
    Options().AllowUserToChangeSettings = false;
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    SelectRow(main, Game);
    Run(main, [&] { main.btnApp_DeleteClick(); }, {[&] { PressKey(SkinnedWindow("Enter Password"), VK_ESCAPE); }});
    EXPECT_TRUE(Listed(Game));
    EXPECT_FALSE(Options().AdminUnlocked);
}

TEST_F(ModalWindows, TheTimeUpDialogSetsTheLimit)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TfrmReminderSettings* dialog = nullptr;
    Run(main, [&] { main.actTimeEditExecute(); },
        {[&] {
             dialog = dynamic_cast<TfrmReminderSettings*>(TfrmBase::FromHandle(SkinnedWindow(TimeUpSettingsCaption)));
             ASSERT_NE(dialog, nullptr);
             SetFocus(dialog->medTimeLimit);
             SendMessageW(dialog->medTimeLimit, EM_SETSEL, 0, -1);
             PostChars(dialog->medTimeLimit, L"0130");
         },
         [&] { PressKey(dialog ? dialog->medTimeLimit : nullptr, VK_RETURN); }});
    EXPECT_EQ(Options().TimeLimitSeconds(), 90 * 60);
    EXPECT_EQ(WindowText(main.edtTimeLimit), "01:30");
}

// A site added, the same site refused with the wizard's notice, then on the Apps page a listed
// application refused: the application list keeps its rows on the wizard's items.
TEST_F(ModalWindows, TheAddWizardAndItsNoticesMergeWhatWasAdded)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TfrmAppSiteAddWizard* wizard = nullptr;
    const auto notice = [] { return SkinnedWindow(DuplicateCaption); };
    // Types into the wizard's fields and clicks one of its buttons, once the wizard was found.
    const auto typeAndClick = [&](std::vector<std::pair<HWND TfrmAppSiteAddWizard::*, std::wstring>> fields,
                                  TImageButton* TfrmAppSiteAddWizard::*button) {
        ASSERT_NE(wizard, nullptr);
        for (const auto& [field, text] : fields)
            SetWindowTextW(wizard->*field, text.c_str());
        ClickButton(wizard->Handle(), *(wizard->*button));
    };
    int strayWizardRows = -1;
    Run(main, [&] { main.btnApp_AddClick(); },
        {
            [&] {
                // The day change came on the wizard's Sites page; a site is added.
                wizard = dynamic_cast<TfrmAppSiteAddWizard*>(
                    TfrmBase::FromHandle(SkinnedWindow("Add Websites to your time-limit list")));
                typeAndClick({{&TfrmAppSiteAddWizard::edURL, L"news.example"}}, &TfrmAppSiteAddWizard::btnAdd);
            },
            [&] { typeAndClick({{&TfrmAppSiteAddWizard::edURL, L"news.example"}}, &TfrmAppSiteAddWizard::btnAdd); },
            [&] {
                DayChangeAndTodayRetry(main);
                PressKey(notice(), VK_RETURN);
            },
            [&] { typeAndClick({}, &TfrmAppSiteAddWizard::btnSitesNext); },
            [&] { typeAndClick({}, &TfrmAppSiteAddWizard::btnScanNext); },
            [&] {
                typeAndClick({{&TfrmAppSiteAddWizard::edApp, Widen(Game)}, {&TfrmAppSiteAddWizard::edAppTag, L"Game"}},
                             &TfrmAppSiteAddWizard::btnAddApp);
            },
            [&] {
                DayChangeAndTodayRetry(main);
                PressKey(notice(), VK_RETURN);
            },
            [&] {
                ASSERT_NE(wizard, nullptr);
                strayWizardRows = StrayRows(wizard->lbxApps, {&wizard->Wizard().AppsView()});
                typeAndClick({}, &TfrmAppSiteAddWizard::btnFinish);
            },
        });
    EXPECT_EQ(strayWizardRows, 0);
    EXPECT_TRUE(Listed("news.example"));
    EXPECT_TRUE(Listed(Game));
    EXPECT_GE(main.Cycle().Logger().TodayList().IndexOfName("news.example"), 0);
}

TEST_F(ModalWindows, TheSettingsWizardCancelledChangesNothing)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    Run(main, [&] { main.actSettingsExecute(); }, {[&] { PressKey(SkinnedWindow(SettingsCaption), VK_ESCAPE); }});
    EXPECT_TRUE(Listed(Game));
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::SaveOptions));
    EXPECT_FALSE(Options().AdminUnlocked);
}

// The add wizard opened from the settings wizard, with a day change in each: the site added there
// is applied, and what the day change removed (the inactive Cards) stays removed.
TEST_F(ModalWindows, TheSettingsWizardAppliesWhatItsAddWizardAdded)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TfrmSettings* settings = nullptr;
    TfrmAppSiteAddWizard* wizard = nullptr;
    const auto next = [&] {
        ASSERT_NE(settings, nullptr);
        ClickButton(settings->Handle(), *settings->btnNext);
    };
    const auto click = [&](TImageButton* TfrmAppSiteAddWizard::*button) {
        ASSERT_NE(wizard, nullptr);
        ClickButton(wizard->Handle(), *(wizard->*button));
    };
    Run(main, [&] { main.actSettingsExecute(); },
        {[&] {
             settings = dynamic_cast<TfrmSettings*>(TfrmBase::FromHandle(SkinnedWindow(SettingsCaption)));
             next();
         },
         [&] {
             ASSERT_NE(settings, nullptr);
             ClickButton(settings->Handle(), *settings->btnApp_Add);
         },
         [&] {
             DayChangeAndTodayRetry(main);
             wizard = dynamic_cast<TfrmAppSiteAddWizard*>(
                 TfrmBase::FromHandle(SkinnedWindow("Add Websites to your time-limit list")));
             ASSERT_NE(wizard, nullptr);
             SetWindowTextW(wizard->edURL, L"news.example");
             click(&TfrmAppSiteAddWizard::btnAdd);
         },
         [&] { click(&TfrmAppSiteAddWizard::btnSitesNext); }, [&] { click(&TfrmAppSiteAddWizard::btnScanNext); },
         [&] { click(&TfrmAppSiteAddWizard::btnFinish); }, next, next, next});
    EXPECT_TRUE(Listed("news.example"));
    EXPECT_TRUE(Listed(Game));
    EXPECT_EQ(Options().MonitoredList().IndexOfName(Cards), -1);
    EXPECT_GE(main.Cycle().Logger().TodayList().IndexOfName("news.example"), 0);
}

TEST_F(ModalWindows, ThePasswordChangeCancelledKeepsThePassword)
{
    const TAdministeredStore administered;
    Options().SetPassword("secret");
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TfrmSettings* settings = nullptr;
    Run(main, [&] { main.actSettingsExecute(); },
        {[&] {
             settings = dynamic_cast<TfrmSettings*>(TfrmBase::FromHandle(SkinnedWindow(SettingsCaption)));
             ASSERT_NE(settings, nullptr);
             ClickButton(settings->Handle(), *settings->btnChangePassword);
         },
         [&] {
             DayChangeAndTodayRetry(main);
             PressKey(SkinnedWindow("Change Password"), VK_ESCAPE);
         },
         [&] { PressKey(SkinnedWindow(SettingsCaption), VK_ESCAPE); }});
    EXPECT_TRUE(Options().CheckPassword("secret"));
    EXPECT_TRUE(Listed(Game));
}

// The Tools menu's dialogs: the transparency dialog and the system's colour and picture dialogs.
TEST_F(ModalWindows, TheToolsMenusDialogsCancelledChangeNothing)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    const int color = Appearance().Color(), textColor = Appearance().TextColor();
    const int transparency = Appearance().Transparency();
    const std::string image = Appearance().Image();
    TMenuItem& menu = main.ToolsMenu().pmnAddons.Items;
    Run(main, [&] { MenuItem(menu, {"Background", "Transparency..."}).Click(); },
        {[&] { PressKey(SkinnedWindow("Transparency Settings"), VK_ESCAPE); }});
    Run(main, [&] { MenuItem(menu, {"Background", "Color..."}).Click(); }, {CancelSystemDialog});
    Run(main, [&] { MenuItem(menu, {"Background", "Image", "Browse..."}).Click(); }, {CancelSystemDialog});
    Run(main, [&] { MenuItem(menu, {"Text Color..."}).Click(); }, {CancelSystemDialog});
    EXPECT_EQ(Appearance().Color(), color);
    EXPECT_EQ(Appearance().TextColor(), textColor);
    EXPECT_EQ(Appearance().Transparency(), transparency);
    EXPECT_EQ(Appearance().Image(), image);
}

TEST_F(ModalWindows, TheFocusDialogCancelledStartsNoFocus)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    Run(main, [&] { main.btnFocusClick(); }, {[&] { PressKey(SkinnedWindow("Block Mode"), VK_ESCAPE); }});
    EXPECT_FALSE(main.Cycle().InFocusMode());
}

TEST_F(ModalWindows, TheReminderClosesAsChosen)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner(desktop);
    IScanCycleView& view = main;
    TReminderEnd end = TReminderEnd::ProgramEnding;
    Run(main, [&] { end = view.ShowReminder(scanner, false, true); },
        {[&] { PressKey(SkinnedWindow("Reminder"), VK_RETURN); }});
    EXPECT_EQ(end, TReminderEnd::Closed);
    EXPECT_TRUE(actions.Shutdowns.empty());
}

TEST_F(ModalWindows, TheReminderChangePromptKeepsTheChosenPeriod)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    // Due from now on: the prompt comes at the timer's next tick.
    Options().ReminderChangePeriod = TReminderChangePeriod::Weekly;
    Options().ReminderChangedDateTime = ProgramNow() - 9;
    Options().ReminderShowedDateTime = ProgramNow() - 8;
    Run(main, [&] { main.tmrReminderChangeTimer(); },
        {[&] { PressKey(SkinnedWindow(ReminderChangeCaption), VK_ESCAPE); }});
    EXPECT_EQ(Options().ReminderChangePeriod, TReminderChangePeriod::Weekly);
}

TEST_F(ModalWindows, TheSaveFailureNoticeCloses)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    IScanCycleView& view = main;
    Run(main, [&] { view.ShowSaveFailure(); }, {[&] { PressKey(SkinnedWindow("Please Note"), VK_RETURN); }});
}

TEST_F(ModalWindows, TheMenusTakeTheChosenItem)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    // The system closes at once a menu whose owner is not in front.
    ASSERT_TRUE(BringToFront(main.Handle()));
    const auto choose = [](std::vector<WPARAM> keys) {
        return [keys] {
            const HWND menu = OpenMenuWindow();
            for (WPARAM key : keys)
                PostMessageW(menu, WM_KEYDOWN, key, 1);
        };
    };
    // The day change runs once the menu shows, not before.
    const auto shown = [] { return OpenMenuWindow() != nullptr; };
    // The view menu: "Usage", below its title, "All" and "Reminders".
    Run(main, [&] { main.actViewExecute(); }, {choose({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})}, shown);
    PumpMessages();
    EXPECT_EQ(main.ActivePage(), TMainPage::Usage);
    Run(main, [&] { main.ToolsMenu().actToolsExecute(*main.Header->btnLinks); }, {choose({VK_ESCAPE})}, shown);
    // The tray menu shows nothing here (its Exit is hidden); the day change runs after it.
    Run(main, [&] { main.TrayIconCallback(WM_RBUTTONDOWN); }, {choose({VK_ESCAPE})});
    EXPECT_TRUE(IsWindow(main.Handle()));
}
