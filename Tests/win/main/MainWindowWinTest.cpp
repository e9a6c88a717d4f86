// The main window with real window timers: how its timers keep and restart their counts, how it
// starts and ends, the scan tick that shows the reminder owned by it, and its views: the pages and
// their heights, the header, the lists drawn by pixels, the reminder texts and the day change.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/DbDates.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "main/ActivityRows_win.h"
#include "main/MainFRM.h"
#include "main/ReminderSettingsFRM.h"
#include "main/MainTimers_win.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "monitor/UsageLogger.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "reminders/DayPeriod.h"
#include "reminders/ReminderChangeFRM.h"
#include "skin/ItemRows_win.h"
#include "skin/WindowText_win.h"
#include "storage/ActivityLog.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"
#include "support/FakePolicySource.h"
#include "support/FakeSystemActions.h"
#include "support/MainWindowFixture.h"
#include "support/SchemaDatabase.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"
#include "support/WinProcess.h"

using namespace skintest;

namespace {

// A window that only receives messages, for timers without a skinned window around them.
class TMessageWindow {
public:
    // Creates a STATIC window with HWND_MESSAGE as its parent. It is never shown and only takes
    // messages, here the timers' WM_TIMER.
    TMessageWindow()
        : FHandle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    // Destroys the handle it made. Copying is deleted so that only one object destroys it.
    ~TMessageWindow() { DestroyWindow(FHandle); }
    TMessageWindow(const TMessageWindow&) = delete;
    TMessageWindow& operator=(const TMessageWindow&) = delete;
    HWND Handle() const { return FHandle; }

private:
    HWND FHandle;
};

// Takes the window's WM_TIMER messages for the given time, counting those of the timer; between
// looks, runs the step.
int TimerTicks(HWND window, TMainTimer timer, int milliseconds, const std::function<void()>& step = {})
{
    int ticks = 0;
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end) {
        MSG message;
        // Messages are removed without being dispatched. No timer handler runs, and WM_TIMER
        // messages of the window's other timers are dropped uncounted.
        while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (message.wParam == TWindowTimers::IdOf(timer))
                ++ticks;
        }
        if (step)
            step();
        // Sleeps up to 20 ms for a timer message between looks, so a 2000 ms call looks about a
        // hundred times.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_TIMER);
    }
    return ticks;
}

// Returns the reminder window found by class and title, or null when there is none or it is
// hidden.
HWND VisibleReminder()
{
    const HWND window = FindWindowW(L"KeldramiSkinnedWindow", L"Reminder");
    return window && IsWindowVisible(window) ? window : nullptr;
}

TEST(MainWindowTimers, EnablingARunningTimerAgainLeavesItsCountAlone)
{
    TMessageWindow window;
    TWindowTimers timers(window.Handle());
    timers.SetTimerInterval(TMainTimer::ReminderOnly, 200);
    timers.SetTimerEnabled(TMainTimer::ReminderOnly, true);
    // Enabled again far more often than its interval: a restart each time would never let it fire.
    const int ticks = TimerTicks(window.Handle(), TMainTimer::ReminderOnly, 2000,
                                 [&] { timers.SetTimerEnabled(TMainTimer::ReminderOnly, true); });
    // At least one tick in two seconds shows that enabling it again kept the running count going.
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(timers.Enabled(TMainTimer::ReminderOnly));
}

TEST(MainWindowTimers, ANewIntervalRestartsARunningTimerAndWaitsForAStoppedOne)
{
    TMessageWindow window;
    TWindowTimers timers(window.Handle());
    // Each timer starts with its design's interval and enabled state.
    for (const TMainTimerDesign& design : MainTimerDesigns) {
        EXPECT_EQ(timers.Enabled(design.Timer), design.EnabledAtStart) << static_cast<int>(design.Timer);
        EXPECT_EQ(timers.Interval(design.Timer), design.IntervalMilliseconds) << static_cast<int>(design.Timer);
    }

    // An hour-long interval is replaced at once by 50 ms. A tick within five seconds shows that
    // the running timer took the new interval instead of the hour.
    timers.SetTimerInterval(TMainTimer::Scan, 3600000);
    timers.SetTimerInterval(TMainTimer::Scan, 50);
    int scanTicks = 0;
    // WaitUntil calls TimerTicks repeatedly in 50 ms slices and adds up the ticks until one
    // arrives.
    EXPECT_TRUE(WaitUntil([&] { return (scanTicks += TimerTicks(window.Handle(), TMainTimer::Scan, 50)) > 0; }, 5000))
        << "the hour-long count was replaced";

    // The five-minute timer is stopped at start; a new interval does not start it.
    timers.SetTimerInterval(TMainTimer::ReminderOnly, 50);
    // 400 ms covers eight of its intervals, yet no tick comes: the stopped timer stays stopped.
    EXPECT_EQ(TimerTicks(window.Handle(), TMainTimer::ReminderOnly, 400), 0);
    EXPECT_FALSE(timers.Enabled(TMainTimer::ReminderOnly));
    // Once enabled, the timer ticks at the 50 ms interval set while it was stopped.
    timers.SetTimerEnabled(TMainTimer::ReminderOnly, true);
    int reminderTicks = 0;
    EXPECT_TRUE(WaitUntil(
        [&] { return (reminderTicks += TimerTicks(window.Handle(), TMainTimer::ReminderOnly, 50)) > 0; }, 5000));
}

TEST_F(MainWindow, StartsHiddenWithTheScanPeriodAndAnUninstallFlagEndsTheMessageLoop)
{
    // Two seconds give a scan interval of 2000 ms.
    Options().ScanPeriodSeconds = 2;
    TfrmMain main(nullptr, actions, TestProgramFiles());
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    EXPECT_TRUE(IsIconic(main.Handle())) << "minimised";
    EXPECT_EQ(main.Timers().Interval(TMainTimer::Scan), 2000u);
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Scan));
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::ReminderChange));
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Shutdown));

    // The temporary stream creates the empty flag file and closes it at the end of the statement,
    // before the loop starts.
    std::ofstream(Utf8Path(UninstallFlag())) << "";
    // Should the flag go unnoticed, the loop still ends, with another code.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    MSG message{};
    // A plain message loop, as the program runs one. The main window must notice the flag and post
    // a quit with code 0, while the watchdog's quit carries 99.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, watchdog);
    // The wParam of the WM_QUIT message holds the exit code given to PostQuitMessage.
    EXPECT_EQ(message.wParam, 0u) << "ended by the main window";
}

