/*
 * Checks the two password operations of the administered settings store: the prompt, which
 * compares the MD5 hex digest of what is typed with the stored digest, and the change, which
 * checks the old password, then the confirmation, then stores and saves. Each case gets a fresh
 * store from the fixture, built over a settings database whose Password row is written directly
 * just before. Afterwards the database is read back, so each test sees what was really persisted
 * and not only what the store holds in memory. A fake clock fixes the time the store sees.
 */
#include "settings/PasswordRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "storage/Md5.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/FakeClockSource.h"
#include "support/ProgramDataFolder.h"

// Found by the test framework next to the enumeration.
void PrintTo(TPasswordField field, std::ostream* out)
{
    // Indexed by the enumerator's integer value, so the names must stay in the enumeration's
    // declaration order; failure messages then show the field by name instead of a number.
    const char* const names[] = {"None", "Password", "OldPassword", "NewPassword"};
    *out << names[static_cast<int>(field)];
}

namespace {

// A fixed instant for the fake clock, so any time the store reads is the same in every run.
const TDateTime Morning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);

// The stored value as the next start of the program reads it from the settings database.
std::string SavedPassword()
{
    TSQLiteDatabase database(SettingsDatabaseFileName());
    auto table = database.GetTable("SELECT value FROM settings WHERE name = 'Password'");
    // Any count but one yields text such as "(0 rows)", which can never equal a digest, so a
    // missing or duplicated row fails the comparison and shows the count in the failure.
    return table->RowCount() == 1 ? table->AsText(0) : "(" + std::to_string(table->RowCount()) + " rows)";
}

// Holds the store in a unique pointer so Start can destroy and rebuild it between the cases of one
// test.
class PasswordRules : public ::testing::Test {
protected:
    // An administered store whose database holds the stored value given (none when empty).
    TOptions& Start(const std::string& stored)
    {
        // The store saves when it goes, so the rows are set after it went.
        options.reset();
        // Every row goes, not only Password, so each case begins from a database holding at most
        // the one row inserted below.
        TProgramDataFolder::Exec(SettingsDatabaseFileName(), "DELETE FROM settings");
        // An empty argument writes no row at all, which is how the cases with no password stored
        // are built.
        if (!stored.empty())
            TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                                     "INSERT INTO settings VALUES('Password', " + QuotedSql(stored) + ")");
        // Built only after the rows are written, so it loads the value just set.
        options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
        return *options;
    }

    // Declared first, so it is constructed before, and destroyed after, the store in options,
    // whose save on destruction writes to this folder's database.
    TProgramDataFolder folder;
    TFakeProgramClock clock{Morning};
    std::unique_ptr<TOptions> options;
};

}  // namespace

TEST_F(PasswordRules, PromptAcceptsOnlyTheStoredPasswordAndSetsTheFlagToTheResult)
{
    // Md5Hex yields upper-case hex; the lower-cased copy shows that the stored digest's letter
    // case does not matter, while the password's own case does ("admin-42" is refused).
    const std::string upper = Md5Hex("Admin-42");
    std::string lower = upper;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string stored;
        bool unlockedBefore;
        const char* entered;
        bool accepted;
    };
    // With nothing stored even an empty entry is refused, while a stored digest of the empty
    // string accepts it, so an empty store never acts as an empty password.
    const Case cases[] = {
        {"the password", upper, false, "Admin-42", true},
        {"a digest stored in lower case", lower, false, "Admin-42", true},
        {"the password in other case", upper, false, "admin-42", false},
        {"a wrong entry after an unlock", upper, true, "Admin-43", false},
        {"an empty entry", upper, false, "", false},
        {"no password stored, empty entry", "", true, "", false},
        {"no password stored, any entry", "", false, "Admin-42", false},
        {"the empty password's digest stored", Md5Hex(""), false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOptions& store = Start(c.stored);
        // Set before the check so the case that starts unlocked shows a refusal clearing a flag
        // that was true.
        store.AdminUnlocked = c.unlockedBefore;
        const TPasswordAnswer answer = CheckEnteredPassword(store, c.entered);
        EXPECT_EQ(answer.Accepted, c.accepted);
        EXPECT_EQ(store.AdminUnlocked, c.accepted);
        // The edit mode follows the flag: AdminChanges when unlocked, NoChanges otherwise.
        EXPECT_EQ(store.EditMode(), c.accepted ? AdminChanges : NoChanges);
        EXPECT_EQ(answer.Message, c.accepted ? "" : "Invalid password");
        EXPECT_EQ(answer.Caption, c.accepted ? "" : "Please Note");
        // A refusal asks the dialog to focus the password field; an acceptance asks for no focus.
        EXPECT_EQ(answer.Focus, c.accepted ? TPasswordField::None : TPasswordField::Password);
    }
}

