/*
 * Tests the focus-mode texts and the TFocusMode controller, which opens the focus dialog, starts a
 * period on the scan cycle and keeps the header fields in step. The controller is built from three
 * things: the cycle of an idle scan cycle on a test clock, a factory that makes a fresh scripted
 * dialog for each click, and a merge callback that records the item names of each working list.
 * Time moves with AdvanceSeconds. ShowFocusDisplay is called by hand where the window would pass
 * on the cycle's call.
 */
#include "main/FocusMode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/MonitoredObjects.h"
#include "support/IdleScanCycle.h"

namespace {

const TDateTime MondayMorning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);
const TFormatSettings Colon{":", '.'};
const TFormatSettings Dot{".", ','};

// TDateTime counts days, so minutes are divided by the 1440 minutes in a day: 90 minutes is
// 0.0625.
TDateTime Minutes(double minutes)
{
    return minutes / 1440;
}

TEST(FocusDisplay, ModesCycleWithTheirCaptions)
{
    struct TCase {
        TFocusDisplayMode Mode;
        const char* Title;
        const char* Link;
        TFocusDisplayMode Next;
    };
    // Each link caption names the mode NextFocusDisplayMode gives next, and TimeNow wraps back to
    // Started.
    for (const TCase c : {TCase{TFocusDisplayMode::Started, "Focus Started:", "Show Focus End Time", TFocusDisplayMode::EndsIn},
                          TCase{TFocusDisplayMode::EndsIn, "Focus Ends In:", "Show Time Now", TFocusDisplayMode::TimeNow},
                          TCase{TFocusDisplayMode::TimeNow, "Time Now:", "Show Focus Start Time", TFocusDisplayMode::Started}}) {
        const THeaderCaptions captions = FocusCaptions(c.Mode);
        EXPECT_EQ(captions.Title, c.Title);
        EXPECT_EQ(captions.Link, c.Link);
        EXPECT_EQ(NextFocusDisplayMode(c.Mode), c.Next);
    }
}

TEST(FocusDisplay, ValueOfEachModeInWholeMinutes)
{
    const TDateTime start = MondayMorning;
    const TDateTime duration = Minutes(90);
    struct TCase {
        TFocusDisplayMode Mode;
        double SecondsAfterStart;
        const char* Value;
    };
    // Started shows whole elapsed minutes, cut off, so 59.9 s is still 00:00. EndsIn shows the 90
    // minutes less those whole minutes (60 s gives 01:29) and stays at 00:00 past the end at 5400
    // s. TimeNow shows the clock, so 10:00 plus 125 s reads 10:02.
    for (const TCase c : {TCase{TFocusDisplayMode::Started, 0, "00:00"}, TCase{TFocusDisplayMode::EndsIn, 0, "01:30"},
                          TCase{TFocusDisplayMode::Started, 59.9, "00:00"}, TCase{TFocusDisplayMode::EndsIn, 59.9, "01:30"},
                          TCase{TFocusDisplayMode::Started, 60, "00:01"}, TCase{TFocusDisplayMode::EndsIn, 60, "01:29"},
                          TCase{TFocusDisplayMode::Started, 3599, "00:59"}, TCase{TFocusDisplayMode::EndsIn, 5400, "00:00"},
                          TCase{TFocusDisplayMode::EndsIn, 6000, "00:00"}, TCase{TFocusDisplayMode::TimeNow, 125, "10:02"}}) {
        SCOPED_TRACE(testing::Message() << int(c.Mode) << " at " << c.SecondsAfterStart);
        EXPECT_EQ(FocusTimeValue(c.Mode, start, duration, start + c.SecondsAfterStart / SecondsPerDay, Colon), c.Value);
    }
    // Only the separator changes with the format settings.
    EXPECT_EQ(FocusTimeValue(TFocusDisplayMode::EndsIn, start, duration, start, Dot), "01.30");
}

TEST(FocusDisplay, EveryExactMinuteCountsWhateverTheStart)
{
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        // Dividing by 97 gives starts at odd fractions of a day, so subtracting two non-round
        // TDateTime values must still give the exact minute. The buffer of 6 holds HH:MM and the
        // terminator.
        const TDateTime start = MondayMorning + minute / 97.0;
        char expected[6];
        std::snprintf(expected, sizeof expected, "%02d:%02d", minute / 60, minute % 60);
        EXPECT_EQ(FocusTimeValue(TFocusDisplayMode::Started, start, 0, start + Minutes(minute), Colon), expected)
            << minute;
    }
}

