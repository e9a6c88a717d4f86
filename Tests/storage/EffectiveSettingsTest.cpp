/*
 * Checks how stored settings combine with a group policy into the values the program acts on. Each
 * test builds a TEffectiveSettings over one store, loaded from a data folder the fixture seeds,
 * and a TPolicy that sets some fields. Fields the policy leaves unset fall through to the stored
 * values. The lists test shows policy items joining or replacing the user's. The last test drives
 * TPolicyInForce through a fake source to show that saving writes the stored values, not the
 * policy's, and that removing the policy brings them back.
 */
#include "storage/EffectiveSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage/PolicyInForce.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakePolicySource.h"
#include "support/ProgramDataFolder.h"

namespace {

constexpr TPolicyScope Computer = TPolicyScope::Computer;

// Seeds a data folder and loads one store from it for each test. Clock is declared first, so the
// fake time is in place before the folder and the store are built.
class EffectiveSettings : public testing::Test {
protected:
    EffectiveSettings()
    {
        // 28800 seconds is eight hours. These rows are what every test expects when no policy
        // overrides them.
        Folder.Exec(SettingsDatabaseFileName(),
                    "INSERT INTO settings VALUES('TimeLimitSeconds', '28800'), ('ExpirationAction', 'Reminder Only'),"
                    " ('ScanPeriodSeconds', '3'), ('AllowUserToChangeSettings', '1')");
        Folder.List(1, "C:\\Games\\game.exe", "Game");
        Folder.List(2, "example.com", "Example");
        // Created after the inserts so that its load reads them.
        Store = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
    }

    // The captions of the items that count, in list order.
    std::vector<std::string> ListedCaptions(const TPolicy& policy) const
    {
        TMonitoredList list;
        // A temporary TEffectiveSettings fills the list, so each call sees the policy passed in
        // rather than one held by the fixture.
        TEffectiveSettings(*Store, policy).FillMonitoredList(list);
        std::vector<std::string> captions;
        for (int i = 0; i < list.Count(); ++i)
            captions.push_back(list.Items(i).Caption);
        return captions;
    }

    std::string StoredValue(const std::string& key) const
    {
        // Reads the database directly rather than through the store, so it shows what a save
        // actually wrote. A missing key gives an empty string.
        const auto table =
            TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = '" + key + "'");
        return table->Eof() ? std::string() : table->AsText(0);
    }