namespace {

// Each child window of the window, in the order made: its class, whether it shows, its text and,
// for a list, its row count.
std::vector<std::wstring> ChildWindowsShown(HWND window)
{
    // EnumChildWindows visits all descendants, not only direct children. The callback appends to
    // the vector passed through the LPARAM.
    std::vector<std::wstring> shown;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t name[32] = {};
            // Class names longer than 31 characters are cut to fit the buffer.
            GetClassNameW(child, name, 32);
            std::wstring line = name + std::wstring(IsWindowVisible(child) ? L" shown " : L" hidden ") +
                                Widen(WindowText(child));
            // Class names compare without regard to case, so the list box check does too.
            if (_wcsicmp(name, L"ListBox") == 0)
                line += L" rows " + std::to_wstring(SendMessageW(child, LB_GETCOUNT, 0, 0));
            reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(line);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

}  // namespace

TEST_F(MainWindow, MadeForAHiddenStartItHasNoChildWindowsUntilRestoredAndThenShowsWhatOneMadeWholeShows)
{
    // A limit and two reminder texts are set, so the compared windows carry texts as well as
    // classes.
    SetLimit(5400, TExpirationAction::ReminderOnly);
    Options().SetReminderText(TReminderType::Morning, "Water the plants");
    Options().SetReminderText(TReminderType::Evening, "Call home");
    std::vector<std::wstring> whole;
    {
        // The first window is built whole, restored and listed. It is destroyed at the block's
        // end, before the second window is built.
        TfrmMain main(nullptr, actions, TestProgramFiles());
        ShowWindow(main.Handle(), SW_RESTORE);
        PumpMessages();
        whole = ChildWindowsShown(main.Handle());
    }
    ASSERT_GE(whole.size(), 10u) << "the lists, fields, memos and drop-downs";

    // Built with TMainBody::OnFirstShow, the body's child windows wait for the first show.
    TfrmMain main(nullptr, actions, TestProgramFiles(), TMainBody::OnFirstShow);
    // The common controls library stays unloaded until then: every one of these comes from it.
    EXPECT_TRUE(ChildWindowsShown(main.Handle()).empty());
    // As another program or the notification icon restores it.
    ShowWindow(main.Handle(), SW_RESTORE);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    // After the restore, the second window lists the same children with the same order, shown
    // states, texts and row counts.
    EXPECT_EQ(ChildWindowsShown(main.Handle()), whole);
}

TEST_F(MainWindow, ClosingItOnlyHidesIt)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // SW_SHOWNA shows the window without activating it. WM_CLOSE then hides it, and the window
    // survives.
    ShowWindow(main.Handle(), SW_SHOWNA);
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main.Handle()));
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
}

TEST_F(MainWindow, OnlyASessionThatReallyEndsCallsItsSessionEnd)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    int ends = 0;
    main.OnSessionEnd = [&] { ++ends; };
    // The query is answered TRUE, so the session may end. A WM_ENDSESSION with FALSE means the end
    // was called off and must not reach OnSessionEnd.
    EXPECT_EQ(SendMessageW(main.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendMessageW(main.Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ends, 0) << "the end of the session was called off";
    SendMessageW(main.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, TheReminderItShowsIsItsOwnAndKeepsItDisabledWhileOpen)
{
    SetLimit(28800, TExpirationAction::ReminderOnly);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner(desktop);
    HWND owner = nullptr;
    BOOL enabledWhileOpen = TRUE;
    // Runs inside the reminder's modal loop. It records the reminder's owner and whether the main
    // window is enabled at that moment, then closes the reminder with Return.
    TModalScript script({[&] {
        const HWND reminder = VisibleReminder();
        owner = GetWindow(reminder, GW_OWNER);
        enabledWhileOpen = IsWindowEnabled(main.Handle());
        PressKey(reminder, VK_RETURN);
    }});
    IScanCycleView& view = main;
    // The call returns only after the reminder closes, and its result is Closed.
    EXPECT_EQ(view.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(owner, main.Handle());
    EXPECT_FALSE(enabledWhileOpen);
    // The main window is enabled again once the reminder is gone.
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
}

TEST_F(MainWindow, AFailedSaveIsToldInTheSkinnedMessageBoxOwnedByIt)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    HWND owner = nullptr;
    std::vector<std::wstring> names;
    // Runs inside the notice's modal loop. It records the notice's owner and the accessible names
    // of its caption, text and button.
    TModalScript script({[&] {
        const HWND notice = FindWindowW(L"KeldramiSkinnedWindow", L"Please Note");
        owner = GetWindow(notice, GW_OWNER);
        names = AccessibleNames(notice);
        PressKey(notice, VK_RETURN);
    }});
    IScanCycleView& view = main;
    view.ShowSaveFailure();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(owner, main.Handle());
    // Exactly three names, in this order.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Please Note", Widen(SaveFailureText), L"OK"}));
}

TEST_F(MainWindow, AtTheLimitItsScanTickShowsTheReminderAndTheListedProgramIsClosed)
{
    const std::wstring title = L"Keldrami main window " + std::to_wstring(GetCurrentProcessId());
    TTestProcess fixture(TestExecutableFolder() + L"fixture_window.exe", L"\"" + title + L"\"");
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindowW(L"KeldramiFixtureWindow", title.c_str())) != nullptr; }));
    TWin32Desktop desktop;
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = "Fixture";
    // The program is listed by the image path of the process that owns the fixture window.
    item->Name = ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(window));
    item->ItemType = ItemTypeApplication;
    Options().MonitoredList().Add("Fixture", std::move(item));
    // A zero limit is reached at once, and its action closes the listed program.
    SetLimit(0, TExpirationAction::CloseBrowserApp);
    Options().ScanPeriodSeconds = 1;
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5000));

    TfrmMain main(nullptr, actions, TestProgramFiles());
    // Escape as soon as the reminder shows; the countdown need not run out.
    static bool reminderSeen;
    reminderSeen = false;
    // Every 50 ms, looks for a shown reminder and escapes it.
    const UINT_PTR presser = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND reminder = VisibleReminder()) {
            reminderSeen = true;
            PressKey(reminder, VK_ESCAPE);
        }
    });
    // Waits up to 15 s for the listed program to be closed.
    const bool closed = PumpUntil([&] { return !fixture.Running(); }, 15000);
    KillTimer(nullptr, presser);
    EXPECT_TRUE(reminderSeen);
    EXPECT_TRUE(closed);
    // The fake system actions recorded no shutdown, so the action closed only the program.
    EXPECT_TRUE(actions.Shutdowns.empty());
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Scan)) << "the tick ran to its end";
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::ReminderOnly)) << "the reminder re-arms in five minutes";
    // The limit's reminder is used up for now. The enabled ReminderOnly timer is what brings it
    // back.
    EXPECT_FALSE(main.Cycle().LimitReminderArmed());
}