// What the user does in the next dialog: items added through "your list", then OK with a time or
// Cancel.
struct TFocusDialogScript {
    std::vector<std::string> AddedApplications;
    std::optional<TDateTime> Chosen;  // none: Cancel
    // Counts runs over all dialog objects the factory makes; each object itself checks that it
    // runs only once.
    int Runs = 0;
};

class TScriptedFocusDialog : public IFocusDialog {
public:
    explicit TScriptedFocusDialog(TFocusDialogScript& script) : FScript(script) {}

    // Items are added before the OK or Cancel choice, so a cancelled dialog still hands items to
    // the merge. On Cancel the duration is left untouched and false is returned.
    bool RunFocusDialog(TMonitoredList& work, TDateTime& duration) override
    {
        EXPECT_EQ(FRuns++, 0) << "a dialog is shown once";
        ++FScript.Runs;
        for (const std::string& path : FScript.AddedApplications) {
            auto item = std::make_unique<TMonitoredItem>();
            item->Name = path;
            item->Caption = path;
            item->ItemType = ItemTypeApplication;
            work.Add(path, std::move(item));
        }
        if (!FScript.Chosen)
            return false;
        duration = *FScript.Chosen;
        return true;
    }

private:
    // Held by reference, so the script must outlive every dialog made from it.
    TFocusDialogScript& FScript;
    int FRuns = 0;
};

class FocusMode : public ::testing::Test {
protected:
    TIdleScanCycle idle{MondayMorning};
    // Bound to the cycle inside idle, which is why it is declared after idle.
    TScanCycle& cycle = *idle.Cycle;
    TFocusDialogScript dialog;
    // The names of each working list given to the merge.
    std::vector<std::vector<std::string>> merged;
    // The lambdas capture this and reach dialog and merged, which are declared above so they exist
    // before focus is built.
    TFocusMode focus{cycle, [this] { return std::make_unique<TScriptedFocusDialog>(dialog); },
                     [this](const TMonitoredList& work) {
                         std::vector<std::string> names;
                         for (int i = 0; i < work.Count(); ++i)
                             names.push_back(work.Items(i).Name);
                         merged.push_back(names);
                     }};
};

TEST_F(FocusMode, OkStartsNowForTheChosenTimeAndShowsTheFocusDisplay)
{
    focus.ShowFocusDisplay(false);  // the scan tick outside focus mode
    // Moving the clock makes the click time differ from construction time, so the checks show the
    // period starts at the click.
    idle.AdvanceSeconds(10);
    dialog.Chosen = Minutes(90);
    const TDateTime clickedAt = ProgramNow();
    EXPECT_TRUE(focus.btnFocusClick());

    EXPECT_EQ(cycle.FocusStart(), clickedAt);
    EXPECT_EQ(cycle.FocusDuration(), Minutes(90));
    EXPECT_EQ(cycle.FocusEnd(), clickedAt + Minutes(90));
    EXPECT_TRUE(cycle.InFocusMode());
    const TFocusHeader& header = focus.Header();
    EXPECT_TRUE(header.FocusDisplay);
    EXPECT_FALSE(header.NormalDisplay);
    // In focus mode the focus panel replaces the normal one and the focus button is hidden.
    EXPECT_FALSE(header.FocusButton);
    EXPECT_EQ(header.Title, "Focus Started:");
    EXPECT_EQ(header.Link, "Show Focus End Time");
    EXPECT_EQ(header.Time, "00:00");
}

TEST_F(FocusMode, TheLinkCyclesTheModesAndTheTimeLeftFallsAsMinutesPass)
{
    focus.ShowFocusDisplay(false);
    dialog.Chosen = Minutes(90);
    focus.btnFocusClick();
    const TDateTime start = cycle.FocusStart();

    focus.actChangeFocusModeTimeFormatExecute();
    EXPECT_EQ(focus.DisplayMode(), TFocusDisplayMode::EndsIn);
    EXPECT_EQ(focus.Header().Title, "Focus Ends In:");
    EXPECT_EQ(focus.Header().Link, "Show Time Now");
    EXPECT_EQ(focus.Header().Time, "01:30");

    // 61 seconds is one whole minute, so the time left drops from 01:30 to 01:29.
    idle.AdvanceSeconds(61);
    focus.UpdateFocusTime();
    EXPECT_EQ(focus.Header().Time, "01:29");

    focus.actChangeFocusModeTimeFormatExecute();
    EXPECT_EQ(focus.Header().Title, "Time Now:");
    EXPECT_EQ(focus.Header().Link, "Show Focus Start Time");
    // Compared with FocusTimeValue under its default format settings, so the check does not depend
    // on the clock's reading.
    EXPECT_EQ(focus.Header().Time, FocusTimeValue(TFocusDisplayMode::TimeNow, start, Minutes(90), ProgramNow()));

    focus.actChangeFocusModeTimeFormatExecute();
    EXPECT_EQ(focus.Header().Title, "Focus Started:");
    EXPECT_EQ(focus.Header().Time, "00:01");
}

