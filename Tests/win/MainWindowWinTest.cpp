// The main window with real window timers: how its timers keep and restart their counts, how it
// starts and ends, and the scan tick that shows the reminder owned by it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataFiles.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "main/MainFRM.h"
#include "main/MainTimers_win.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "storage/Options.h"
#include "support/FakeSystemActions.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"

using namespace skintest;

namespace {

// A window that only receives messages, for timers without a skinned window around them.
class TMessageWindow {
public:
    // The HWND_MESSAGE parent makes a message-only window of the built-in STATIC class: never
    // shown and not skinned, yet a valid target for the WM_TIMER messages that TimerTicks reads
    // from its queue.
    TMessageWindow()
        : FHandle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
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
    // Loops until the time is up, each pass emptying the window's queued WM_TIMER messages, so
    // ticks of other timers are removed too but not counted; messages of any other kind stay
    // queued.
    int ticks = 0;
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            // A WM_TIMER message carries its timer's id in wParam; IdOf gives the id of the timer
            // being counted.
            if (message.wParam == TWindowTimers::IdOf(timer))
                ++ticks;
        }
        // The step runs once per pass, roughly every 20 ms, so in 2000 ms it runs about a hundred
        // times.
        if (step)
            step();
        // Sleeps up to 20 ms but wakes early when a timer message is due, so the loop neither
        // spins nor overruns the end by much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_TIMER);
    }
    return ticks;
}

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
    // With a 200 ms interval and a re-enable about every 20 ms, a restart on each call would reset
    // the count before any tick could come, giving zero.
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(timers.Enabled(TMainTimer::ReminderOnly));
}

TEST(MainWindowTimers, ANewIntervalRestartsARunningTimerAndWaitsForAStoppedOne)
{
    TMessageWindow window;
    TWindowTimers timers(window.Handle());
    // Before any change, each timer's state and interval are those of its entry in
    // MainTimerDesigns; the streamed number names a failing timer.
    for (const TMainTimerDesign& design : MainTimerDesigns) {
        EXPECT_EQ(timers.Enabled(design.Timer), design.EnabledAtStart) << static_cast<int>(design.Timer);
        EXPECT_EQ(timers.Interval(design.Timer), design.IntervalMilliseconds) << static_cast<int>(design.Timer);
    }

    // An hour, then 50 ms: a tick within 5 s below shows the second interval replaced the
    // hour-long count rather than waiting behind it.
    timers.SetTimerInterval(TMainTimer::Scan, 3600000);
    timers.SetTimerInterval(TMainTimer::Scan, 50);
    int scanTicks = 0;
    // Each check counts ticks over a further 50 ms and adds them up, giving up after 5000 ms.
    EXPECT_TRUE(WaitUntil([&] { return (scanTicks += TimerTicks(window.Handle(), TMainTimer::Scan, 50)) > 0; }, 5000))
        << "the hour-long count was replaced";

    // The five-minute timer is stopped at start; a new interval does not start it.
    timers.SetTimerInterval(TMainTimer::ReminderOnly, 50);
    // Running, a 50 ms timer would tick about eight times in 400 ms; none shows it stayed stopped.
    EXPECT_EQ(TimerTicks(window.Handle(), TMainTimer::ReminderOnly, 400), 0);
    EXPECT_FALSE(timers.Enabled(TMainTimer::ReminderOnly));
    // Enabling it now starts it with the 50 ms interval that was set while it was stopped.
    timers.SetTimerEnabled(TMainTimer::ReminderOnly, true);
    int reminderTicks = 0;
    EXPECT_TRUE(WaitUntil(
        [&] { return (reminderTicks += TimerTicks(window.Handle(), TMainTimer::ReminderOnly, 50)) > 0; }, 5000));
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and the windows take their times from the program clock; a test may replace it.
        StartProgramClock();
        ResetAppearance(0);
        FreeOptions();
    }
    void TearDown() override
    {
        // A test may have stopped the clock; it runs again before the monitored list is cleared
        // and the options freed, and is stopped only after them.
        if (!ProgramClockRunning())
            StartProgramClock();
        Options().MonitoredList().Clear();
        FreeOptions();
        StopProgramClock();
        // A flag file left behind would end the message loop of a later test's main window, as the
        // first test shows it does.
        DeleteFileW(Widen(UninstallFlag()).c_str());
    }

    static std::string UninstallFlag() { return ProgramPaths().ProgramFolder + "uninstall.flag"; }
    // The limit and the action as the administrator sets them: at once.
    static void SetLimit(std::int32_t seconds, TExpirationAction action)
    {
        // Unlocked only around the two setters, so the rest of the test runs with the options
        // locked again.
        Options().AdminUnlocked = true;
        Options().SetTimeLimitSeconds(seconds);
        Options().SetExpirationAction(action);
        Options().AdminUnlocked = false;
    }

    TFakeSystemActions actions;
};

