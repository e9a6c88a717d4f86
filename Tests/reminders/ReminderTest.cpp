/*
 * Tests the reminder window's logic apart from any real window: the layout for each part of the
 * day, the explanation text chosen from focus mode and the expiration action, the countdown text
 * and its ticks, and what Finish does to the scanner, the desktop and the system actions. Each
 * TReminder is built for a day period and set up with Prepare(focus, five-minutes-allowed, action)
 * before anything else is checked. The ReminderFinish fixture puts two windows of one listed
 * program and one unlisted window on a fake desktop and runs one scan. It then clears the recorded
 * closes, so each test sees only the closes that Finish makes.
 */
#include "reminders/Reminder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "support/FakeDesktop.h"
#include "support/FakeSystemActions.h"

namespace {

// Short names for the three expiration actions, so the case tables stay readable.
constexpr TExpirationAction ReminderOnly = TExpirationAction::ReminderOnly;
constexpr TExpirationAction CloseBrowserApp = TExpirationAction::CloseBrowserApp;
constexpr TExpirationAction ShutdownComputer = TExpirationAction::ShutdownComputer;

// Where the first part of the day that is still to come stands.
int FirstShownPartTop(TDayPeriod period)
{
    // Takes the morning's top when it is shown, else the afternoon's top plus its offset, else the
    // evening's top plus its offset; the layout test expects every period to give MorningTop, so
    // the offset is what moves the first remaining part up into the morning's place.
    const TReminderLayout layout = ReminderLayout(period);
    if (layout.MorningShown)
        return ReminderDesign::MorningTop;
    if (layout.AfternoonShown)
        return ReminderDesign::AfternoonTop + layout.AfternoonOffset;
    return ReminderDesign::EveningTop + layout.EveningOffset;
}

// In the morning nothing is left out, so the evening needs no offset; in the afternoon the evening
// moves up by the same amount as the afternoon, so the gap between them stays as designed.
TEST(ReminderLayout, LaterPeriodsLeaveOutThePastPartsAndMoveTheRestUp)
{
    const TReminderLayout morning = ReminderLayout(TDayPeriod::Morning);
    EXPECT_TRUE(morning.MorningShown && morning.AfternoonShown);
    EXPECT_EQ(morning.EveningOffset, 0);

    const TReminderLayout afternoon = ReminderLayout(TDayPeriod::Afternoon);
    EXPECT_FALSE(afternoon.MorningShown);
    EXPECT_TRUE(afternoon.AfternoonShown);
    // The evening keeps its place below the afternoon.
    EXPECT_EQ(afternoon.EveningOffset, afternoon.AfternoonOffset);

    const TReminderLayout evening = ReminderLayout(TDayPeriod::Evening);
    EXPECT_FALSE(evening.MorningShown || evening.AfternoonShown);

    // The period is printed as its integer value so that a failure names the case.
    for (const TDayPeriod period : {TDayPeriod::Morning, TDayPeriod::Afternoon, TDayPeriod::Evening})
        EXPECT_EQ(FirstShownPartTop(period), ReminderDesign::MorningTop) << static_cast<int>(period);
}

// Fixed client heights for each period; the sum checked below ties BottomRowOffset to them, so
// changing either a design constant or a height without the other breaks the test.
TEST(ReminderLayout, TheWindowIs533Then413Then295HighWithTheBottomRowAtItsFoot)
{
    const struct {
        TDayPeriod period;
        int height;
    } cases[] = {{TDayPeriod::Morning, 533}, {TDayPeriod::Afternoon, 413}, {TDayPeriod::Evening, 295}};
    for (const auto& c : cases) {
        const TReminderLayout layout = ReminderLayout(c.period);
        // For Morning, for example, BottomRowTop plus its offset plus BottomRowHeight plus
        // BottomMargin must come to exactly 533.
        EXPECT_EQ(layout.ClientHeight, c.height);
        // The designed places agree with the fixed heights: the buttons keep their margin.
        EXPECT_EQ(ReminderDesign::BottomRowTop + layout.BottomRowOffset + ReminderDesign::BottomRowHeight +
                      ReminderDesign::BottomMargin,
                  c.height)
            << c.height;
    }
}

// Checks the design constants themselves: the text box ends above the first part, each part's
// label, gap and frame end before the next part begins, the last frame ends above the buttons, and
// the text fits the client width at 480 or more wide.
TEST(ReminderLayout, ThePartsDoNotOverlapEachOtherOrTheButtons)
{
    using namespace ReminderDesign;
    // A part's frame starts below its label, by the label's height plus the gap.
    const int frameTop = PartLabelHeight + PartFrameGap;
    EXPECT_LE(TextTop + TextHeight, MorningTop);
    EXPECT_LE(MorningTop + frameTop + MorningFrameHeight, AfternoonTop);
    EXPECT_LE(AfternoonTop + frameTop + AfternoonFrameHeight, EveningTop);
    EXPECT_LE(EveningTop + frameTop + EveningFrameHeight, BottomRowTop);
    EXPECT_GE(TextWidth, 480);
    EXPECT_LE(TextLeft + TextWidth, ClientWidth);
}

// With focus on, the action is ignored: all three actions give the same text.
TEST(ReminderExplanation, FocusModeWinsOverEveryAction)
{
    const std::string focus = ReminderExplanation(true, ReminderOnly);
    EXPECT_EQ(ReminderExplanation(true, CloseBrowserApp), focus);
    EXPECT_EQ(ReminderExplanation(true, ShutdownComputer), focus);
    // rfind with a start position of 0 tests whether the text begins with the given sentence,
    // which here includes the two spaces.
    EXPECT_EQ(focus.rfind("You have chosen to focus without interruptions for a while.  Here's a reminder", 0), 0u)
        << "two spaces after the first sentence";
    EXPECT_NE(focus.find("will be closing shortly."), std::string::npos);
}

// Every text without focus opens with the same sentence; only the reminder-only text keeps a
// double space, inside "of  your", and the close and shutdown texts have none anywhere.
TEST(ReminderExplanation, EachActionTellsWhatFollows)
{
    const std::string reminderOnly = ReminderExplanation(false, ReminderOnly);
    const std::string close = ReminderExplanation(false, CloseBrowserApp);
    const std::string shutdown = ReminderExplanation(false, ShutdownComputer);
    for (const std::string* text : {&reminderOnly, &close, &shutdown})
        EXPECT_EQ(text->rfind("Sorry but you have now spent your allocated time", 0), 0u) << *text;
    EXPECT_NE(reminderOnly.find("Here's a reminder of  your tasks"), std::string::npos) << "two spaces kept";
    EXPECT_NE(reminderOnly.find("block the 'sites and applications' until 0400 tomorrow or continue."), std::string::npos);
    EXPECT_NE(close.find("'to watch' list will be closing in 60 seconds."), std::string::npos);
    EXPECT_NE(shutdown.find("The computer will be shutting down in 60 seconds."), std::string::npos);
    // find returning npos means no double space occurs anywhere in the text.
    EXPECT_EQ(close.find("  "), std::string::npos);
    EXPECT_EQ(shutdown.find("  "), std::string::npos);
}

// Seconds are split into minutes and seconds, each padded to two digits: 125 gives 2 minutes and 5
// seconds, so "02:05".
TEST(CountdownText, MinutesAndSecondsInTwoDigitsEach)
{
    EXPECT_EQ(CountdownText(60), "01:00");
    EXPECT_EQ(CountdownText(59), "00:59");
    EXPECT_EQ(CountdownText(1), "00:01");
    EXPECT_EQ(CountdownText(0), "00:00");
    EXPECT_EQ(CountdownText(125), "02:05");
}

// Reminder-only without focus shows the action list and no time left, and starts no countdown;
// ChosenAction indexes ReminderActionChoices, and index 0 is "Continue", so no final action is set
// until another is chosen.
TEST(Reminder, ReminderOnlyOffersTheChoiceStartingAtContinueAndDoesNotCountDown)
{
    TReminder reminder(TDayPeriod::Morning);
    reminder.Prepare(false, true, ReminderOnly);
    EXPECT_TRUE(reminder.ActionChoiceShown());
    EXPECT_FALSE(reminder.TimeLeftShown());
    EXPECT_FALSE(reminder.CountdownRunning());
    EXPECT_EQ(ReminderActionChoices().at(static_cast<size_t>(reminder.ChosenAction())), "Continue");
    EXPECT_EQ(reminder.FinalAction(), TReminderAction::None);
}

// With focus, every action ends in closing the listed items; without focus, close gives
// CloseListed and shutdown gives Shutdown. In each of these cases the choice is hidden and a
// one-minute countdown runs.
TEST(Reminder, EveryOtherReminderCountsDownFromOneMinuteWithoutAChoice)
{
    const struct {
        bool focus;
        TExpirationAction action;
        TReminderAction final;
    } cases[] = {
        {false, CloseBrowserApp, TReminderAction::CloseListed},
        {false, ShutdownComputer, TReminderAction::Shutdown},
        {true, ReminderOnly, TReminderAction::CloseListed},
        {true, CloseBrowserApp, TReminderAction::CloseListed},
        {true, ShutdownComputer, TReminderAction::CloseListed},
    };
    for (const auto& c : cases) {
        TReminder reminder(TDayPeriod::Afternoon);
        reminder.Prepare(c.focus, true, c.action);
        // The label names the case in failure messages.
        const std::string label = (c.focus ? "focus, action " : "limit, action ") + std::to_string(static_cast<int>(c.action));
        EXPECT_FALSE(reminder.ActionChoiceShown()) << label;
        EXPECT_TRUE(reminder.TimeLeftShown()) << label;
        EXPECT_TRUE(reminder.CountdownRunning()) << label;
        // TimeValue already holds 01:00 straight after Prepare, before any tick.
        EXPECT_EQ(reminder.TimeValue(), "01:00") << label << ": shown before the window appears";
        EXPECT_EQ(reminder.FinalAction(), c.final) << label;
    }
}

// The second argument of Prepare alone decides whether the five-minutes button is shown.
TEST(Reminder, FiveMinutesButtonOnlyWhenAllowed)
{
    TReminder allowed(TDayPeriod::Morning), refused(TDayPeriod::Morning);
    allowed.Prepare(false, true, CloseBrowserApp);
    refused.Prepare(false, false, CloseBrowserApp);
    EXPECT_TRUE(allowed.FiveMinutesShown());
    EXPECT_FALSE(refused.FiveMinutesShown());
}

// CountdownTick returns true while the count goes on; the first value is read before any tick, so
// 01:00 plus the 59 ticks that return true give 60 values, and the 60th tick returns false.
TEST(Reminder, CountdownShowsEachSecondFrom0100To0001ThenCloses)
{
    TReminder reminder(TDayPeriod::Evening);
    reminder.Prepare(false, true, CloseBrowserApp);
    std::vector<std::string> shown{reminder.TimeValue()};
    int ticks = 0;
    while (reminder.CountdownTick()) {
        shown.push_back(reminder.TimeValue());
        // Stops the loop if CountdownTick never returns false.
        ASSERT_LT(++ticks, 100) << "the countdown never ends";
    }
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown.front(), "01:00");
    EXPECT_EQ(shown[1], "00:59");
    EXPECT_EQ(shown.back(), "00:01");
    // shown[i] is the value after i ticks, 60 - i seconds: i = 1 gives "00:59" and i = 59 gives
    // "00:01".
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], CountdownText(static_cast<int>(60 - i)));
    // The window opens showing 01:00 and closes on the 60th timer tick: a minute later.
    EXPECT_EQ(ticks, 59);
    // A tick after the end still returns false.
    EXPECT_FALSE(reminder.CountdownTick()) << "stays closed";
}