TEST_F(FocusMode, TheTimeStaysOnceFocusModeIsOver)
{
    focus.ShowFocusDisplay(false);
    dialog.Chosen = Minutes(2);
    focus.btnFocusClick();
    // At 119 s one whole minute has passed. Two more seconds pass the two-minute end, and the time
    // must not move on to 00:02.
    idle.AdvanceSeconds(119);
    focus.UpdateFocusTime();
    EXPECT_EQ(focus.Header().Time, "00:01");
    idle.AdvanceSeconds(2);
    ASSERT_FALSE(cycle.InFocusMode());
    focus.UpdateFocusTime();
    EXPECT_EQ(focus.Header().Time, "00:01");
}

TEST_F(FocusMode, TheNextTickAfterTheEndBringsTheNormalDisplayBack)
{
    dialog.Chosen = Minutes(1);
    focus.btnFocusClick();
    idle.AdvanceSeconds(61);
    // The first scan tick after the end records a false focus display in the view, which the next
    // line hands on.
    cycle.tmrScanTimer();
    ASSERT_FALSE(idle.View.FocusDisplays.empty());
    EXPECT_FALSE(idle.View.FocusDisplays.back());
    // The window hands the cycle's call on to focus mode.
    focus.ShowFocusDisplay(idle.View.FocusDisplays.back());
    EXPECT_FALSE(focus.Header().FocusDisplay);
    EXPECT_TRUE(focus.Header().NormalDisplay);
    EXPECT_TRUE(focus.Header().FocusButton);
    // Returning to the normal display resets the mode to Started.
    EXPECT_EQ(focus.DisplayMode(), TFocusDisplayMode::Started);
}

TEST_F(FocusMode, ANewPeriodOpensUnderTheTitleOfItsModeWhateverTheLastOneShowed)
{
    focus.ShowFocusDisplay(false);
    dialog.Chosen = Minutes(1);
    focus.btnFocusClick();
    focus.actChangeFocusModeTimeFormatExecute();
    focus.actChangeFocusModeTimeFormatExecute();
    ASSERT_EQ(focus.Header().Title, "Time Now:");
    idle.AdvanceSeconds(61);
    // Ends the first period, which finished in TimeNow; the next click must still open in Started.
    focus.ShowFocusDisplay(false);

    dialog.Chosen = Minutes(30);
    focus.btnFocusClick();
    EXPECT_EQ(focus.Header().Title, "Focus Started:");
    EXPECT_EQ(focus.Header().Link, "Show Focus End Time");
    EXPECT_EQ(focus.Header().Time, "00:00");
}

TEST_F(FocusMode, ItemsAddedInTheDialogAreMergedWhetherItEndsWithOkOrCancel)
{
    idle.AdvanceSeconds(5);
    dialog.AddedApplications = {"C:\\Games\\game.exe", "C:\\Games\\other.exe"};
    // With no Chosen time the dialog cancels, so the click returns false and the header stays
    // normal, yet both added items reach the merge.
    EXPECT_FALSE(focus.btnFocusClick());
    EXPECT_FALSE(cycle.InFocusMode());
    EXPECT_TRUE(focus.Header().NormalDisplay);
    EXPECT_TRUE(focus.Header().FocusButton);

    dialog.Chosen = Minutes(5);
    dialog.AddedApplications = {"C:\\Tools\\chat.exe"};
    EXPECT_TRUE(focus.btnFocusClick());
    EXPECT_EQ(merged, (std::vector<std::vector<std::string>>{{"C:\\Games\\game.exe", "C:\\Games\\other.exe"},
                                                             {"C:\\Tools\\chat.exe"}}));
    EXPECT_EQ(dialog.Runs, 2);
}

TEST_F(FocusMode, CancelLeavesTheCycleOutOfFocusMode)
{
    idle.AdvanceSeconds(5);
    const TDateTime endBefore = cycle.FocusEnd();
    EXPECT_FALSE(focus.btnFocusClick());
    EXPECT_EQ(cycle.FocusEnd(), endBefore);
    EXPECT_FALSE(cycle.InFocusMode());
    // The merge runs on Cancel even when nothing was added, recording one empty list.
    EXPECT_EQ(merged.size(), 1u);
}

}  // namespace