// The items of a list box's rows, null for padding rows.
std::vector<TMonitoredItem*> RowItems(HWND listBox)
{
    // Padding rows give null items.
    TWin32ListBox list(listBox);
    std::vector<TMonitoredItem*> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    return items;
}

// Types over the whole text of an edit, as the user does; the characters arrive with the messages.
void TypeText(HWND edit, const std::wstring& text)
{
    // Focus and a full selection make the typed characters replace the text. The characters are
    // posted, so the caller must pump before reading the result.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t c : text)
        PostMessageW(edit, WM_CHAR, c, 1);
}

TEST_F(MainWindow, RestoredItIsTheTopmostSidePanelInLiteViewDockedAtTheRightOfTheWorkArea)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    EXPECT_EQ(main.Caption(), "Keldrami");
    // Topmost and without a caption, as a side panel.
    EXPECT_TRUE(GetWindowLongPtrW(main.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(main.Handle(), GWL_STYLE) & WS_CAPTION);
    ShowWindow(main.Handle(), SW_RESTORE);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    // In lite view the client is 319 pixels wide, and its height ends 10 pixels below the reminder
    // panel.
    EXPECT_EQ(main.ClientWidth(), 319);
    EXPECT_TRUE(main.LiteView());
    EXPECT_EQ(main.ActivePage(), TMainPage::All);
    EXPECT_TRUE(main.miViews[3]->Checked()) << "Lite";
    EXPECT_EQ(ClientHeightOf(main.Handle()), main.Reminders->pnlReminder->BoundsRect().bottom + 10);
    EXPECT_FALSE(main.btnBack->Visible());
    EXPECT_FALSE(main.btnNext->Visible());
    RECT window{};
    GetWindowRect(main.Handle(), &window);
    const RECT area = WorkArea();
    // Docked at the work area's top right corner.
    EXPECT_EQ(window.right, area.right);
    EXPECT_EQ(window.top, area.top);
}

// The view chosen last, by the menu or the page buttons, is the one the next start shows.
TEST_F(MainWindow, TheNextStartShowsTheViewChosenLast)
{
    // Each call builds a window and finds the index of the checked view item, or the item count if
    // none is checked. It returns that index with the page and the lite flag, then destroys the
    // window.
    const auto shown = [&] {
        TfrmMain main(nullptr, actions, TestProgramFiles());
        std::size_t checked = 0;
        while (checked < main.miViews.size() && !main.miViews[checked]->Checked())
            ++checked;
        return std::tuple(main.ActivePage(), main.LiteView(), checked);
    };
    EXPECT_EQ(shown(), std::tuple(TMainPage::All, true, std::size_t{3})) << "lite at the first start";
    {
        // Each block changes the view and destroys its window at the block's end. The next call to
        // shown reads what that change stored. Item indices: 0 All, 2 Usage, 3 Lite.
        TfrmMain main(nullptr, actions, TestProgramFiles());
        main.actViewUsageExecute();
    }
    EXPECT_EQ(shown(), std::tuple(TMainPage::Usage, false, std::size_t{2}));
    {
        TfrmMain main(nullptr, actions, TestProgramFiles());
        main.btnNextClick();
    }
    EXPECT_EQ(shown(), std::tuple(TMainPage::All, false, std::size_t{0})) << "Next > from Usage";
    {
        TfrmMain main(nullptr, actions, TestProgramFiles());
        main.actViewLiteExecute();
    }
    EXPECT_EQ(shown(), std::tuple(TMainPage::All, true, std::size_t{3}));
}

TEST_F(MainWindow, APolicyRefreshGreysTheListButtonsAsThePolicyForbids)
{
    // The fake source is moved into the policy in force. The reference stays usable because only
    // the owning pointer moves, not the object.
    auto owned = std::make_unique<TFakePolicySource>();
    TFakePolicySource& policy = *owned;
    ProgramPolicyInForce().SetSource(std::move(owned));
    // A shared_ptr holding null with a deleter: the deleter still runs at the end of the scope. So
    // the policy source is cleared and refreshed even if an ASSERT ends the test early.
    const std::shared_ptr<void> noPolicyAfterwards(nullptr, [](void*) {
        ProgramPolicyInForce().SetSource(nullptr);
        ProgramPolicyInForce().Refresh();
    });
    ProgramPolicyInForce().Refresh();
    TfrmMain main(nullptr, actions, TestProgramFiles());
    const auto buttons = [&] {
        // A WM_SETTINGCHANGE naming "Policy" makes the window read the policy again. Each call
        // returns the enabled states of the Add and Delete buttons.
        SendMessageW(main.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
        return std::pair(main.btnApp_Add->Enabled(), main.btnApp_Delete->Enabled());
    };
    EXPECT_EQ(buttons(), std::pair(true, true));
    // The policy's list replaces the user's: an own item would not count, the own ones may go.
    policy.SetText(TPolicyScope::Computer, "C:\\School\\notes.exe", "Notes", PolicyApplicationsKey);
    // With user items not allowed, Add greys out and Delete stays enabled.
    policy.SetNumber(TPolicyScope::Computer, PolicyAllowUserItems, 0);
    EXPECT_EQ(buttons(), std::pair(false, true));
    // When settings may not be changed either, both buttons grey out.
    policy.SetNumber(TPolicyScope::Computer, PolicyAllowUserToChangeSettings, 0);
    EXPECT_EQ(buttons(), std::pair(false, false));
    // Removing every key brings both buttons back.
    policy.Keys.clear();
    EXPECT_EQ(buttons(), std::pair(true, true));
}

TEST_F(MainWindow, TheViewMenuUnderItsButtonSwitchesPagesAndHeights)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    PumpMessages();
    const RECT area = WorkArea();
    // The menu: a disabled title and a divider before the four views. The arrow keys pass over the
    // disabled title too, so "Usage" is four steps down.
    ASSERT_EQ(main.pmnView->Items.Count(), 6u);
    EXPECT_EQ(main.pmnView->Items.Item(0).Caption, "Choose View:");
    EXPECT_FALSE(main.pmnView->Items.Item(0).Enabled);
    EXPECT_TRUE(main.pmnView->Items.Item(1).Divider());
    bool opened = false;
    // Inside the menu's modal loop, posts four Downs and a Return into the menu.
    TModalScript script({[&] {
        const HWND menu = OpenMenuWindow();
        opened = menu != nullptr;
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
            PostMessageW(menu, WM_KEYDOWN, key, 1);
    }});
    main.actViewExecute();
    EXPECT_TRUE(opened);
    PumpMessages();
    EXPECT_EQ(main.ActivePage(), TMainPage::Usage);
    EXPECT_FALSE(main.LiteView());
    EXPECT_TRUE(main.miViews[2]->Checked());
    EXPECT_FALSE(main.miViews[3]->Checked());
    // The full views take the whole height of the work area.
    EXPECT_EQ(ClientHeightOf(main.Handle()), area.bottom - area.top);
    EXPECT_TRUE(IsWindowVisible(main.lbxUsage_Applications));
    EXPECT_FALSE(IsWindowVisible(main.lbxMain_Applications));
    EXPECT_TRUE(main.btnBack->Visible());
    EXPECT_TRUE(main.btnNext->Visible());
    EXPECT_EQ(main.btnNext->BoundsRect().bottom, main.ClientHeight() - 10) << "at the bottom of the window";

    // The All page keeps the full height. Only the lite view shrinks to the reminder panel, and it
    // docks back at the right edge.
    main.actViewMainExecute();
    EXPECT_EQ(ClientHeightOf(main.Handle()), area.bottom - area.top);
    EXPECT_TRUE(IsWindowVisible(main.lbxMain_Applications));
    EXPECT_FALSE(main.btnNext->Visible());
    main.actViewLiteExecute();
    EXPECT_TRUE(main.LiteView());
    EXPECT_EQ(ClientHeightOf(main.Handle()), main.Reminders->pnlReminder->BoundsRect().bottom + 10);
    RECT window{};
    GetWindowRect(main.Handle(), &window);
    EXPECT_EQ(window.right, area.right) << "docked again";
}