// Fixture with a fake desktop, a scanner over it, the monitored list and fake system actions that
// record shutdowns.
class ReminderFinish : public ::testing::Test {
protected:
    // FrontGame and HiddenGame belong to process 100 running the game, and Notes belongs to
    // process 101 running another program.
    static constexpr TWindowHandle FrontGame = 11, HiddenGame = 12, Notes = 13;
    const std::string GamePath = "C:\\Games\\game.exe";

    void SetUp() override
    {
        // Maps the drive letter to its device, so the device paths the desktop reports can be
        // matched against the listed C: path.
        desktop.Devices["C:"] = "\\Device\\HarddiskVolume2";
        desktop.AddWindow(FrontGame, 100, "\\Device\\HarddiskVolume2\\Games\\game.exe");
        desktop.AddWindow(Notes, 101, "\\Device\\HarddiskVolume2\\Tools\\notes.exe");
        desktop.AddWindow(HiddenGame, 100, "\\Device\\HarddiskVolume2\\Games\\game.exe");
        desktop.Foreground = FrontGame;
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = "Game";
        item->Name = GamePath;
        item->ItemType = ItemTypeApplication;
        list.Add("Game", std::move(item));
        // As the scan tick leaves it when it shows the reminder.
        scanner.Execute(false, nullptr);
        // Drops the closes made by the scan, so the checks below see only what Finish sends.
        desktop.Closed.clear();
    }