TEST_F(MainWindow, StartsHiddenWithTheScanPeriodAndAnUninstallFlagEndsTheMessageLoop)
{
    Options().ScanPeriodSeconds = 2;
    TfrmMain main(nullptr, actions);
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    EXPECT_EQ(main.Timers().Interval(TMainTimer::Scan), 2000u);
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Scan));
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::ReminderChange));
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Shutdown));

    std::ofstream(Utf8Path(UninstallFlag())) << "";
    // Should the flag go unnoticed, the loop still ends, with another code.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    // GetMessageW returns 0 on WM_QUIT and leaves the quit code in message.wParam, which tells the
    // main window's quit (0) from the watchdog's (99).
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Killed at once so the thread timer cannot post a quit into a later test.
    KillTimer(nullptr, watchdog);
    EXPECT_EQ(message.wParam, 0u) << "ended by the main window";
}

TEST_F(MainWindow, ClosingItOnlyHidesIt)
{
    TfrmMain main(nullptr, actions);
    // SW_SHOWNA shows the window without activating it, so there is a visible window for WM_CLOSE
    // to hide.
    ShowWindow(main.Handle(), SW_SHOWNA);
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main.Handle()));
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
}

TEST_F(MainWindow, OnlyASessionThatReallyEndsCallsItsSessionEnd)
{
    TfrmMain main(nullptr, actions);
    int ends = 0;
    main.OnSessionEnd = [&] { ++ends; };
    // TRUE lets the logoff go on; a WM_ENDSESSION with wParam FALSE then means it was called off,
    // and TRUE that it really ends.
    EXPECT_EQ(SendMessageW(main.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendMessageW(main.Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ends, 0) << "the end of the session was called off";
    SendMessageW(main.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, TheReminderItShowsIsItsOwnAndKeepsItDisabledWhileOpen)
{
    SetLimit(28800, TExpirationAction::ReminderOnly);
    TfrmMain main(nullptr, actions);
    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner(desktop);
    HWND owner = nullptr;
    BOOL enabledWhileOpen = TRUE;
    // The step runs while the reminder is modal: it records the owner and whether the main window
    // was disabled, then Enter closes the reminder.
    TModalScript script({[&] {
        const HWND reminder = VisibleReminder();
        owner = GetWindow(reminder, GW_OWNER);
        enabledWhileOpen = IsWindowEnabled(main.Handle());
        PressKey(reminder, VK_RETURN);
    }});
    IScanCycleView& view = main;
    EXPECT_EQ(view.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(owner, main.Handle());
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
}

TEST_F(MainWindow, AFailedSaveIsToldInTheSkinnedMessageBoxOwnedByIt)
{
    TfrmMain main(nullptr, actions);
    HWND owner = nullptr;
    std::vector<std::wstring> names;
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
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Please Note", Widen(SaveFailureText), L"OK"}));
}

TEST_F(MainWindow, AtTheLimitItsScanTickShowsTheReminderAndTheListedProgramIsClosed)
{
    // The process id in the title keeps concurrent test runs from finding each other's fixture
    // window.
    const std::wstring title = L"Keldrami main window " + std::to_wstring(GetCurrentProcessId());
    TTestProcess fixture(TestExecutableFolder() + L"fixture_window.exe", L"\"" + title + L"\"");
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindowW(L"KeldramiFixtureWindow", title.c_str())) != nullptr; }));
    TWin32Desktop desktop;
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = "Fixture";
    item->Name = ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(window));
    item->ItemType = ItemTypeApplication;
    Options().MonitoredList().Add("Fixture", std::move(item));
    SetLimit(0, TExpirationAction::CloseBrowserApp);
    Options().ScanPeriodSeconds = 1;
    // The fixture is brought to the foreground and confirmed there within 5 s, before the main
    // window and its scan timer exist.
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5000));

    TfrmMain main(nullptr, actions);
    // Escape as soon as the reminder shows; the countdown need not run out.
    static bool reminderSeen;
    reminderSeen = false;
    // A thread timer is dispatched by whatever loop is pumping, the reminder's modal loop
    // included, so it can find and escape the reminder.
    const UINT_PTR presser = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND reminder = VisibleReminder()) {
            reminderSeen = true;
            PressKey(reminder, VK_ESCAPE);
        }
    });
    // Pumps messages until the fixture process has exited, for at most 15 s; the main window's
    // timers only fire while messages are dispatched.
    const bool closed = PumpUntil([&] { return !fixture.Running(); }, 15000);
    KillTimer(nullptr, presser);
    EXPECT_TRUE(reminderSeen);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(actions.Shutdowns.empty());
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::Scan)) << "the tick ran to its end";
    EXPECT_TRUE(main.Timers().Enabled(TMainTimer::ReminderOnly)) << "the reminder re-arms in five minutes";
    EXPECT_FALSE(main.Cycle().LimitReminderArmed());
}

}  // namespace
