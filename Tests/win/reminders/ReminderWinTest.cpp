// The reminder window shown modally with real messages: its layout by the time of day, what each
// action setting offers, and the action that follows it, carried out on fixture programs in other
// processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ProgramClock.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "reminders/ReminderFRM.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeSystemActions.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"
#include "support/WinProcess.h"

using namespace skintest;

namespace {

// A weekday date. Each test adds a time of day, and that time decides which reminder texts the
// window shows.
const TDateTime Monday = EncodeDate(2026, 5, 4);

POINT Centre(const TGraphicControl& control)
{
    // The middle of a control, in the same coordinates as its Left and Top.
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// A child window's bounds in its parent's client coordinates.
RECT ChildBounds(HWND child)
{
    RECT bounds{};
    GetWindowRect(child, &bounds);
    // Two points, the top-left and bottom-right corners, converted from screen coordinates to the
    // parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

std::string WindowTextOf(HWND window)
{
    // Texts longer than 511 characters are cut; the memo texts here are far shorter.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return Narrow(text);
}

bool Contains(const std::vector<std::wstring>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), Widen(name)) != names.end();
}

// A fixture program with one visible window, listed by the path the scanner sees for it.
class TListedFixture {
public:
    // The title is built from the process id and a counter. This makes it unique across processes
    // and within this one, so FindWindowW finds this fixture's own window and not one left behind
    // by another test.
    explicit TListedFixture(TWin32Desktop& desktop)
        : FTitle(L"Keldrami reminder " + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++Counter())),
          FProcess(TestExecutableFolder() + L"fixture_window.exe", L"\"" + FTitle + L"\"")
    {
        // Waits up to 10000 ms for the fixture's window. If it never appears, nothing is added to
        // the monitored list and Window() stays null, which each test asserts against.
        WaitUntil([&] { return (FWindow = FindWindowW(L"KeldramiFixtureWindow", FTitle.c_str())) != nullptr; }, 10000);
        if (!FWindow)
            return;
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = Narrow(FTitle);
        // Name is the image path read through the desktop for this very window, the path the
        // scanner sees for it.
        item->Name = ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(FWindow));
        item->ItemType = ItemTypeApplication;
        // The caption is copied before the item is moved into the list, because item is empty
        // after the move.
        const std::string caption = item->Caption;
        Options().MonitoredList().Add(caption, std::move(item));
    }
    HWND Window() const { return FWindow; }
    const TTestProcess& Process() const { return FProcess; }

private:
    static int& Counter()
    {
        // Counts fixtures over the whole test run and is never reset.
        static int counter = 0;
        return counter;
    }
    std::wstring FTitle;
    TTestProcess FProcess;
    // Stays null until the fixture's window is found.
    HWND FWindow = nullptr;
};

class ReminderWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and the windows take their times from the program clock; a test may replace it.
        StartProgramClock();
        ResetAppearance(0);
        FreeOptions();
        TOptions& options = Options();
        // Distinct texts for the three times of day, with two lines for the afternoon, so a memo's
        // text shows which reminder it holds.
        options.SetReminderText(TReminderType::Morning, "Write the report");
        options.SetReminderText(TReminderType::Afternoon, "Call the bank\r\nWalk the dog");
        options.SetReminderText(TReminderType::Evening, "Read a chapter");
    }
    void TearDown() override
    {
        // Starts the clock again if it is not running at this point, so StopProgramClock below
        // always has a running clock to stop.
        if (!ProgramClockRunning())
            StartProgramClock();
        Options().MonitoredList().Clear();
        FreeOptions();
        StopProgramClock();
    }

    // The action as the administrator sets it: at once.
    static void SetAction(TExpirationAction action)
    {
        // Unlocked only around the setter and locked again afterwards, so the window opens with
        // the administrator locked.
        Options().AdminUnlocked = true;
        Options().SetExpirationAction(action);
        Options().AdminUnlocked = false;
    }

    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner{desktop};
    TFakeSystemActions actions;
};