    TFakeDesktop desktop;
    TZadoviZeroZirizudovar scanner{desktop};
    TMonitoredList list;
    TFakeSystemActions actions;
};

// Finish returns false when five more minutes was not chosen; both game windows get a close
// request, the front one first, Notes gets none, and nothing is shut down.
TEST_F(ReminderFinish, ClosingSendsEveryListedWindowACloseRequestAndKeepsTheFrontWindowsFindings)
{
    TReminder reminder(TDayPeriod::Morning);
    reminder.Prepare(false, true, CloseBrowserApp);
    EXPECT_FALSE(reminder.Finish(scanner, list, actions));
    EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{FrontGame, HiddenGame}));
    EXPECT_TRUE(actions.Shutdowns.empty());
    // The tick goes on to close and log the window that matched in front.
    EXPECT_EQ(scanner.Window, FrontGame);
    EXPECT_EQ(scanner.AppName, GamePath);
    EXPECT_TRUE(scanner.WindowTaken);
    EXPECT_FALSE(scanner.CloseMatching);
}

// Under reminder-only the default choice, Continue at index 0, closes nothing; choosing index 1
// closes both game windows.
TEST_F(ReminderFinish, ReminderOnlyClosesOnlyWhenCloseApplicationWasChosen)
{
    TReminder kept(TDayPeriod::Morning);
    kept.Prepare(false, true, ReminderOnly);
    EXPECT_FALSE(kept.Finish(scanner, list, actions));
    EXPECT_TRUE(desktop.Closed.empty()) << "Continue closes nothing";

    TReminder chosen(TDayPeriod::Morning);
    chosen.Prepare(false, true, ReminderOnly);
    chosen.ChooseAction(1);
    EXPECT_FALSE(chosen.Finish(scanner, list, actions));
    EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{FrontGame, HiddenGame}));
    EXPECT_TRUE(actions.Shutdowns.empty());
}

