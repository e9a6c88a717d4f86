/*
 * Tests the prompt that asks the user to update reminders. WholeDays, the interval for each period
 * and ReminderChangeDue decide when the prompt is due. TReminderChangeSchedule shows the prompt
 * from its timer handler through a fake window that records each showing and picks a row. The
 * fixture keeps a data folder and a fake clock alive before SetUp builds the options. Prompting
 * sets the period and the changed and shown times relative to the fake now.
 */
#include "reminders/ReminderChange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgramClock.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/ProgramDataFolder.h"

namespace {

// Monday 4 May 2026, 10:00, the fake clock's start.
const TDateTime Monday = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);
// One second as a fraction of a day, added to day counts for boundary cases.
constexpr double Second = 1 / SecondsPerDay;

class EPromptFailure : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EPromptFailure"; }
};

// The prompt window as the user leaves it: the row chosen when it closes, by OK, Enter or Escape.
class TFakePromptWindow : public IReminderChangeWindow {
public:
    // Row 0 is Never and row 2 is Weekly, as the frequency items list.
    int ChosenRow = -1;  // -1 keeps the row shown
    std::function<void()> WhileShown = [] {};
    bool Fail = false;
    std::vector<std::string> Texts;
    std::vector<int> RowsShown;

    // Records the warning text and the selected row before WhileShown runs. A failing prompt is
    // therefore still recorded but never confirms a row.
    bool ShowChangePrompt(TReminderChangePrompt& prompt) override
    {
        Texts.push_back(prompt.WarningText());
        RowsShown.push_back(prompt.SelectedFrequency());
        WhileShown();
        if (Fail)
            throw EPromptFailure("the prompt failed");
        // The row is confirmed through CommonOkClick, as OK or Enter would.
        prompt.CommonOkClick(ChosenRow < 0 ? prompt.SelectedFrequency() : ChosenRow);
        return true;
    }
};

class ReminderChange : public ::testing::Test {
protected:
    // Built here, after the folder and clock members exist, so that the options see both.
    void SetUp() override { options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::PersonalEdition); }
    void Prompting(TReminderChangePeriod period, double changedDaysAgo, double shownDaysAgo)
    {
        options->ReminderChangePeriod = period;
        options->ReminderChangedDateTime = ProgramNow() - changedDaysAgo;
        options->ReminderShowedDateTime = ProgramNow() - shownDaysAgo;
    }

    TProgramDataFolder folder;
    TFakeProgramClock clock{Monday};
    std::unique_ptr<TOptions> options;
    TFakePromptWindow window;
};

}  // namespace

