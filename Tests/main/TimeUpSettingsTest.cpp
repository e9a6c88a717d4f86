/*
 * Tests how TTimeUpSettings fills the time-up dialog from the options, the values waiting in the
 * local state file and the policy, and how EditTimeUp checks the entry. A usable entry goes to
 * TOptions, which decides whether it applies at once or waits for the 04:00 day change. The tests
 * also cover how actTimeEditExecute gates the dialog on permission and tells the user of a failed
 * save. Each Start call rebuilds TOptions and TTimeUpSettings over the fixture's data folder, with
 * a fake clock fixed at ten in the morning. TFakeTimeUpDialog keeps a copy of what it was shown
 * and lets each test script what the user enters.
 */
#include "main/TimeUpSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IniFile.h"
#include "main/MonitoredListEditor.h"
#include "monitor/ListBox.h"
#include "platform/ProgramPaths.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeListBox.h"
#include "support/FakeListEditDialogs.h"
#include "support/ProgramDataFolder.h"

namespace {

// Ten in the morning, well away from the 04:00 day change.
const TDateTime Morning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);

// The dialog as the user leaves it: what it was shown, and the entry and action chosen.
class TFakeTimeUpDialog : public ITimeUpDialog {
public:
    // A copy taken before User edits the values, so it holds what the dialog displayed; it stays
    // empty when no dialog was shown.
    std::optional<TTimeUpValues> Shown;
    // By default the user cancels without touching the values.
    std::function<bool(TTimeUpValues&)> User = [](TTimeUpValues&) { return false; };

    bool ShowModal(TTimeUpValues& values) override
    {
        Shown = values;
        return User(values);
    }
};

// A user who types limit, picks the action by its item index and presses OK.
std::function<bool(TTimeUpValues&)> Enters(const std::string& limit, int action)
{
    return [=](TTimeUpValues& values) {
        values.TimeLimit = limit;
        values.Action = action;
        return true;
    };
}

class TimeUpSettings : public ::testing::Test {
protected:
    void Start(TEdition edition = TEdition::PersonalEdition)
    {
        // settings is reset first because it was constructed from *options; both are then rebuilt
        // in the same order.
        settings.reset();
        options.reset();
        options = std::make_unique<TOptions>(ProgramStoreFiles(), edition);
        settings = std::make_unique<TTimeUpSettings>(*options, LocalStateFile(), policy);
    }
    // A limit of one hour and "Reminder Only" in force, set by the administrator.
    void StartOnOneHour(TEdition edition = TEdition::PersonalEdition)
    {
        Start(edition);
        // The setters are called while AdminUnlocked is on, and it is turned off again so each
        // test starts locked.
        options->AdminUnlocked = true;
        options->SetTimeLimitSeconds(3600);
        options->SetExpirationAction(TExpirationAction::ReminderOnly);
        options->AdminUnlocked = false;
    }
    // Reads the raw stored text of one setting straight from the settings database, bypassing
    // TOptions; it returns empty text when no row exists.
    static std::string StoredSetting(const std::string& name)
    {
        TSQLiteDatabase database(SettingsDatabaseFileName());
        auto table = database.GetTable("SELECT value FROM settings WHERE name = " + QuotedSql(name));
        return table->RowCount() == 0 ? "" : table->AsText(0);
    }

    TProgramDataFolder folder;
    TFakeProgramClock clock{Morning};
    TPolicy policy;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TTimeUpSettings> settings;
    TFakeTimeUpDialog dialog;
};

}  // namespace

TEST(TimeUpTexts, ExplanationLabelsAndActions)
{
    EXPECT_EQ(TimeUpExplanation(),
              "If you reduce the time allowed on distracting sites/apps or add more sites/apps to your list, these changes "
              "take effect immediately.\r\n\r\nThe following changes happen instantly once a day. Further changes take "
              "effect at 4am.\r\n-Increasing time allowed on distracting sites/apps\r\n-Changing what happens when your "
              "time limit is reached.");
    EXPECT_EQ(ExpirationActionItems(),
              (std::vector<std::string>{"Reminder Only", "Close Browser/App.", "Shutdown Computer"}));
    EXPECT_STREQ(TimeUpSettingsCaption, "Time-Up Settings");
    EXPECT_STREQ(TimeLimitEditMask, "!90:90;1;_");
}