TEST_F(MainWindow, NextAndBackGoRoundThePagesInTheFullView)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    // From the lite view at start, Next goes to the Reminders page in the full view. That page's
    // period memos show in place of the All page's memo.
    main.btnNextClick();
    EXPECT_EQ(main.ActivePage(), TMainPage::Reminders);
    EXPECT_FALSE(main.LiteView()) << "Next leaves the lite view";
    EXPECT_TRUE(IsWindowVisible(main.Reminders->mmReminderTypes[1]));
    EXPECT_FALSE(IsWindowVisible(main.Reminders->mmReminder));
    main.btnNextClick();
    EXPECT_EQ(main.ActivePage(), TMainPage::Usage);
    // The pages go round All, Reminders, Usage and back to All, where Back is hidden.
    main.btnNextClick();
    EXPECT_EQ(main.ActivePage(), TMainPage::All);
    EXPECT_FALSE(main.btnBack->Visible());
    main.btnBackClick();
    EXPECT_EQ(main.ActivePage(), TMainPage::Usage);
    main.btnBackClick();
    EXPECT_EQ(main.ActivePage(), TMainPage::Reminders);
    // Through the buttons themselves.
    PumpMessages();
    const RECT back = main.btnBack->BoundsRect();
    // Clicks 10 pixels inside the Back button. The press goes through the window's own message
    // handling, so the test pumps up to two seconds for the page to change.
    Click(main.Handle(), back.left + 10, back.top + 10);
    PumpUntil([&] { return main.ActivePage() == TMainPage::All; }, 2000);
    EXPECT_EQ(main.ActivePage(), TMainPage::All);
}