TEST_F(ReminderWin, At13TheMorningIsLeftOutAndTheRestMovesUpInA413PixelWindow)
{
    TFakeProgramClock clock(Monday + EncodeTime(13, 0, 0));
    SetAction(TExpirationAction::ReminderOnly);
    TfrmReminder reminder(nullptr, actions);
    int height = 0;
    bool morningShown = true, afternoonShown = false, eveningShown = false;
    RECT afternoonMemo{}, eveningMemo{};
    std::string afternoonText;
    COLORREF memoPixel = 0;
    std::vector<std::wstring> names;
    bool onTop = false;
    // Reads the window's state during its modal loop, then ends the loop with Escape. The checks
    // run after ShowReminder returns.
    TModalScript script({[&] {
        onTop = (GetWindowLongPtrW(reminder.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        height = reminder.ClientHeight();
        // The morning counts as shown if any one of its memo, label or panel is visible.
        morningShown = IsWindowVisible(reminder.memReminderMorning) || reminder.lblReminderMorning->Visible() ||
                       reminder.pnlReminderMorning->Visible();
        afternoonShown = IsWindowVisible(reminder.memReminderAfternoon) && reminder.lblReminderAfternoon->Visible();
        eveningShown = IsWindowVisible(reminder.memReminderEvening) && reminder.lblReminderEvening->Visible();
        afternoonMemo = ChildBounds(reminder.memReminderAfternoon);
        eveningMemo = ChildBounds(reminder.memReminderEvening);
        afternoonText = WindowTextOf(reminder.memReminderAfternoon);
        // A pixel 4 pixels inside the memo's bottom-right corner, which samples the memo's own
        // fill.
        memoPixel = ClientPixel(reminder.Handle(), afternoonMemo.right - 4, afternoonMemo.bottom - 4);
        names = AccessibleNames(reminder.Handle());
        PressKey(reminder.Handle(), VK_ESCAPE);
    }});
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());

    EXPECT_EQ(height, 413);
    EXPECT_TRUE(onTop);
    EXPECT_FALSE(morningShown);
    EXPECT_TRUE(afternoonShown);
    EXPECT_TRUE(eveningShown);
    // The afternoon takes the morning's place, and the evening stays below it.
    EXPECT_EQ(reminder.lblReminderAfternoon->Top(), ReminderDesign::MorningTop);
    EXPECT_LT(afternoonMemo.bottom, eveningMemo.top);
    EXPECT_LT(eveningMemo.bottom, reminder.btnOk->Top());
    // The window is sized so that OK ends BottomMargin above the bottom of the 413-pixel client
    // area.
    EXPECT_EQ(reminder.btnOk->Top() + reminder.btnOk->Height() + ReminderDesign::BottomMargin, 413);
    EXPECT_EQ(afternoonText, "Call the bank\r\nWalk the dog");
    EXPECT_EQ(memoPixel, RGB(250, 251, 252)) << "the memo is drawn as a light field";
    // The explanation depends on focus mode and on the action, and is looked for among the
    // accessible names.
    EXPECT_TRUE(Contains(names, ReminderExplanation(false, TExpirationAction::ReminderOnly)));
    EXPECT_FALSE(Contains(names, "This Morning:"));
    EXPECT_TRUE(Contains(names, "This Afternoon:"));
}

TEST_F(ReminderWin, ALongTextScrollsInItsMemoAndAShortOneShowsNoScrollBar)
{
    TFakeProgramClock clock(Monday + EncodeTime(13, 0, 0));
    SetAction(TExpirationAction::ReminderOnly);
    std::string longText;
    // Twelve lines, more than the afternoon memo shows at once, so the memo needs a scroll bar.
    for (int line = 1; line <= 12; ++line)
        longText += "Thing to do number " + std::to_string(line) + "\r\n";
    Options().SetReminderText(TReminderType::Afternoon, longText);
    TfrmReminder reminder(nullptr, actions);
    bool longScrolls = false, shortScrolls = true;
    LRESULT firstLineAfterPageDown = 0;
    TModalScript script({
        [&] {
            // The style bit tells whether the memo got a vertical scroll bar.
            longScrolls = GetWindowLongPtrW(reminder.memReminderAfternoon, GWL_STYLE) & WS_VSCROLL;
            shortScrolls = GetWindowLongPtrW(reminder.memReminderEvening, GWL_STYLE) & WS_VSCROLL;
            // The first visible line must move past 0 after a page down. This shows the memo
            // really scrolls, rather than only having the style.
            SendMessageW(reminder.memReminderAfternoon, WM_VSCROLL, SB_PAGEDOWN, 0);
            firstLineAfterPageDown = SendMessageW(reminder.memReminderAfternoon, EM_GETFIRSTVISIBLELINE, 0, 0);
            PressKey(reminder.Handle(), VK_ESCAPE);
        },
    });
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(longScrolls);
    EXPECT_GT(firstLineAfterPageDown, 0) << "the rest of the text comes into view";
    EXPECT_FALSE(shortScrolls);
}

TEST_F(ReminderWin, At2AtNightOnlyTheEveningShowsInA295PixelWindow)
{
    // At 2:00 only the evening's reminder shows, so it takes the top place and the window shrinks
    // to one section.
    TFakeProgramClock clock(Monday + EncodeTime(2, 0, 0));
    SetAction(TExpirationAction::ReminderOnly);
    TfrmReminder reminder(nullptr, actions);
    int height = 0;
    bool earlierShown = true, eveningShown = false;
    std::string eveningText;
    TModalScript script({[&] {
        height = reminder.ClientHeight();
        earlierShown = IsWindowVisible(reminder.memReminderMorning) || IsWindowVisible(reminder.memReminderAfternoon) ||
                       reminder.lblReminderMorning->Visible() || reminder.lblReminderAfternoon->Visible();
        eveningShown = IsWindowVisible(reminder.memReminderEvening) && reminder.lblReminderEvening->Visible();
        eveningText = WindowTextOf(reminder.memReminderEvening);
        PressKey(reminder.Handle(), VK_RETURN);
    }});
    // The end value is not checked; this test is about the layout only.
    reminder.ShowReminder(scanner, false, true);
    EXPECT_FALSE(script.TimedOut());

    EXPECT_EQ(height, 295);
    EXPECT_FALSE(earlierShown);
    EXPECT_TRUE(eveningShown);
    EXPECT_EQ(reminder.lblReminderEvening->Top(), ReminderDesign::MorningTop);
    EXPECT_GT(reminder.btnOk->Top(), ChildBounds(reminder.memReminderEvening).bottom);
    EXPECT_EQ(reminder.btnOk->Top() + reminder.btnOk->Height() + ReminderDesign::BottomMargin, 295);
    EXPECT_EQ(eveningText, "Read a chapter");
}

TEST_F(ReminderWin, EscapeUnderCloseBrowserAppClosesTheWindowEarlyAndStillClosesListedPrograms)
{
    SetAction(TExpirationAction::CloseBrowserApp);
    // Started before the reminder opens, so the fixture program is already in the monitored list
    // when the window is shown.
    TListedFixture fixture(desktop);
    ASSERT_NE(fixture.Window(), nullptr);
    TfrmReminder reminder(nullptr, actions);
    std::string shownValue;
    bool choiceShown = true, timeLeftShown = false;
    TModalScript script({[&] {
        shownValue = reminder.lblTimeValue->Caption();
        choiceShown = reminder.cbxExpirationAction != nullptr || reminder.lblAction->Visible();
        // Under a countdown action the time left shows, and the action combo is not created.
        timeLeftShown = reminder.lblTimeLeft->Visible() && reminder.lblTimeValue->Visible();
        PressKey(reminder.Handle(), VK_ESCAPE);
    }});
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    // The countdown starts at a minute, and one tick may already have passed by the time the
    // script reads it.
    EXPECT_TRUE(shownValue == "01:00" || shownValue == "00:59") << shownValue;
    EXPECT_FALSE(choiceShown);
    EXPECT_TRUE(timeLeftShown);
    // Escape ends the window early, yet the fixture program must still exit within 10 seconds,
    // closed by the action.
    EXPECT_TRUE(fixture.Process().WaitForExit(10000)) << "the listed program got its close request";
    EXPECT_TRUE(actions.Shutdowns.empty());
}

TEST_F(ReminderWin, CloseApplicationChosenUnderReminderOnlyClosesListedPrograms)
{
    SetAction(TExpirationAction::ReminderOnly);
    TListedFixture fixture(desktop);
    ASSERT_NE(fixture.Window(), nullptr);
    TfrmReminder reminder(nullptr, actions);
    LRESULT openedWith = -1, chosen = -1;
    bool timeLeftShown = true;
    TModalScript script({
        [&] {
            // Index 0 is Continue. Index 1 is the choice that closes listed programs, as the
            // fixture's exit after OK confirms.
            openedWith = SendMessageW(reminder.cbxExpirationAction, CB_GETCURSEL, 0, 0);
            timeLeftShown = reminder.lblTimeLeft->Visible() || reminder.lblTimeValue->Visible();
            SetFocus(reminder.cbxExpirationAction);
            // Down moves the selection from Continue to the next row.
            PressKey(reminder.cbxExpirationAction, VK_DOWN);
        },
        [&] {
            chosen = SendMessageW(reminder.cbxExpirationAction, CB_GETCURSEL, 0, 0);
            const POINT ok = Centre(*reminder.btnOk);
            Click(reminder.Handle(), ok.x, ok.y);
        },
    });
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(openedWith, 0) << "\"Continue\" first";
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(timeLeftShown) << "no countdown under \"Reminder Only\"";
    EXPECT_TRUE(fixture.Process().WaitForExit(10000));
}

TEST_F(ReminderWin, ContinueUnderReminderOnlyLeavesListedProgramsRunning)
{
    SetAction(TExpirationAction::ReminderOnly);
    TListedFixture fixture(desktop);
    ASSERT_NE(fixture.Window(), nullptr);
    TfrmReminder reminder(nullptr, actions);
    TModalScript script({[&] {
        const POINT ok = Centre(*reminder.btnOk);
        Click(reminder.Handle(), ok.x, ok.y);
    }});
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    // A close request would have ended it before the next messages were handled.
    PumpMessages();
    // Waits half a second for an exit that must not come.
    EXPECT_FALSE(fixture.Process().WaitForExit(500));
    EXPECT_TRUE(IsWindow(fixture.Window()));
}

TEST_F(ReminderWin, FocusModeUnderReminderOnlyCountsDownAndClosesListedPrograms)
{
    SetAction(TExpirationAction::ReminderOnly);
    TListedFixture fixture(desktop);
    ASSERT_NE(fixture.Window(), nullptr);
    TfrmReminder reminder(nullptr, actions);
    std::string first, later;
    bool choiceShown = true, fiveMinutesShown = true;
    std::vector<std::wstring> names;
    TModalScript script({[&] {
        first = reminder.lblTimeValue->Caption();
        choiceShown = reminder.cbxExpirationAction != nullptr || reminder.lblAction->Visible();
        fiveMinutesShown = reminder.btnFiveMinutes->Visible();
        names = AccessibleNames(reminder.Handle());
        // The countdown's own timer moves the value on.
        PumpUntil([&] { return reminder.lblTimeValue->Caption() != first; });
        later = reminder.lblTimeValue->Caption();
        PressKey(reminder.Handle(), VK_RETURN);
    }});
    // The second argument true is the focus mode, and the third, false, leaves out the five-minute
    // button.
    EXPECT_EQ(reminder.ShowReminder(scanner, true, false), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    // The countdown reads 01:00 when the window opens and 00:59 after one tick of its own timer.
    EXPECT_EQ(first, "01:00");
    EXPECT_EQ(later, "00:59");
    EXPECT_FALSE(choiceShown);
    EXPECT_FALSE(fiveMinutesShown) << "not allowed by the caller";
    EXPECT_TRUE(Contains(names, ReminderExplanation(true, TExpirationAction::ReminderOnly)));
    EXPECT_TRUE(Contains(names, "Time Left:"));
    EXPECT_TRUE(fixture.Process().WaitForExit(10000));
}

TEST_F(ReminderWin, ShutdownComputerShutsDownAfterAMinuteOnceTheWindowCloses)
{
    SetAction(TExpirationAction::ShutdownComputer);
    TfrmReminder reminder(nullptr, actions);
    // 99 cannot be a real count here, so a script that never ran fails the check below.
    size_t whileOpen = 99;
    TModalScript script({[&] {
        whileOpen = actions.Shutdowns.size();
        PressKey(reminder.Handle(), VK_RETURN);
    }});
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    // No shutdown is requested while the window is still open; the action waits for it to close.
    EXPECT_EQ(whileOpen, 0u);
    ASSERT_EQ(actions.Shutdowns.size(), 1u);
    // Index 1: power off rather than restart.
    EXPECT_FALSE(actions.Shutdowns[0].Restart);
    // The fake actions record the 60-second timeout instead of carrying out a shutdown.
    EXPECT_EQ(actions.Shutdowns[0].TimeoutSeconds, 60);
}

TEST_F(ReminderWin, AProgramEndingWhileTheReminderCountsDownStartsNoAction)
{
    SetAction(TExpirationAction::ShutdownComputer);
    TfrmReminder reminder(nullptr, actions);
    // WM_QUIT ends the modal loop as a closing program would, and the countdown's action must then
    // not start.
    TModalScript script({[&] { PostQuitMessage(0); }});
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::ProgramEnding);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(actions.Shutdowns.empty());
    // The loop passes WM_QUIT on for the program's own loop; take it back for the next tests.
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ReminderWin, TheCountdownsEndStartsTheActionWhileAnotherWindowIsOpenOverTheReminder)
{
    SetAction(TExpirationAction::ShutdownComputer);
    TfrmReminder reminder(nullptr, actions);
    size_t shutdownsWhileOtherOpen = 99;
    TModalScript script({
        // A message box of the program opens over the reminder (a failed save, say).
        [&] { TfrmBase::ShowMessage(reminder.Handle(), "Something else", "Please Note"); },
        [&] {
            // The countdown's own timer, sped up: a minute of ticks and the one that ends it.
            for (int tick = 0; tick <= CountdownStartSeconds; ++tick)
                SendMessageW(reminder.Handle(), WM_TIMER, TfrmReminder::CountdownTimerId, 0);
            // Counted while the message box is still open: the final tick must have started the
            // action without waiting for the box to close.
            shutdownsWhileOtherOpen = actions.Shutdowns.size();
            // The message box is found by its skinned window class and title, and closed with
            // Enter so the reminder's loop can end.
            PressKey(FindWindowW(L"KeldramiSkinnedWindow", L"Please Note"), VK_RETURN);
        },
    });
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::Closed);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(shutdownsWhileOtherOpen, 1u) << "the action waited for the other window";
    // Closing the reminder afterwards must not start the action a second time.
    EXPECT_EQ(actions.Shutdowns.size(), 1u) << "once";
}