// A zero limit is refused as well as out-of-range hours or minutes and blank text; a leading space
// in the hour is accepted.
TEST(TimeUpTexts, EntryCheck)
{
    const struct {
        const char* Entry;
        bool Accepted;
    } cases[] = {{"08:00", true}, {" 1:30", true}, {"23:59", true}, {"00:00", false},
                 {"24:00", false}, {"", false},    {"12:60", false}};
    for (const auto& c : cases)
        EXPECT_EQ(!TimeUpEntryProblem(c.Entry).has_value(), c.Accepted) << c.Entry;
}

// Unlocked, the dialog shows what is in force; locked, it shows the values waiting for 04:00 when
// there are any. A waiting limit of 0 with an action of 7 is ignored, and the values in force are
// shown.
TEST_F(TimeUpSettings, CurrentValuesInEachEditMode)
{
    const struct {
        const char* What;
        bool AdminUnlocked;
        bool AllowUser;
        std::optional<int> WaitingLimit;
        std::optional<int> WaitingAction;
        const char* Limit;
        int Action;
    } cases[] = {
        {"unlocked: what is in force", true, true, 7200, 2, "01:00", 0},
        {"user changes: what waits for 04:00", false, true, 7200, 2, "02:00", 2},
        {"no changes: what waits for 04:00", false, false, 5400, 1, "01:30", 1},
        {"nothing waiting: what is in force", false, true, std::nullopt, std::nullopt, "01:00", 0},
        {"only the action waits", false, true, std::nullopt, 1, "01:00", 1},
        {"a waiting limit the day change would drop", false, true, 0, 7, "01:00", 0},
    };
    for (const auto& c : cases) {
        // Each case restarts from one hour and ReminderOnly (action index 0) in force, in the
        // administered edition.
        StartOnOneHour(TEdition::AdministeredEdition);
        TIniFile& state = LocalStateFile();
        // Clears any waiting values so that only the case's own ones are present.
        state.EraseSection(CommonSection);
        if (c.WaitingLimit)
            state.WriteInteger(CommonSection, "TimeLimitSeconds", *c.WaitingLimit);
        if (c.WaitingAction)
            state.WriteInteger(CommonSection, "ExpirationAction", *c.WaitingAction);
        options->AdminUnlocked = c.AdminUnlocked;
        options->AllowUserToChangeSettings = c.AllowUser;
        // For example, 3600 seconds in force shows as "01:00", and a waiting 7200 shows as
        // "02:00".
        const TTimeUpValues values = settings->CurrentValues();
        EXPECT_EQ(values.TimeLimit, c.Limit) << c.What;
        EXPECT_EQ(values.Action, c.Action) << c.What;
    }
}

TEST_F(TimeUpSettings, OkHandsTheEntryToTheStoreWhichDecidesWhenItApplies)
{
    StartOnOneHour();
    // The day's one raise applies at once, and so does the day's one change of the action.
    dialog.User = Enters("02:30", 1);
    EXPECT_TRUE(settings->EditTimeUp(dialog));
    // The dialog opened on the values in force: one hour and action index 0.
    EXPECT_EQ(dialog.Shown->TimeLimit, "01:00");
    EXPECT_EQ(dialog.Shown->Action, 0);
    // "02:30" is 2 * 3600 + 30 * 60 = 9000 seconds, and action index 1 is CloseBrowserApp.
    EXPECT_EQ(options->TimeLimitSeconds(), 9000);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);

    // The second raise and action change wait for 04:00, and the dialog shows them next time.
    dialog.User = Enters("03:00", 2);
    EXPECT_TRUE(settings->EditTimeUp(dialog));
    // A second raise on the same day leaves 9000 in force, and the action stays as it was.
    EXPECT_EQ(options->TimeLimitSeconds(), 9000);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);
    dialog.User = [](TTimeUpValues&) { return false; };
    // Cancelling returns false, but the dialog was still shown, so Shown reveals the waiting 03:00
    // and action index 2.
    EXPECT_FALSE(settings->EditTimeUp(dialog));
    EXPECT_EQ(dialog.Shown->TimeLimit, "03:00");
    EXPECT_EQ(dialog.Shown->Action, 2);

    // A cut applies at once, any time.
    dialog.User = Enters("00:45", 2);
    EXPECT_TRUE(settings->EditTimeUp(dialog));
    // "00:45" is 2700 seconds and goes in force at once, even though a raise was waiting.
    EXPECT_EQ(options->TimeLimitSeconds(), 2700);
}