TEST_F(PasswordRules, ChangeChecksTheOldPasswordThenTheConfirmationThenStoresAndSaves)
{
    const std::string stored = Md5Hex("old-Pass");
    struct Case {
        const char* name;
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        const char* message;
        const char* caption;
        TPasswordField focus;
        // What the database holds afterwards.
        std::string saved;
    };
    // The third case fails both checks yet reports only the old password, so the old password is
    // checked first and the confirmation is not reached. The confirmation is compared with case,
    // an empty one is a mismatch, and an empty new password with an empty confirmation is accepted
    // and saved.
    const Case cases[] = {
        {"all right", "old-Pass", "n3w", "n3w", "Password was successfully changed", "Information",
         TPasswordField::None, Md5Hex("n3w")},
        {"wrong old password", "old-pass", "n3w", "n3w", "Invalid old password", "Please Note",
         TPasswordField::OldPassword, stored},
        {"wrong old password and no match", "", "n3w", "other", "Invalid old password", "Please Note",
         TPasswordField::OldPassword, stored},
        {"confirmation differs", "old-Pass", "n3w", "n3x", "Passwords do not match", "Please Note",
         TPasswordField::NewPassword, stored},
        {"confirmation differs only in case", "old-Pass", "n3w", "N3W", "Passwords do not match", "Please Note",
         TPasswordField::NewPassword, stored},
        {"confirmation missing", "old-Pass", "n3w", "", "Passwords do not match", "Please Note",
         TPasswordField::NewPassword, stored},
        {"empty new password", "old-Pass", "", "", "Password was successfully changed", "Information",
         TPasswordField::None, "D495655882F9D46F63A4F23FEACB0C09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOptions& store = Start(stored);
        // Only the cases asking for no focus are acceptances, so the expected flag is derived from
        // the focus column instead of a separate field.
        const bool accepted = c.focus == TPasswordField::None;
        const TPasswordAnswer answer = ChangePassword(store, c.oldPassword, c.newPassword, c.confirmation);
        EXPECT_EQ(answer.Accepted, accepted);
        EXPECT_EQ(answer.Message, c.message);
        EXPECT_EQ(answer.Caption, c.caption);
        EXPECT_EQ(answer.Focus, c.focus);
        // The old password's check unlocks the store even when the confirmation is refused.
        EXPECT_EQ(store.AdminUnlocked, c.focus != TPasswordField::OldPassword);
        // Every refused change must leave the database at the digest Start wrote.
        EXPECT_EQ(SavedPassword(), c.saved);
    }
}

TEST_F(PasswordRules, AfterAnEmptyNewPasswordThePromptAcceptsAnEmptyEntryAndNothingElse)
{
    TOptions& store = Start(Md5Hex("old"));
    ASSERT_TRUE(ChangePassword(store, "old", "", "").Accepted);
    // Destroying the store saves it; the reloaded store below can see only what reached the
    // database.
    options.reset();
    TOptions reloaded(ProgramStoreFiles(), TEdition::AdministeredEdition);
    EXPECT_FALSE(CheckEnteredPassword(reloaded, "old").Accepted);
    EXPECT_TRUE(CheckEnteredPassword(reloaded, "").Accepted);
}

TEST_F(PasswordRules, AChangeThatCannotBeSavedSaysSoAndIsSavedLater)
{
    TOptions& store = Start(Md5Hex("old"));
    // The trigger makes every INSERT on settings fail, so the store's save fails while the change
    // in memory succeeds.
    TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                             "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const TPasswordAnswer answer = ChangePassword(store, "old", "n3w", "n3w");
    EXPECT_TRUE(answer.Accepted) << "the new password is in use";
    EXPECT_EQ(answer.Message, PasswordNotSavedText);
    EXPECT_EQ(answer.Caption, "Please Note");
    // The database still holds the old digest while the store already checks against the new one.
    EXPECT_EQ(SavedPassword(), Md5Hex("old"));
    EXPECT_TRUE(store.CheckPassword("n3w"));

    TProgramDataFolder::Exec(SettingsDatabaseFileName(), "DROP TRIGGER refuse");
    // With the trigger dropped, the pending save succeeds and reports true.
    EXPECT_TRUE(store.SaveIfPending());
    EXPECT_EQ(SavedPassword(), Md5Hex("n3w"));
}