TEST_F(ReminderWin, GiveMeFiveMinutesTakesNoActionAndSaysSo)
{
    SetAction(TExpirationAction::CloseBrowserApp);
    TListedFixture fixture(desktop);
    ASSERT_NE(fixture.Window(), nullptr);
    TfrmReminder reminder(nullptr, actions);
    TModalScript script({[&] {
        const POINT button = Centre(*reminder.btnFiveMinutes);
        Click(reminder.Handle(), button.x, button.y);
    }});
    // The five-minute button gives its own end value, leaves the listed program running and
    // requests no shutdown.
    EXPECT_EQ(reminder.ShowReminder(scanner, false, true), TReminderEnd::FiveMinutes);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(actions.Shutdowns.empty());
    EXPECT_TRUE(fixture.Process().Running());
}

}  // namespace

TEST_F(ReminderWin, TabWalksTheBottomRowFromLeftToRightAndSpacePressesTheFocusedButton)
{
    struct Case {
        const char* name;
        TExpirationAction action;
        bool allowFiveMinutes;
        std::vector<std::string> cycle;
        const char* spaceOn;
        TReminderEnd end;
    };
    // At 13:00 the afternoon's and the evening's texts show; their memos scroll by keyboard too.
    TFakeProgramClock clock(Monday + EncodeTime(13, 0, 0));
    // Each case gives the expected Tab order, starting at the afternoon memo, and the control that
    // Space is pressed on to end the window.
    const Case cases[] = {
        {"Reminder Only", TExpirationAction::ReminderOnly, true,
         {"afternoon", "evening", "Give me 5 Minutes", "cbxExpirationAction", "OK"}, "OK", TReminderEnd::Closed},
        {"Reminder Only, five minutes", TExpirationAction::ReminderOnly, true,
         {"afternoon", "evening", "Give me 5 Minutes", "cbxExpirationAction", "OK"}, "Give me 5 Minutes",
         TReminderEnd::FiveMinutes},
        {"countdown without five minutes", TExpirationAction::CloseBrowserApp, false, {"afternoon", "evening", "OK"},
         "OK", TReminderEnd::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAction(c.action);
        TfrmReminder reminder(nullptr, actions);
        // Names the two memos so that the walk's record can list them by name.
        TTabWalk walk(reminder.Handle(),
                      {{reminder.memReminderAfternoon, "afternoon"}, {reminder.memReminderEvening, "evening"}});
        // The choice of action is made as the reminder is shown.
        TModalScript script(Steps({{[&] { walk.Name(reminder.cbxExpirationAction, "cbxExpirationAction"); }},
                                   walk.Round(false), walk.Round(true), PressOn(walk, c.spaceOn, VK_SPACE)}));
        // The third case leaves out the five-minute button, and under its countdown action there
        // is no action combo, so its cycle has three stops.
        EXPECT_EQ(reminder.ShowReminder(scanner, false, c.allowFiveMinutes), c.end);
        EXPECT_FALSE(script.TimedOut());
        // Compares the Tab order the walk recorded with the case's cycle.
        ExpectTabCycle(walk, c.cycle);
    }
}