TEST_F(TimeUpSettings, TheMainWindowsNoteTellsOfARaiseThatWaitsUntilFourOrOfThePolicy)
{
    // Pairs the effective settings with the waiting limit read from the state file, as the main
    // window does.
    const auto fields = [&] {
        return TimeUpFields(TEffectiveSettings(*options, policy), WaitingTimeLimitSeconds(*options, LocalStateFile()));
    };
    StartOnOneHour();
    dialog.User = Enters("02:30", 0);
    ASSERT_TRUE(settings->EditTimeUp(dialog));
    EXPECT_EQ(fields().Note, "") << "the day's one raise is in force at once";

    dialog.User = Enters("03:00", 0);
    ASSERT_TRUE(settings->EditTimeUp(dialog));
    EXPECT_EQ(fields().TimeLimit, "02:30");
    // The limit in force is still 02:30 while 03:00 waits, and the note tells of the waiting
    // raise.
    EXPECT_EQ(fields().Note, "Raised to 03:00 after 4:00 AM");

    // What the policy sets stays in force at 04:00: its note, no promise.
    policy.ExpirationAction = TExpirationAction::CloseBrowserApp;
    EXPECT_EQ(fields().Note, "Set by your administrator");
    policy = TPolicy();

    // Runs the day change, which moves the waiting 03:00 in force.
    options->ApplyPendingChanges();
    EXPECT_EQ(fields().TimeLimit, "03:00");
    EXPECT_EQ(fields().Note, "") << "the day change took it";

    // A waiting raise the day change would not take is not promised either.
    LocalStateFile().WriteInteger(CommonSection, "TimeLimitSeconds", 4 * 3600);
    EXPECT_EQ(fields().Note, "Raised to 04:00 after 4:00 AM");
    options->AllowUserToChangeSettings = false;
    EXPECT_EQ(fields().Note, "");
}

TEST_F(TimeUpSettings, CancelAndUnusableEntriesChangeNothingAndLockAgain)
{
    StartOnOneHour();
    // A cancel after typing, a zero limit, an hour out of range, text that is not a time, and
    // action index 3, past the three items.
    const std::function<bool(TTimeUpValues&)> users[] = {
        [](TTimeUpValues& values) {
            values.TimeLimit = "05:00";
            return false;
        },
        Enters("00:00", 1),
        Enters("24:00", 1),
        Enters("soon", 1),
        Enters("05:00", 3),
    };
    for (const auto& user : users) {
        // Each round unlocks first, to show that EditTimeUp locks again whether it returns false
        // for a cancel or for an unusable entry.
        options->AdminUnlocked = true;
        dialog.User = user;
        EXPECT_FALSE(settings->EditTimeUp(dialog));
        EXPECT_EQ(options->TimeLimitSeconds(), 3600);
        EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ReminderOnly);
        EXPECT_FALSE(options->AdminUnlocked);
    }
}

TEST_F(TimeUpSettings, EditButtonSavesAndTheFieldsShowTheNewValues)
{
    StartOnOneHour();
    TFakeListBox listBox;
    TFakeListEditDialogs dialogs;
    // The list editor is what actTimeEditExecute asks for permission.
    TMonitoredListEditor permission(*options, listBox, dialogs, policy);
    dialog.User = Enters("04:15", 2);
    EXPECT_TRUE(settings->actTimeEditExecute(permission, dialog));
    // "04:15" is 4 * 3600 + 15 * 60 = 15300 seconds, and it reaches the settings table.
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "15300");
    const TTimeUpFields fields = TimeUpFields(TEffectiveSettings(*options, policy));
    EXPECT_EQ(fields.TimeLimit, "04:15");
    EXPECT_EQ(fields.Action, "Shutdown Computer");
}