TEST_F(MainWindow, TabWalksEachViewInItsLayoutAndNeverReachesWhatTheViewHides)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    ASSERT_TRUE(BringToFront(main.Handle()));
    const TMainReminders& reminders = *main.Reminders;
    // Maps the body's child windows to the names used in the expected lists below.
    const TWindowNames names = {{reminders.cbxReminder, "cbxReminder"},
                                {reminders.mmReminder, "mmReminder"},
                                {reminders.mmReminderTypes[0], "mmReminderMorning"},
                                {reminders.mmReminderTypes[1], "mmReminderAfternoon"},
                                {reminders.mmReminderTypes[2], "mmReminderEvening"},
                                {main.lbxMain_Applications, "lbxMain_Applications"},
                                {main.cbxUsage_Period, "cbxUsage_Period"},
                                {main.lbxUsage_Applications, "lbxUsage_Applications"}};
    // Every view's cycle starts with these five header stops.
    const std::vector<std::string> header = {"Focus", "View Mode", "Tools", "Minimize", "Show Time to Limit"};
    struct Case {
        const char* view;
        std::function<void()> show;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        // The lite view ends under the reminder: the All page's list and buttons lie below its edge.
        {"Lite", [&] { main.actViewLiteExecute(); }, {"cbxReminder", "mmReminder"}},
        {"All",
         [&] { main.actViewMainExecute(); },
         {"cbxReminder", "mmReminder", "Add", "Delete", "lbxMain_Applications", "Edit"}},
        {"Reminders",
         [&] { main.actViewRemindersOnlyExecute(); },
         {"mmReminderMorning", "mmReminderAfternoon", "mmReminderEvening", "< Back", "Next >"}},
        // Today has no next day: that step is unavailable.
        {"Usage",
         [&] { main.actViewUsageExecute(); },
         {"cbxUsage_Period", "\u2039", "Time per day", "lbxUsage_Applications", "Export\u2026", "< Back", "Next >"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Shows the view, then walks two rounds of Tab through it inside a modal script. The stops
        // seen must be the header's followed by the view's own, and nothing the view hides.
        c.show();
        TTabWalk walk(main.Handle(), names);
        TModalScript script(Steps({walk.Round(false), walk.Round(true)}));
        RunScript(script);
        EXPECT_FALSE(script.TimedOut());
        std::vector<std::string> expected = header;
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        ExpectTabCycle(walk, expected);
    }
}

TEST_F(MainWindow, ListRowsAlternateTheirBackgroundsBetweenSeparatorsAndAnItemLeavingAtFourIsGrey)
{
    // Chess is listed active and Solitaire inactive. Only Chess has time, 3 h 25 min.
    ListApplication("Chess", "C:\\Games\\chess.exe");
    ListApplication("Solitaire", "C:\\Games\\sol.exe", false);
    LogSeconds("C:\\Games\\chess.exe", 3 * 3600 + 25 * 60);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    PumpMessages();
    const HWND list = main.lbxMain_Applications;
    UpdateWindow(list);
    const std::vector<TMonitoredItem*> rows = RowItems(list);
    constexpr int rowHeight = ActivityListItemHeight;
    RECT client{};
    GetClientRect(list, &client);
    // The list is padded with empty rows to fill its client height less 2 pixels. With a 302-pixel
    // client and 20-pixel rows, that is 15 rows.
    ASSERT_EQ(static_cast<int>(rows.size()), (client.bottom - 2) / rowHeight) << "padded to the bottom";
    ASSERT_NE(rows[0], nullptr);
    ASSERT_NE(rows[1], nullptr);
    EXPECT_EQ(rows[0]->Caption, "Chess");
    EXPECT_EQ(rows[1]->Caption, "Solitaire");
    EXPECT_EQ(rows[2], nullptr);

    // The separators stand under the lines that end the Name and Type headers, their last pixels.
    POINT listOrigin{0, 0};
    MapWindowPoints(list, main.Handle(), &listOrigin, 1);
    // The separators' x positions in list coordinates: the last pixel columns of the header
    // panels, shifted by where the list sits in the window.
    const int x1 = main.pnlApp_Name->BoundsRect().right - 1 - listOrigin.x;
    const int x2 = main.pnlApp_Type->BoundsRect().right - 1 - listOrigin.x;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int middle = row * rowHeight + rowHeight / 2;
        SCOPED_TRACE(row);
        // Row backgrounds alternate at x = 1. Both separators cross every row, padding rows
        // included.
        EXPECT_EQ(ClientPixel(list, 1, middle), row % 2 == 0 ? EvenRowColor : OddRowColor);
        EXPECT_EQ(ClientPixel(list, x1, middle), RowSeparatorColor);
        EXPECT_EQ(ClientPixel(list, x2, middle), RowSeparatorColor);
    }
    // The line under the last row only.
    const int lastBottom = static_cast<int>(rows.size()) * rowHeight - 1;
    EXPECT_EQ(ClientPixel(list, 60, lastBottom), RowSeparatorColor);
    EXPECT_EQ(ClientPixel(list, 60, rowHeight - 1), EvenRowColor);

    // The caption, type and time: black for the active item, grey and never black for the other.
    const RECT chessCaption{2, 0, x1 - 2, rowHeight};
    const RECT solitaireCaption{2, rowHeight, x1 - 2, 2 * rowHeight};
    EXPECT_GT(PixelsOfColor(list, chessCaption, RGB(0, 0, 0)), 0);
    EXPECT_GT(PixelsOfColor(list, solitaireCaption, InactiveItemColor), 0);
    EXPECT_EQ(PixelsOfColor(list, solitaireCaption, RGB(0, 0, 0)), 0);
    EXPECT_GT(PixelsOfColor(list, RECT{x1 + 2, 0, x2 - 1, rowHeight}, RGB(0, 0, 0)), 0) << "type";
    EXPECT_GT(PixelsOfColor(list, RECT{x2 + 2, 0, client.right, rowHeight}, RGB(0, 0, 0)), 0) << "time";
    EXPECT_EQ(PixelsOfColor(list, RECT{x2 + 2, 2 * rowHeight, client.right, 3 * rowHeight}, RGB(0, 0, 0)), 0)
        << "a padding row has no text";
}

TEST_F(MainWindow, TheTodayAndUsageListsHaveOneRowHeightAndTheUsageListEndsAboveItsTotal)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewUsageExecute();
    PumpMessages();
    // LB_GETITEMHEIGHT gives device pixels, so it is compared with the designed height converted
    // by the window's scale.
    const auto rowHeight = [](HWND list) { return static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)); };
    EXPECT_EQ(rowHeight(main.lbxUsage_Applications), main.Scale().ToDevice(ActivityListItemHeight));
    EXPECT_EQ(rowHeight(main.lbxMain_Applications), rowHeight(main.lbxUsage_Applications));
    RECT list{};
    GetWindowRect(main.lbxUsage_Applications, &list);
    // Maps both corners of the list's screen rectangle into the main window's client coordinates.
    MapWindowPoints(nullptr, main.Handle(), reinterpret_cast<POINT*>(&list), 2);
    // The label's Top is in designed pixels, so it is scaled before the comparison.
    EXPECT_LE(list.bottom, main.Scale().ToDevice(main.lblUsage_Total->Top()));
    EXPECT_LE(main.btnUsage_Export->BoundsRect().bottom, main.btnBack->Top()) << "clear of the page buttons";
}