    TFakeProgramClock Clock{EncodeDate(2011, 4, 20) + EncodeTime(15, 30, 0)};
    TProgramDataFolder Folder;
    std::unique_ptr<TOptions> Store;
};

TEST_F(EffectiveSettings, WithoutPolicyTheStoredValuesHold)
{
    // A default TPolicy sets no field, so every value comes from the store.
    const TPolicy none;
    const TEffectiveSettings effective(*Store, none);
    EXPECT_EQ(effective.TimeLimitSeconds(), 28800);
    EXPECT_EQ(effective.ExpirationAction(), TExpirationAction::ReminderOnly);
    EXPECT_EQ(effective.ScanPeriodSeconds(), 3);
    EXPECT_TRUE(effective.AllowUserToChangeSettings());
    // With nothing from the policy, the grace button follows the argument it is given.
    EXPECT_TRUE(effective.Show5MinButton(true));
    EXPECT_FALSE(effective.Show5MinButton(false));
    EXPECT_FALSE(effective.TimeLimitByPolicy());
    // Captions come back ordered by caption, Example before Game, not in the order the fixture
    // stored them.
    EXPECT_EQ(ListedCaptions(none), (std::vector<std::string>{"Example", "Game"}));
}

TEST_F(EffectiveSettings, EachPolicySetsItsOwnValueOnly)
{
    // One policy per field, so each check shows that setting one field leaves the others at their
    // stored values.
    TPolicy limit;
    limit.TimeLimitSeconds = 60;
    TPolicy action;
    action.ExpirationAction = TExpirationAction::CloseBrowserApp;
    TPolicy period;
    period.ScanPeriodSeconds = 10;
    TPolicy locked;
    locked.AllowUserToChangeSettings = false;
    TPolicy noGrace;
    noGrace.Show5MinButton = false;

    EXPECT_EQ(TEffectiveSettings(*Store, limit).TimeLimitSeconds(), 60);
    EXPECT_TRUE(TEffectiveSettings(*Store, limit).TimeLimitByPolicy());
    // A limit from policy leaves the stored action in place, and an action from policy leaves the
    // stored limit.
    EXPECT_EQ(TEffectiveSettings(*Store, limit).ExpirationAction(), TExpirationAction::ReminderOnly);
    EXPECT_EQ(TEffectiveSettings(*Store, action).ExpirationAction(), TExpirationAction::CloseBrowserApp);
    EXPECT_EQ(TEffectiveSettings(*Store, action).TimeLimitSeconds(), 28800);
    EXPECT_EQ(TEffectiveSettings(*Store, period).ScanPeriodSeconds(), 10);
    EXPECT_FALSE(TEffectiveSettings(*Store, locked).AllowUserToChangeSettings());
    // The ByPolicy query reports that the false value comes from the policy and not from the
    // store.
    EXPECT_TRUE(TEffectiveSettings(*Store, locked).AllowUserToChangeSettingsByPolicy());
    EXPECT_FALSE(TEffectiveSettings(*Store, noGrace).Show5MinButton(true));
}

TEST_F(EffectiveSettings, PolicyItemsJoinTheUsersOrReplaceThem)
{
    TPolicy merged;
    merged.Items = {{"C:\\Windows\\notepad.exe", "Notepad", ItemTypeApplication},
                    // The user's own entry of a listed site gives way to the policy's.
                    {"EXAMPLE.com", "Example by policy", ItemTypeWebSite}};
    // The policy's Notepad joins the user's Game. Its EXAMPLE.com takes the place of the user's
    // example.com, since names match without regard to case.
    EXPECT_EQ(ListedCaptions(merged), (std::vector<std::string>{"Example by policy", "Game", "Notepad"}));
    // The lookup matches both type and name, the name in any case. The same name under the other
    // type, or a user's own entry, is not by policy.
    EXPECT_TRUE(TEffectiveSettings(*Store, merged).ItemByPolicy(ItemTypeWebSite, "example.COM"));
    EXPECT_FALSE(TEffectiveSettings(*Store, merged).ItemByPolicy(ItemTypeApplication, "example.com"));
    EXPECT_FALSE(TEffectiveSettings(*Store, merged).ItemByPolicy(ItemTypeApplication, "C:\\Games\\game.exe"));

    EXPECT_TRUE(TEffectiveSettings(*Store, merged).UserMayAddItems());

    // A copy of the merged policy, so the only difference is that the user's items no longer
    // count.
    TPolicy replacing = merged;
    replacing.AllowUserItems = false;
    EXPECT_EQ(ListedCaptions(replacing), (std::vector<std::string>{"Example by policy", "Notepad"}));
    EXPECT_FALSE(TEffectiveSettings(*Store, replacing).UserMayAddItems()) << "they would never count";

    // Without a list of its own the policy has nothing to replace the user's items with.
    TPolicy noList;
    noList.AllowUserItems = false;
    EXPECT_EQ(ListedCaptions(noList), (std::vector<std::string>{"Example", "Game"}));
    EXPECT_TRUE(TEffectiveSettings(*Store, noList).UserMayAddItems());

    TPolicy forbidding = merged;
    forbidding.AllowUserToChangeSettings = false;
    EXPECT_FALSE(TEffectiveSettings(*Store, forbidding).UserMayAddItems());
}

TEST_F(EffectiveSettings, SavingWithPolicyInForceWritesTheStoredValuesAndRemovingItGivesThemBack)
{
    auto source = std::make_unique<TFakePolicySource>();
    // keys stays valid after the move: moving the unique_ptr hands over ownership of the same
    // object. Later changes through keys therefore reach the source the policy reads.
    TFakePolicySource& keys = *source;
    keys.SetNumber(Computer, "TimeLimitSeconds", 60);
    keys.SetText(Computer, "ExpirationAction", "Close Browser/App.");
    keys.SetText(Computer, "C:\\Windows\\notepad.exe", "Notepad", PolicyApplicationsKey);
    TPolicyInForce policy;
    policy.SetSource(std::move(source));
    // The first refresh reads the keys and reports a change.
    EXPECT_TRUE(policy.Refresh());
    const TEffectiveSettings inForce(*Store, policy.Current());
    EXPECT_EQ(inForce.TimeLimitSeconds(), 60);
    EXPECT_EQ(inForce.ExpirationAction(), TExpirationAction::CloseBrowserApp);
    EXPECT_FALSE(policy.Refresh()) << "nothing changed";

    // The save writes the store's own values. The policy's 60 seconds, its action and its Notepad
    // entry stay out of both the settings and the list table.
    ASSERT_TRUE(Store->Save());
    EXPECT_EQ(StoredValue("TimeLimitSeconds"), "28800");
    EXPECT_EQ(StoredValue("ExpirationAction"), "Reminder Only");
    EXPECT_EQ(TSQLiteDatabase(SettingsDatabaseFileName())
                  .GetTable("SELECT COUNT(*) FROM applications_list WHERE name LIKE '%notepad%'")
                  ->AsInt64(0),
              0);

    // Emptying the fake source stands for the policy being removed. The next refresh sees the
    // change, and the stored values show through again.
    keys.Keys.clear();
    EXPECT_TRUE(policy.Refresh());
    const TEffectiveSettings removed(*Store, policy.Current());
    EXPECT_EQ(removed.TimeLimitSeconds(), 28800);
    EXPECT_EQ(removed.ExpirationAction(), TExpirationAction::ReminderOnly);
    EXPECT_EQ(ListedCaptions(policy.Current()), (std::vector<std::string>{"Example", "Game"}));
}

}  // namespace