TEST_F(TimeUpSettings, EditButtonWhoseSaveCannotWriteTellsTheUserAndKeepsTheChange)
{
    StartOnOneHour();
    ASSERT_TRUE(options->Save());
    TFakeListBox listBox;
    TFakeListEditDialogs dialogs;
    TMonitoredListEditor editor(*options, listBox, dialogs, policy);
    // The trigger aborts every INSERT into settings, so the save that follows the edit fails.
    TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                             "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialog.User = Enters("04:15", 2);
    EXPECT_TRUE(settings->actTimeEditExecute(editor, dialog));
    // The failure shows as one notice with SaveFailureText under "Please Note", yet the call still
    // returns true.
    EXPECT_EQ(dialogs.Notices, (std::vector<std::pair<std::string, std::string>>{{SaveFailureText, "Please Note"}}));
    EXPECT_EQ(TimeUpFields(TEffectiveSettings(*options, policy)).TimeLimit, "04:15") << "the change is kept";
    // The store keeps the 3600 saved before the trigger was added.
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "3600");

    TProgramDataFolder::Exec(SettingsDatabaseFileName(), "DROP TRIGGER refuse");
    // With the trigger gone, SaveIfPending writes the kept change; the action is stored as its
    // item text.
    EXPECT_TRUE(options->SaveIfPending());
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "15300");
    EXPECT_EQ(StoredSetting("ExpirationAction"), "Shutdown Computer");
}

TEST_F(TimeUpSettings, EditButtonWithoutPermissionShowsNoDialog)
{
    // In the administered edition with user changes off, no dialog is shown.
    StartOnOneHour(TEdition::AdministeredEdition);
    options->AllowUserToChangeSettings = false;
    TFakeListBox listBox;
    TFakeListEditDialogs dialogs;
    TMonitoredListEditor permission(*options, listBox, dialogs, policy);
    dialog.User = Enters("04:15", 2);
    EXPECT_FALSE(settings->actTimeEditExecute(permission, dialog));
    EXPECT_FALSE(dialog.Shown.has_value());
    EXPECT_EQ(options->TimeLimitSeconds(), 3600);
}

TEST_F(TimeUpSettings, WhatThePolicySetsIsShownLockedAndNeverReachesTheStore)
{
    StartOnOneHour();
    // A policy limit of 0 shows as a locked "00:00", an entry the dialog's own check refuses. The
    // typed 02:00 is dropped, so the store keeps 3600, while the action the user chose still
    // applies.
    policy.TimeLimitSeconds = 0;
    // The fake user also types over the locked limit; it must not count.
    dialog.User = Enters("02:00", 2);
    EXPECT_TRUE(settings->EditTimeUp(dialog));
    EXPECT_EQ(dialog.Shown->TimeLimit, "00:00");
    EXPECT_TRUE(dialog.Shown->LimitByPolicy);
    EXPECT_FALSE(dialog.Shown->ActionByPolicy);
    EXPECT_EQ(options->TimeLimitSeconds(), 3600);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ShutdownComputer);
    const TTimeUpFields fields = TimeUpFields(TEffectiveSettings(*options, policy));
    EXPECT_EQ(fields.TimeLimit, "00:00");
    EXPECT_EQ(fields.Action, "Shutdown Computer");

    policy = TPolicy();
    policy.ExpirationAction = TExpirationAction::CloseBrowserApp;
    dialog.User = Enters("00:30", 0);
    EXPECT_TRUE(settings->EditTimeUp(dialog));
    // The dialog shows the policy's action index 1, and the typed action 0 is dropped. The limit
    // 00:30 (1800 seconds) applies, and the stored action stays at ShutdownComputer from the first
    // part.
    EXPECT_EQ(dialog.Shown->Action, 1);
    EXPECT_TRUE(dialog.Shown->ActionByPolicy);
    EXPECT_EQ(options->TimeLimitSeconds(), 1800);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ShutdownComputer);
}

TEST_F(TimeUpSettings, WithLimitAndActionBothSetByPolicyNoDialogIsOffered)
{
    StartOnOneHour();
    policy.TimeLimitSeconds = 60;
    policy.ExpirationAction = TExpirationAction::CloseBrowserApp;
    TFakeListBox listBox;
    TFakeListEditDialogs dialogs;
    TMonitoredListEditor permission(*options, listBox, dialogs, policy);
    dialog.User = Enters("04:15", 2);
    // With both the limit and the action locked, there is nothing to edit, so no dialog opens and
    // the call returns false.
    EXPECT_FALSE(settings->actTimeEditExecute(permission, dialog));
    EXPECT_FALSE(dialog.Shown.has_value());
    EXPECT_EQ(options->TimeLimitSeconds(), 3600);
}