// A shutdown is requested once, as a power-off and not a restart, with a 60-second timeout, and no
// window is closed.
TEST_F(ReminderFinish, ShutdownPowersOffAfterAMinuteAndClosesNothing)
{
    TReminder reminder(TDayPeriod::Morning);
    reminder.Prepare(false, true, ShutdownComputer);
    EXPECT_FALSE(reminder.Finish(scanner, list, actions));
    ASSERT_EQ(actions.Shutdowns.size(), 1u);
    EXPECT_FALSE(actions.Shutdowns[0].Restart);
    EXPECT_EQ(actions.Shutdowns[0].TimeoutSeconds, 60);
    EXPECT_TRUE(desktop.Closed.empty());

    TReminder chosen(TDayPeriod::Morning);
    chosen.Prepare(false, true, ReminderOnly);
    // Index 2 under reminder-only also shuts down, which adds a second record to the same fake
    // actions.
    chosen.ChooseAction(2);
    chosen.Finish(scanner, list, actions);
    EXPECT_EQ(actions.Shutdowns.size(), 2u) << "\"Shutdown Computer\" chosen under \"Reminder Only\"";
}

// Closed is cleared on each pass because the desktop is shared; with focus on, both game windows
// close even when the setting is reminder-only or shutdown.
TEST_F(ReminderFinish, FocusModeClosesWhateverTheActionSetting)
{
    for (const TExpirationAction action : {ReminderOnly, ShutdownComputer}) {
        desktop.Closed.clear();
        TReminder reminder(TDayPeriod::Morning);
        reminder.Prepare(true, true, action);
        EXPECT_FALSE(reminder.Finish(scanner, list, actions));
        EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{FrontGame, HiddenGame})) << static_cast<int>(action);
    }
    EXPECT_TRUE(actions.Shutdowns.empty());
}

// All six pairs of action and focus: after ChooseFiveMinutes, Finish returns true, and nothing is
// closed or shut down.
TEST_F(ReminderFinish, FiveMoreMinutesTakesNoActionAndSaysSo)
{
    for (const TExpirationAction action : {ReminderOnly, CloseBrowserApp, ShutdownComputer}) {
        for (const bool focus : {false, true}) {
            TReminder reminder(TDayPeriod::Morning);
            reminder.Prepare(focus, true, action);
            reminder.ChooseFiveMinutes();
            EXPECT_TRUE(reminder.Finish(scanner, list, actions));
        }
    }
    EXPECT_TRUE(desktop.Closed.empty());
    EXPECT_TRUE(actions.Shutdowns.empty());
}

// Indexes outside 0 to 2 throw EAssertionFailed and leave the chosen action at 0.
TEST(Reminder, AnUnlistedActionIsAProgrammingError)
{
    TReminder reminder(TDayPeriod::Morning);
    reminder.Prepare(false, true, ReminderOnly);
    EXPECT_THROW(reminder.ChooseAction(3), EAssertionFailed);
    EXPECT_THROW(reminder.ChooseAction(-1), EAssertionFailed);
    EXPECT_EQ(reminder.ChosenAction(), 0);
}

}  // namespace