TEST(ReminderChangeRules, WholeDaysRoundHalvesToEven)
{
    const struct {
        double Days;
        int Whole;
    } cases[] = {{0.49, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {6.5, 6}, {7.5, 8}, {8.6, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(WholeDays(c.Days), c.Whole) << c.Days;
}

TEST(ReminderChangeRules, IntervalOfEachPeriod)
{
    const TDateTime noon = EncodeTime(12, 0, 0);
    const struct {
        TReminderChangePeriod Period;
        TDateTime Now;
        int Days;
    } cases[] = {
        {TReminderChangePeriod::Never, Monday, 1},
        {TReminderChangePeriod::Daily, Monday, 1},
        {TReminderChangePeriod::Weekly, Monday, 7},
        {TReminderChangePeriod::Fortnightly, Monday, 14},
        {TReminderChangePeriod::Monthly, EncodeDate(2026, 1, 15) + noon, 31},
        // The day is kept within the next month.
        {TReminderChangePeriod::Monthly, EncodeDate(2026, 1, 31) + noon, 28},
        {TReminderChangePeriod::Monthly, EncodeDate(2028, 1, 31) + noon, 29},
        {TReminderChangePeriod::Monthly, EncodeDate(2026, 4, 30) + noon, 30},
        {TReminderChangePeriod::Monthly, EncodeDate(2026, 2, 15) + noon, 28},
        {TReminderChangePeriod::Monthly, EncodeDate(2026, 12, 31) + noon, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReminderChangeIntervalDays(c.Period, c.Now), c.Days) << int(c.Period) << " " << FormatDbDateTime(c.Now);
}

TEST(ReminderChangeRules, FrequencyRowsAndTexts)
{
    // The row order matters: a row index is a period, with 0 as Never.
    EXPECT_EQ(ReminderChangeFrequencyItems(),
              (std::vector<std::string>{"Never", "Daily", "Weekly", "Fortnightly", "Monthly"}));
    EXPECT_STREQ(ReminderChangeCaption, "Please change reminders");
    EXPECT_STREQ(ReminderChangeFrequencyLabel, "Remind me:");
}

TEST_F(ReminderChange, WhenThePromptIsDue)
{
    const struct {
        const char* What;
        TReminderChangePeriod Period;
        double ChangedDaysAgo;
        double ShownDaysAgo;
        // Both tests must pass: the changed time exceeds the interval strictly, and the shown time
        // rounded by WholeDays reaches it.
        bool Due;
    } cases[] = {
        {"weekly, changed 9 days ago, shown 8 days ago", TReminderChangePeriod::Weekly, 9, 8, true},
        {"weekly, shown 3 days ago", TReminderChangePeriod::Weekly, 100, 3, false},
        {"weekly, shown 6.5 days ago (rounds to 6)", TReminderChangePeriod::Weekly, 100, 6.5, false},
        {"weekly, shown 6.6 days ago (rounds to 7)", TReminderChangePeriod::Weekly, 100, 6.6, true},
        {"weekly, changed exactly 7 days ago", TReminderChangePeriod::Weekly, 7, 30, false},
        {"weekly, changed 7 days and a second ago", TReminderChangePeriod::Weekly, 7 + Second, 30, true},
        {"daily, changed 1.2 days ago, shown 0.6 days ago", TReminderChangePeriod::Daily, 1.2, 0.6, true},
        {"daily, shown 0.4 days ago", TReminderChangePeriod::Daily, 5, 0.4, false},
        {"fortnightly, changed 13 days ago", TReminderChangePeriod::Fortnightly, 13, 20, false},
        {"fortnightly, changed 15 days ago", TReminderChangePeriod::Fortnightly, 15, 20, true},
        {"monthly in May (31 days), changed 30 days ago", TReminderChangePeriod::Monthly, 30, 40, false},
        {"monthly in May (31 days), changed 32 days ago", TReminderChangePeriod::Monthly, 32, 40, true},
        {"never", TReminderChangePeriod::Never, 1000, 1000, false},
    };
    for (const auto& c : cases) {
        Prompting(c.Period, c.ChangedDaysAgo, c.ShownDaysAgo);
        EXPECT_EQ(ReminderChangeDue(*options, ProgramNow()), c.Due) << c.What;
    }
}

TEST_F(ReminderChange, PromptTellsTheDaysAndNotesItsShowing)
{
    Prompting(TReminderChangePeriod::Weekly, 9, 8);
    TReminderChangeSchedule schedule(*options, window);
    // The first argument pauses the schedule and the second means another window is open; both are
    // false here.
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(window.Texts, std::vector<std::string>{"You have not updated your reminders in 9 day(s)"});
    // Row 2 is the stored Weekly period.
    EXPECT_EQ(window.RowsShown, std::vector<int>{2});
    // Showing the prompt stamps the shown time, which blocks the prompt until the interval passes
    // again.
    EXPECT_EQ(options->ReminderShowedDateTime, ProgramNow());
    EXPECT_FALSE(schedule.PromptShowing());
    // Shown just now: not again until a week has passed.
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(window.Texts.size(), 1u);
    clock.Source.AdvanceSeconds(7 * SecondsPerDay);
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(window.Texts.size(), 2u);
    // The changed time was 9 days ago, and 7 more days makes 16.
    EXPECT_EQ(window.Texts[1], "You have not updated your reminders in 16 day(s)");
}

TEST_F(ReminderChange, ChoosingNeverAndEscapingStopsThePrompting)
{
    Prompting(TReminderChangePeriod::Daily, 3, 3);
    // Row 0 sets the period to Never, after which no later check is due.
    window.ChosenRow = 0;
    TReminderChangeSchedule schedule(*options, window);
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(options->ReminderChangePeriod, TReminderChangePeriod::Never);
    clock.Source.AdvanceSeconds(30 * SecondsPerDay);
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(window.Texts.size(), 1u);
}

TEST_F(ReminderChange, NoPromptWhilePausedOrAlreadyOpen)
{
    Prompting(TReminderChangePeriod::Weekly, 9, 8);
    TReminderChangeSchedule schedule(*options, window);
    schedule.tmrReminderChangeTimer(true, false);
    EXPECT_TRUE(window.Texts.empty());
    // The timer fires on under the modal prompt.
    window.WhileShown = [&] {
        EXPECT_TRUE(schedule.PromptShowing());
        options->ReminderShowedDateTime = ProgramNow() - 8;
        schedule.tmrReminderChangeTimer(false, false);
    };
    schedule.tmrReminderChangeTimer(false, false);
    EXPECT_EQ(window.Texts.size(), 1u);
}

TEST_F(ReminderChange, PromptThatFailsComesBackLater)
{
    Prompting(TReminderChangePeriod::Weekly, 9, 8);
    TReminderChangeSchedule schedule(*options, window);
    window.Fail = true;
    // The window's exception comes out of the timer handler, and PromptShowing is still cleared.
    EXPECT_THROW(schedule.tmrReminderChangeTimer(false, false), EPromptFailure);
    EXPECT_FALSE(schedule.PromptShowing());
    window.Fail = false;
    clock.Source.AdvanceSeconds(7 * SecondsPerDay);
    schedule.tmrReminderChangeTimer(false, false);
    // The failed showing was recorded too, so a second text means the prompt came back.
    EXPECT_EQ(window.Texts.size(), 2u);
}

TEST_F(ReminderChange, APromptDueWhileAnotherWindowIsOpenWaitsForTheNextCheck)
{
    Prompting(TReminderChangePeriod::Weekly, 9, 8);
    const TDateTime shown = options->ReminderShowedDateTime;
    TReminderChangeSchedule schedule(*options, window);
    // A dialog, a menu or the reminder is open over the main window.
    schedule.tmrReminderChangeTimer(false, true);
    EXPECT_TRUE(window.Texts.empty()) << "the reminder's countdown must not wait for the prompt";
    EXPECT_EQ(options->ReminderShowedDateTime, shown) << "left out, not shown";
    clock.Source.AdvanceSeconds(100);
    schedule.tmrReminderChangeTimer(false, false);
    // Only 100 seconds passed, so the 9 days since the change still round to 9.
    EXPECT_EQ(window.Texts, std::vector<std::string>{"You have not updated your reminders in 9 day(s)"});
}