TEST_F(MainWindow, TheUsagePageRecomputesItsReportEachTimeItIsShown)
{
    const std::string game = "C:\\Games\\game.exe";
    ListApplication("Game", game);
    LogSeconds(game, 600);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    // Seven periods, with Today selected at start.
    EXPECT_EQ(SendMessageW(main.cbxUsage_Period, CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageW(main.cbxUsage_Period, CB_GETCURSEL, 0, 0), 0) << "Today";
    main.actViewUsageExecute();
    std::vector<TMonitoredItem*> rows = RowItems(main.lbxUsage_Applications);
    ASSERT_FALSE(rows.empty());
    ASSERT_NE(rows[0], nullptr);
    EXPECT_EQ(rows[0]->Caption, "Game");
    EXPECT_EQ(rows[0]->Duration, 600);

    // After logging 300 more seconds, showing the page again gives 900 in the report. The logger's
    // day total stays at 600, so the report is read apart from it.
    LogSeconds(game, 300);
    main.actViewMainExecute();
    main.actViewUsageExecute();
    rows = RowItems(main.lbxUsage_Applications);
    ASSERT_NE(rows[0], nullptr);
    EXPECT_EQ(rows[0]->Duration, 900);
    EXPECT_EQ(main.Cycle().Logger().Total, 600) << "the report leaves the day's total alone";
}

TEST_F(MainWindow, ADayChangeLeavesNoRowOnAnItemOfTheFreedLogger)
{
    ListApplication("Game", "C:\\Games\\game.exe");
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewUsageExecute();
    main.actViewMainExecute();
    // The logger's address before the day change, kept to check that a new logger replaces it.
    const TZadoviZeroZirizudovarLogger* before = &main.Cycle().Logger();
    ASSERT_NE(RowItems(main.lbxMain_Applications)[0], nullptr);
    ASSERT_NE(RowItems(main.lbxUsage_Applications)[0], nullptr);

    // The limit is set with the admin unlock on, then the unlock is switched off again. After the
    // rollover, the limit field must show the new 02:00.
    Options().AdminUnlocked = true;
    Options().SetTimeLimitSeconds(2 * 3600);
    Options().AdminUnlocked = false;
    main.Cycle().DailyRollover();
    // The rows are drawn again after the old logger is gone: they must point into the new one.
    InvalidateRect(main.lbxMain_Applications, nullptr, TRUE);
    UpdateWindow(main.lbxMain_Applications);
    TZadoviZeroZirizudovarLogger& after = main.Cycle().Logger();
    EXPECT_NE(&after, before);
    // Null rows pass. Any other row must be one of the items in the new logger's today or report
    // list, compared by address.
    const auto inNewLogger = [&](TMonitoredItem* item) {
        if (!item)
            return true;
        for (TMonitoredList* list : {&after.TodayList(), &after.ReportList()}) {
            for (int i = 0; i < list->Count(); ++i) {
                if (&list->Items(i) == item)
                    return true;
            }
        }
        return false;
    };
    for (HWND list : {main.lbxMain_Applications, main.lbxUsage_Applications}) {
        for (TMonitoredItem* item : RowItems(list))
            EXPECT_TRUE(inNewLogger(item));
    }
    ASSERT_NE(RowItems(main.lbxMain_Applications)[0], nullptr) << "refilled from the new logger";
    EXPECT_EQ(WindowText(main.edtTimeLimit), "02:00");
}

TEST_F(MainWindow, TheTimeLinkCyclesTheHeaderAndThePanelFitsTitleAndValue)
{
    SetLimit(8 * 3600, TExpirationAction::ReminderOnly);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    PumpMessages();
    TMainHeader& header = *main.Header;
    EXPECT_EQ(header.lblMain_TimeTitle->Caption(), "Time on List:");
    EXPECT_EQ(header.lblMain_Time->Caption(), "00:00");
    EXPECT_EQ(header.pnlMain_TimeOnline->Hint(), "00:00 of 08:00 today") << "no room beside it for the limit";
    EXPECT_EQ(header.btnView->Hint(), "View Mode");
    EXPECT_EQ(header.btnLinks->Hint(), "Tools");
    EXPECT_EQ(header.btnMinimize->Hint(), "Minimize");
    // The panel's width is the title width plus the time width, minus 2, plus 34. The time starts
    // 6 pixels right of the title. With a 70-pixel title and a 30-pixel time, the panel is 132
    // pixels wide.
    const auto fits = [&] {
        return header.pnlMain_TimeOnline->Width() ==
                   header.lblMain_TimeTitle->Width() + header.lblMain_Time->Width() - 2 + 34 &&
               header.lblMain_Time->Left() == header.lblMain_TimeTitle->BoundsRect().right + 6;
    };
    EXPECT_TRUE(fits());
    const RECT link = header.lblMain_TimeLink->BoundsRect();
    // Clicks 5 pixels in, at the link's vertical middle. With top 10 and bottom 24, y is 10 + 12 −
    // 5 = 17.
    Click(main.Handle(), link.left + 5, link.top + link.bottom / 2 - link.top / 2);
    PumpUntil([&] { return main.TimeDisplayMode() != TTimeDisplayMode::TimeOnList; }, 2000);
    EXPECT_EQ(main.TimeDisplayMode(), TTimeDisplayMode::TimeToLimit);
    EXPECT_EQ(header.lblMain_TimeTitle->Caption(), "Time to Limit:");
    EXPECT_EQ(header.lblMain_TimeLink->Caption(), "Show Time Now");
    // No time is logged yet, so all eight hours remain.
    EXPECT_EQ(header.lblMain_Time->Caption(), "08:00");
    EXPECT_TRUE(fits());
    main.actChangeTimeFormatExecute();
    EXPECT_EQ(header.lblMain_TimeTitle->Caption(), "Time Now:");
    EXPECT_NE(header.lblMain_Time->Caption().find('M'), std::string::npos) << "AM or PM";
    EXPECT_TRUE(fits());
    // The third change brings back Time on List.
    main.actChangeTimeFormatExecute();
    EXPECT_EQ(main.TimeDisplayMode(), TTimeDisplayMode::TimeOnList);
}

TEST_F(MainWindow, TheFocusDisplayTakesThePlaceOfTheTimeAndTheFocusButton)
{
    TfrmMain main(nullptr, actions, TestProgramFiles());
    TMainHeader& header = *main.Header;
    EXPECT_EQ(header.lblMain_FocusTimeTitle->Caption(), "Focus Started:");
    EXPECT_EQ(header.lblMain_FocusModeTimeLink->Caption(), "Show Focus End Time");
    EXPECT_EQ(header.btnFocus->Caption(), "Focus");
    const std::vector<TGraphicControl*> focusDisplay = {header.pnlMain_FocusTime, header.lblMain_FocusTimeTitle,
                                                        header.lblMain_FocusTime, header.lblMain_FocusModeTimeLink};
    const std::vector<TGraphicControl*> timeDisplay = {header.pnlMain_TimeOnline, header.lblMain_TimeTitle,
                                                       header.lblMain_Time, header.lblMain_TimeLink, header.btnFocus};
    // Off, on and off again, so both directions of the switch are checked and hiding brings the
    // time display back.
    for (bool show : {false, true, false}) {
        main.ShowFocusDisplay(show);
        for (TGraphicControl* control : focusDisplay)
            EXPECT_EQ(control->Visible(), show);
        for (TGraphicControl* control : timeDisplay)
            EXPECT_EQ(control->Visible(), !show);
    }
}

TEST_F(MainWindow, TheReminderMemosShowAndStoreThePeriodsTexts)
{
    Options().SetReminderText(TReminderType::Afternoon, "Call the bank");
    // Blank text (spaces and a line break) counts as no reminder, so the evening stays unmarked.
    Options().SetReminderText(TReminderType::Evening, " \r\n ");
    TfrmMain main(nullptr, actions, TestProgramFiles());
    TMainReminders& reminders = *main.Reminders;
    EXPECT_EQ(SendMessageW(reminders.cbxReminder, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(reminders.cbxReminder, CB_GETITEMHEIGHT, 0, 0), 14);
    EXPECT_EQ(reminders.SelectedPeriod(), static_cast<int>(CurrentDayPeriod()));
    EXPECT_EQ(WindowText(reminders.mmReminderTypes[1]), "Call the bank");
    EXPECT_EQ(reminders.PeriodMarks(), (std::array<bool, 3>{false, true, false}));

    // The user picks the afternoon and types into its memo: stored, and copied to the Reminders page.
    SendMessageW(reminders.cbxReminder, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(reminders.cbxReminder), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(reminders.cbxReminder), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(reminders.cbxReminder));
    PumpMessages();
    EXPECT_EQ(WindowText(reminders.mmReminder), "Call the bank");
    // Typing into the All page's memo stores the text under the selected afternoon and copies it
    // into the Reminders page's afternoon memo.
    TypeText(reminders.mmReminder, L"Pay the rent");
    PumpMessages();
    EXPECT_EQ(Options().ReminderText(TReminderType::Afternoon), "Pay the rent");
    EXPECT_EQ(WindowText(reminders.mmReminderTypes[1]), "Pay the rent");
    // A Reminders page memo stores its own period's text and leaves the All page's memo alone.
    TypeText(reminders.mmReminderTypes[0], L"Run");
    PumpMessages();
    EXPECT_EQ(Options().ReminderText(TReminderType::Morning), "Run");
    EXPECT_EQ(WindowText(reminders.mmReminder), "Pay the rent");
    EXPECT_EQ(reminders.PeriodMarks(), (std::array<bool, 3>{true, true, false}));
}

TEST_F(MainWindow, AfterTheSettingsWizardTheWindowShowsTheNewTextsLimitAndAppearance)
{
    // The window is built first, then the options change behind it. Nothing shows until
    // SettingsAccepted.
    TfrmMain main(nullptr, actions, TestProgramFiles());
    Options().SetReminderText(TReminderType::Morning, "Stretch");
    Options().SetReminderText(TReminderType::Afternoon, "Stretch");
    Options().SetReminderText(TReminderType::Evening, "Stretch");
    Options().AdminUnlocked = true;
    Options().SetTimeLimitSeconds(90 * 60);
    Options().SetExpirationAction(TExpirationAction::CloseBrowserApp);
    Options().AdminUnlocked = false;
    ListApplication("Game", "C:\\Games\\game.exe");
    Appearance().SetTransparency(30);
    // Before the call the list has no Game row: it is either empty or its first row is padding.
    EXPECT_EQ(TWin32ListBox(main.lbxMain_Applications).Count() > 0 ? RowItems(main.lbxMain_Applications)[0] : nullptr,
              nullptr);

    main.SettingsAccepted();
    EXPECT_EQ(WindowText(main.Reminders->mmReminder), "Stretch");
    EXPECT_EQ(WindowText(main.Reminders->mmReminderTypes[2]), "Stretch");
    EXPECT_EQ(main.Reminders->PeriodMarks(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(WindowText(main.edtTimeLimit), "01:30");
    EXPECT_EQ(WindowText(main.edtAction), Options().ExpirationActionText());
    const std::vector<TMonitoredItem*> rows = RowItems(main.lbxMain_Applications);
    ASSERT_NE(rows[0], nullptr);
    EXPECT_EQ(rows[0]->Caption, "Game");
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(main.Handle(), nullptr, &alpha, &flags));
    // Transparency 30 gives alpha 179, about 70 per cent of 255.
    EXPECT_EQ(alpha, 179);
}

TEST_F(MainWindow, DeletingAfterTheConfirmationRemovesAtOnceTheFirstTimeThenAtFourAndTellsSoAfterwards)
{
    ListApplication("Game", "C:\\Games\\game.exe");
    ListApplication("Chess", "C:\\Games\\chess.exe");
    // The 04:00 day change makes the day's one immediate deletion available.
    Options().ApplyPendingChanges();
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    TWin32ListBox list(main.lbxMain_Applications);
    // Captions of the item rows, with padding skipped and inactive items marked.
    const auto captions = [&] {
        std::vector<std::string> texts;
        for (TMonitoredItem* item : RowItems(main.lbxMain_Applications)) {
            if (item)
                texts.push_back(item->Caption + (item->Active ? "" : " (inactive)"));
        }
        return texts;
    };
    // Selects the row and clicks Delete. Inside the dialog's modal loop, the script records the
    // dialog's accessible names and accepts with Return.
    const auto deleteRow = [&](int row, const wchar_t* dialogCaption) {
        list.SetItemIndex(row);
        std::vector<std::wstring> names;
        TModalScript script({[&] {
            const HWND dialog = FindWindowW(L"KeldramiSkinnedWindow", dialogCaption);
            names = AccessibleNames(dialog);
            PressKey(dialog, VK_RETURN);
        }});
        main.btnApp_DeleteClick();
        EXPECT_FALSE(script.TimedOut());
        return names;
    };
    // The rows show Chess before Game, though Game was listed first.
    ASSERT_EQ(captions(), (std::vector<std::string>{"Chess", "Game"}));

    // The first deletion is immediate: the item leaves both the options and the list.
    std::vector<std::wstring> names = deleteRow(1, L"Confirm Delete");
    ASSERT_GE(names.size(), 2u);
    EXPECT_NE(names[1].find(L"Game"), std::wstring::npos);
    EXPECT_EQ(Options().MonitoredList().IndexOfName("C:\\Games\\game.exe"), -1);
    EXPECT_EQ(captions(), std::vector<std::string>{"Chess"});

    // The second deletion is deferred. The item shows as inactive and the selection is cleared.
    deleteRow(0, L"Confirm Delete");
    EXPECT_EQ(captions(), std::vector<std::string>{"Chess (inactive)"}) << "deferred to 04:00";
    EXPECT_EQ(list.ItemIndex(), -1);

    // A third attempt only brings a notice that the removal is pending, and the list stays as it
    // was.
    names = deleteRow(0, L"Please Note");
    EXPECT_NE(std::find(names.begin(), names.end(), Widen(RemovalPendingNotice("Chess"))), names.end());
    EXPECT_EQ(captions(), std::vector<std::string>{"Chess (inactive)"});
}

TEST_F(MainWindow, TheEditButtonChangesTheLimitThroughTheTimeUpDialogAndEscapeLeavesIt)
{
    SetLimit(8 * 3600, TExpirationAction::ReminderOnly);
    TfrmMain main(nullptr, actions, TestProgramFiles());
    ShowWindow(main.Handle(), SW_RESTORE);
    main.actViewMainExecute();
    EXPECT_EQ(WindowText(main.edtTimeLimit), "08:00");
    EXPECT_EQ(WindowText(main.edtAction), "Reminder Only");
    // Opens the Time-Up dialog by clicking the Edit button. The script's first step types the
    // digits into the limit field, and the second presses the key there. Afterwards it checks that
    // the dialog was found and that the main window owns it.
    const auto editWith = [&](const std::wstring& digits, WPARAM key) {
        TfrmReminderSettings* dialog = nullptr;
        HWND owner = nullptr;
        TModalScript script({
            [&] {
                const HWND window = FindWindowW(L"KeldramiSkinnedWindow", L"Time-Up Settings");
                owner = GetWindow(window, GW_OWNER);
                dialog = dynamic_cast<TfrmReminderSettings*>(TfrmBase::FromHandle(window));
                if (dialog)
                    TypeText(dialog->medTimeLimit, digits);
            },
            [&] {
                if (dialog)
                    PressKey(dialog->medTimeLimit, key);
            },
        });
        const RECT button = main.btnTimeEdit->BoundsRect();
        Click(main.Handle(), button.left + 10, button.top + 10);
        // The click runs the dialog's modal loop. The test pumps until both steps have run.
        PumpUntil([&] { return script.Finished(); }, 10000);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(owner, main.Handle());
    };
    // A shorter limit applies at once.
    editWith(L"0130", VK_RETURN);
    EXPECT_EQ(WindowText(main.edtTimeLimit), "01:30");
    EXPECT_EQ(Options().TimeLimitSeconds(), 90 * 60);
    editWith(L"0045", VK_ESCAPE);
    EXPECT_EQ(WindowText(main.edtTimeLimit), "01:30");
    EXPECT_EQ(Options().TimeLimitSeconds(), 90 * 60);

    // The day's one raise applies at once; the next waits for the day change, and the note says so.
    editWith(L"0200", VK_RETURN);
    EXPECT_EQ(WindowText(main.edtTimeLimit), "02:00");
    EXPECT_FALSE(main.lblTimeUpNote->Visible());
    editWith(L"0300", VK_RETURN);
    EXPECT_EQ(WindowText(main.edtTimeLimit), "02:00");
    EXPECT_TRUE(main.lblTimeUpNote->Visible());
    EXPECT_EQ(main.lblTimeUpNote->Caption(), "Raised to 03:00 after 4:00 AM");
    main.Cycle().DailyRollover();
    EXPECT_EQ(WindowText(main.edtTimeLimit), "03:00");
    EXPECT_FALSE(main.lblTimeUpNote->Visible());
}

TEST_F(MainWindow, ItsChangePromptComesWhenDueAndTheChoiceLeftByEscapeIsKept)
{
    Options().ReminderChangePeriod = TReminderChangePeriod::Weekly;
    // The texts were changed nine days ago and the prompt shown eight days ago, with a weekly
    // period, so a prompt is due.
    Options().ReminderChangedDateTime = ProgramNow() - 9;
    Options().ReminderShowedDateTime = ProgramNow() - 8;
    std::string text;
    std::wstring ownerTitle;
    // Runs inside the prompt's modal loop. It reads the owner's title and the warning, picks the
    // first frequency, which is Never, and leaves with Escape. The pick is kept even so.
    TModalScript script({[&] {
        const HWND window = FindWindowW(L"KeldramiSkinnedWindow", L"Please change reminders");
        ownerTitle = Widen(WindowText(GetWindow(window, GW_OWNER)));
        if (auto* prompt = dynamic_cast<TfrmReminderChange*>(TfrmBase::FromHandle(window))) {
            text = prompt->lblWarningText->Caption();
            SendMessageW(prompt->cbxReminderChangeFrequency, CB_SETCURSEL, 0, 0);
            PressKey(prompt->cbxReminderChangeFrequency, VK_ESCAPE);
        }
    }});
    // The construction runs the prompt's timer once.
    TfrmMain main(nullptr, actions, TestProgramFiles());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(text, "You have not updated your reminders in 9 day(s)");
    EXPECT_EQ(ownerTitle, L"Keldrami");
    EXPECT_EQ(Options().ReminderChangePeriod, TReminderChangePeriod::Never);
    // The check timer stays on after the choice.
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::ReminderChange));
    // Never: no prompt however old the texts are.
    main.tmrReminderChangeTimer();
    EXPECT_EQ(FindWindowW(L"KeldramiSkinnedWindow", L"Please change reminders"), nullptr);
}

TEST_F(MainWindow, ItsChangePromptNeverOpensOverTheReminderAndComesAtTheNextCheckAfterIt)
{
    SetLimit(28800, TExpirationAction::ReminderOnly);
    // The window is built first, so the construction's check finds nothing due. The due dates are
    // set afterwards.
    TfrmMain main(nullptr, actions, TestProgramFiles());
    // Due only after the construction's check.
    Options().ReminderChangePeriod = TReminderChangePeriod::Weekly;
    Options().ReminderChangedDateTime = ProgramNow() - 9;
    Options().ReminderShowedDateTime = ProgramNow() - 8;
    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner(desktop);
    const auto closePrompt = [] {
        const HWND prompt = FindWindowW(L"KeldramiSkinnedWindow", L"Please change reminders");
        if (prompt)
            PressKey(prompt, VK_ESCAPE);
        return prompt != nullptr;
    };
    bool promptOverReminder = false, promptAfter = false;
    {
        // Three steps inside the reminder's modal loop: a change-check tick arrives while the
        // reminder is open, no prompt may be up, and then the reminder is escaped.
        TModalScript script({
            [&] { SendMessageW(main.Handle(), WM_TIMER, TWindowTimers::IdOf(TMainTimer::ReminderChange), 0); },
            [&] { promptOverReminder = closePrompt(); },
            [&] { PressKey(VisibleReminder(), VK_ESCAPE); },
        });
        IScanCycleView& view = main;
        EXPECT_EQ(view.ShowReminder(scanner, false, true), TReminderEnd::Closed);
        EXPECT_FALSE(script.TimedOut());
    }
    EXPECT_FALSE(promptOverReminder);
    TModalScript script({[&] { promptAfter = closePrompt(); }});
    // The next tick, with the reminder gone, opens the prompt, which the script escapes.
    SendMessageW(main.Handle(), WM_TIMER, TWindowTimers::IdOf(TMainTimer::ReminderChange), 0);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(promptAfter) << "still due at the next check";
}

}  // namespace
