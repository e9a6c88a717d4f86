/*
 * Tests TMonitoredListEditor, which decides whether the user may edit, add or delete and merges
 * the add wizard's working list. It deletes items either at once or after 4:00 AM, keeping the
 * options' monitored list, the logger's today list, the settings database and a fake list box in
 * step. Each test lists items in a program data folder. Start then builds options for an edition,
 * a logger on the activity database and the editor over fake dialogs and a policy. A right
 * password unlocks the settings through OnRightPassword, and merges and deletions lock them again.
 */
#include "main/MonitoredListEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IniFile.h"
#include "core/ProgramIdentity.h"
#include "monitor/ListBox.h"
#include "monitor/UsageLogger.h"
#include "storage/Options.h"
#include "storage/Policy.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeListBox.h"
#include "support/FakeListEditDialogs.h"
#include "support/ProgramDataFolder.h"

namespace {

const TDateTime Morning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);
const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";
const std::string Site = "news.example";
const std::string NewProgram = "C:\\New\\new.exe";
const std::string OwnProgram = "C:\\Program Files\\Keldrami\\Keldrami.exe";

// Where an item stands in a list: missing, or its caption and state.
struct TEntry {
    // An entry with Listed false and default fields means missing, so equality with {} means not
    // listed. Three-field braces below leave Checked false.
    bool Listed = false;
    std::string Caption;
    bool Active = false;
    bool Checked = false;
    bool operator==(const TEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TEntry& e)
{
    if (!e.Listed)
        return out << "(missing)";
    return out << e.Caption << (e.Active ? " active" : " inactive") << (e.Checked ? " checked" : "");
}

TEntry EntryOf(const TMonitoredList& list, const std::string& name)
{
    // A negative index from IndexOfName gives the missing entry.
    const int index = list.IndexOfName(name);
    if (index < 0)
        return {};
    const TMonitoredItem& item = list.Items(index);
    return {true, item.Caption, item.Active, item.Checked};
}

std::unique_ptr<TMonitoredItem> Chosen(const std::string& name, const std::string& caption, bool checked, bool active,
                                       std::uint8_t type = ItemTypeApplication)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Name = name;
    item->Caption = caption;
    item->Checked = checked;
    item->Active = active;
    item->ItemType = type;
    return item;
}

int SavedRows(const std::string& name)
{
    TSQLiteDatabase database(SettingsDatabaseFileName());
    // Counts the name's rows in both item tables, so 1 means saved and 0 means not saved, whatever
    // the item's type.
    auto table = database.GetTable("SELECT name FROM applications_list WHERE name = " + QuotedSql(name) +
                                   " UNION ALL SELECT name FROM websites_list WHERE name = " + QuotedSql(name));
    return table->RowCount();
}

class MonitoredListEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own path lets the merge recognise it. The three listed items are what
        // every Start loads; Editor, listed with a false last argument, is found inactive and
        // already pending removal.
        SetOwnExecutablePath(OwnProgram);
        TProgramDataFolder::List(1, Game, "Game");
        TProgramDataFolder::List(1, Editor, "Editor", false);
        TProgramDataFolder::List(2, Site, "News");
    }
    void TearDown() override
    {
        // Freed in reverse of building, editor first, since it holds a reference to the options.
        // The own path is cleared so later tests do not inherit it.
        editor.reset();
        logger.reset();
        options.reset();
        SetOwnExecutablePath("");
    }

    void Start(TEdition edition = TEdition::PersonalEdition)
    {
        // Any earlier set is freed in the same order before the new one is built.
        editor.reset();
        logger.reset();
        options.reset();
        options = std::make_unique<TOptions>(ProgramStoreFiles(), edition);
        // A right password unlocks the options that are alive at the time; tests replace this to
        // let a prompt pass without unlocking.
        dialogs.OnRightPassword = [this] { options->AdminUnlocked = true; };
        logger = std::make_unique<TZadoviZeroZirizudovarLogger>(ActivityDatabaseFileName());
        editor = std::make_unique<TMonitoredListEditor>(*options, listBox, dialogs, policy);
    }

    // The logger as the test has it now; a day change in a dialog replaces it.
    TLoggerSource Logger()
    {
        // The lambda reads the member at each call, so a logger replaced while a dialog is open is
        // the one reached afterwards.
        return [this]() -> TZadoviZeroZirizudovarLogger& { return *logger; };
    }
    TEntry Listed(const std::string& name) const { return EntryOf(options->MonitoredList(), name); }
    TEntry Today(const std::string& name) const { return EntryOf(logger->TodayList(), name); }
    TMonitoredItem* TodayItem(const std::string& name) const
    {
        // Points into the current logger's today list; the name must be listed there.
        return &logger->TodayList().Items(logger->TodayList().IndexOfName(name));
    }
    std::vector<std::string> TodayCaptions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < logger->TodayList().Count(); ++i)
            captions.push_back(logger->TodayList().Items(i).Caption);
        return captions;
    }

    TProgramDataFolder folder;
    TFakeProgramClock clock{Morning};
    TFakeListBox listBox;
    TPolicy policy;
    TFakeListEditDialogs dialogs;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TZadoviZeroZirizudovarLogger> logger;
    std::unique_ptr<TMonitoredListEditor> editor;
};

}  // namespace

TEST(RemovalPending, NoticeNamesTheCaptionAsItIs)
{
    // Captions with % and %s pass through unchanged, so the caption is not used as a format.
    EXPECT_EQ(RemovalPendingNotice("Game"), "\"Game\" will be removed from time-limit list after 4:00 AM");
    EXPECT_EQ(RemovalPendingNotice("100% %s fun"), "\"100% %s fun\" will be removed from time-limit list after 4:00 AM");
}

TEST_F(MonitoredListEditor, EditPermission)
{
    const struct {
        TEdition Edition;
        bool AllowUser;
        bool PasswordRight;
        bool Allowed;
        int PasswordsAsked;
    } cases[] = {
        {TEdition::PersonalEdition, false, false, true, 0},
        {TEdition::PersonalEdition, true, false, true, 0},
        {TEdition::AdministeredEdition, true, false, true, 0},
        {TEdition::AdministeredEdition, false, true, true, 1},
        {TEdition::AdministeredEdition, false, false, false, 1},
    };
    // The personal edition, and an administered one that allows user changes, pass without a
    // password. Otherwise one password is asked, and only the right one allows.
    for (const auto& c : cases) {
        Start(c.Edition);
        options->AllowUserToChangeSettings = c.AllowUser;
        dialogs.PasswordRight = c.PasswordRight;
        dialogs.PasswordsAsked = 0;
        EXPECT_EQ(editor->EditAllowed(), c.Allowed) << int(c.Edition) << c.AllowUser << c.PasswordRight;
        EXPECT_EQ(dialogs.PasswordsAsked, c.PasswordsAsked) << int(c.Edition) << c.AllowUser << c.PasswordRight;
    }
    // The prompt itself passes the personal edition without asking.
    Start(TEdition::PersonalEdition);
    dialogs.PasswordsAsked = 0;
    EXPECT_TRUE(editor->CheckEditPermission());
    EXPECT_EQ(dialogs.PasswordsAsked, 0);
}

TEST_F(MonitoredListEditor, APolicyThatForbidsChangesRefusesThemWithTheNoteAndAsksNoPassword)
{
    for (const TEdition edition : {TEdition::PersonalEdition, TEdition::AdministeredEdition}) {
        Start(edition);
        options->AllowUserToChangeSettings = true;
        dialogs.PasswordRight = true;
        dialogs.PasswordsAsked = 0;
        dialogs.Notices.clear();
        // Forbidden by policy, EditAllowed and DeleteItem each add one notice, two in all, and
        // neither asks for a password or confirmation.
        policy.AllowUserToChangeSettings = false;
        EXPECT_FALSE(editor->EditAllowed()) << int(edition);
        EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::NotAsked);
        EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true, false}));
        EXPECT_EQ(dialogs.PasswordsAsked, 0);
        EXPECT_TRUE(dialogs.Confirmations.empty());
        EXPECT_EQ(dialogs.Notices, (std::vector<std::pair<std::string, std::string>>(
                                       2, {"Set by your administrator", "Please Note"})));

        policy.AllowUserToChangeSettings = true;
        dialogs.Notices.clear();
        EXPECT_TRUE(editor->EditAllowed()) << "allowed by policy as by the store";
        EXPECT_TRUE(dialogs.Notices.empty());
        // Resetting the policy keeps the next edition's run free of this one's fields.
        policy = TPolicy();
    }
}

TEST_F(MonitoredListEditor, AddingIsRefusedWithTheNoteOnlyWhenThePolicysListReplacesTheUsers)
{
    policy.Items.push_back({Site, "News by policy", ItemTypeWebSite});
    Start(TEdition::AdministeredEdition);
    options->AllowUserToChangeSettings = true;
    EXPECT_TRUE(editor->AddAllowed()) << "the user's items count beside the policy's";
    EXPECT_TRUE(dialogs.Notices.empty());

    // Only AllowUserItems false refuses adding; a policy item beside the user's list does not, and
    // a right password does not lift the refusal.
    policy.AllowUserItems = false;
    dialogs.PasswordRight = true;
    EXPECT_FALSE(editor->AddAllowed());
    EXPECT_EQ(dialogs.Notices, (std::vector<std::pair<std::string, std::string>>{
                                   {"Set by your administrator", "Please Note"}}));
    EXPECT_EQ(dialogs.PasswordsAsked, 0) << "no password lifts it";
    EXPECT_TRUE(editor->EditAllowed()) << "deleting the user's own items stays allowed";
}

TEST_F(MonitoredListEditor, AnItemThePolicyListsIsNotDeletedFromTheMainList)
{
    policy.Items.push_back({Site, "News by policy", ItemTypeWebSite});
    Start();
    // Deleting an item the policy lists is refused with a notice, leaving both lists untouched and
    // asking no confirmation.
    EXPECT_EQ(editor->DeleteItem("News", TodayItem(Site), Logger()), TDeleteOutcome::NotAsked);
    EXPECT_EQ(Listed(Site), (TEntry{true, "News", true, false}));
    EXPECT_EQ(Today(Site), (TEntry{true, "News", true, false}));
    EXPECT_TRUE(dialogs.Confirmations.empty());
    EXPECT_EQ(dialogs.Notices, (std::vector<std::pair<std::string, std::string>>{
                                   {"Set by your administrator", "Please Note"}}));
    // The user's own game goes at 04:00 as before.
    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::Deferred);
}

TEST_F(MonitoredListEditor, MergeWizardResultCases)
{
    // Unticked items go by Active: an active one is deleted and an inactive one kept inactive. A
    // ticked inactive item not yet listed is not added. Only the new item keeps Checked true.
    const struct {
        const char* What;
        std::string Name;
        std::string Caption;
        bool Checked;
        bool Active;
        TEntry ListedAfter;
        TEntry TodayAfter;
    } cases[] = {
        {"a new ticked item is added", NewProgram, "New", true, true, {true, "New", true, true}, {true, "New", true, true}},
        {"a ticked listed item takes the caption", Game, "Game 2", true, true, {true, "Game 2", true}, {true, "Game 2", true}},
        {"a ticked inactive item comes back", Editor, "Editor", true, true, {true, "Editor", true}, {true, "Editor", true}},
        {"a ticked item can be made inactive", Game, "Game", true, false, {true, "Game", false}, {true, "Game", false}},
        {"the program itself is never listed", OwnProgram, "Keldrami", true, true, {}, {}},
        {"an unticked active item is deleted", Game, "Game", false, true, {}, {}},
        {"an unticked inactive item turns inactive", Site, "News", false, false, {true, "News", false}, {true, "News", false}},
        {"an unticked unlisted item is skipped", NewProgram, "New", false, true, {}, {}},
        {"an inactive item no longer listed stays away", NewProgram, "New", true, false, {}, {}},
    };
    for (const auto& c : cases) {
        Start();
        // Settings are unlocked first to show the merge locks them again; the working list is
        // keyed by caption.
        options->AdminUnlocked = true;
        TMonitoredList work;
        work.Add(c.Caption, Chosen(c.Name, c.Caption, c.Checked, c.Active));
        const int clearsBefore = listBox.Clears;
        editor->MergeWizardResult(work, Logger());
        EXPECT_EQ(Listed(c.Name), c.ListedAfter) << c.What;
        EXPECT_EQ(Today(c.Name), c.TodayAfter) << c.What;
        // The database row exists exactly when the item is listed after the merge.
        EXPECT_EQ(SavedRows(c.Name), c.ListedAfter.Listed ? 1 : 0) << c.What;
        EXPECT_GT(listBox.Clears, clearsBefore) << c.What;
        EXPECT_EQ(listBox.Lines, TodayCaptions()) << c.What;
        EXPECT_FALSE(options->AdminUnlocked) << c.What;
    }
}

TEST_F(MonitoredListEditor, MergeTakesEveryItemInOrder)
{
    Start();
    TMonitoredList work;
    work.Add("New", Chosen(NewProgram, "New", true, true));
    work.Add("Game", Chosen(Game, "Game", false, true));
    work.Add("Another", Chosen("another.example", "Another", true, true, ItemTypeWebSite));
    editor->MergeWizardResult(work, Logger());
    EXPECT_TRUE(Listed(NewProgram).Listed);
    EXPECT_FALSE(Listed(Game).Listed);
    EXPECT_TRUE(Listed("another.example").Listed);
    // Game is unticked and so dropped. The list box shows the remaining captions in alphabetical
    // order, not in the working list's order.
    EXPECT_EQ(listBox.Lines, (std::vector<std::string>{"Another", "Editor", "New", "News"}));
}

TEST_F(MonitoredListEditor, EmptyWizardResultOnlyLocksTheSettings)
{
    Start();
    options->AdminUnlocked = true;
    TMonitoredList work;
    editor->MergeWizardResult(work, Logger());
    EXPECT_FALSE(options->AdminUnlocked);
    // An empty working list never clears the list box and leaves the three loaded items.
    EXPECT_EQ(listBox.Clears, 0);
    EXPECT_EQ(options->MonitoredList().Count(), 3);
}

TEST_F(MonitoredListEditor, FirstDeletionOfTheDayRemovesAtOnceTheSecondWaitsForFour)
{
    // Listed before Start so the options load it.
    TProgramDataFolder::List(1, NewProgram, "New");
    Start();
    // The day change makes the day's one immediate deletion available.
    options->ApplyPendingChanges();

    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::Removed);
    EXPECT_EQ(dialogs.Confirmations, std::vector<std::string>{"Game"});
    EXPECT_FALSE(Listed(Game).Listed);
    EXPECT_FALSE(Today(Game).Listed);
    EXPECT_EQ(SavedRows(Game), 0);
    EXPECT_EQ(listBox.Lines, TodayCaptions());
    // UpdateDepth 0 shows each update begun on the list box was ended.
    EXPECT_EQ(listBox.UpdateDepth, 0);

    // With the day's immediate deletion used up, the item turns inactive and its name goes into
    // the applications section of the local state file, with no notice.
    EXPECT_EQ(editor->DeleteItem("New", TodayItem(NewProgram), Logger()), TDeleteOutcome::Deferred);
    EXPECT_EQ(Listed(NewProgram), (TEntry{true, "New", false}));
    EXPECT_EQ(Today(NewProgram), (TEntry{true, "New", false}));
    EXPECT_EQ(LocalStateFile().ReadString(ApplicationsSection, NewProgram, ""), NewProgram);
    EXPECT_EQ(listBox.Lines, TodayCaptions());
    EXPECT_TRUE(dialogs.Notices.empty());
}

TEST_F(MonitoredListEditor, DeletingAnItemThatWaitsForFourOnlyTellsSo)
{
    Start();
    // Editor is already pending, so the delete only shows the notice, asks no confirmation and
    // never clears the list box.
    EXPECT_EQ(editor->DeleteItem("Editor", TodayItem(Editor), Logger()), TDeleteOutcome::AlreadyPending);
    ASSERT_EQ(dialogs.Notices.size(), 1u);
    EXPECT_EQ(dialogs.Notices[0].first, "\"Editor\" will be removed from time-limit list after 4:00 AM");
    EXPECT_EQ(dialogs.Notices[0].second, "Please Note");
    EXPECT_TRUE(dialogs.Confirmations.empty());
    EXPECT_EQ(Listed(Editor), (TEntry{true, "Editor", false}));
    EXPECT_EQ(listBox.Clears, 0);
}

TEST_F(MonitoredListEditor, DeletionNotConfirmedOrNotAllowedChangesNothing)
{
    Start();
    dialogs.Confirm = false;
    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::NotAsked);
    EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true}));
    // An empty caption or a null item returns before any confirmation, so the count stays at one.
    EXPECT_EQ(editor->DeleteItem("", TodayItem(Game), Logger()), TDeleteOutcome::NotAsked);
    EXPECT_EQ(editor->DeleteItem("Game", nullptr, Logger()), TDeleteOutcome::NotAsked);
    EXPECT_EQ(dialogs.Confirmations.size(), 1u);

    // Start keeps the same dialogs object, so the count carries over; still one shows the wrong
    // password stopped the deletion before confirming.
    Start(TEdition::AdministeredEdition);
    options->AllowUserToChangeSettings = false;
    dialogs.Confirm = true;
    dialogs.PasswordRight = false;
    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::NotAsked);
    EXPECT_EQ(dialogs.Confirmations.size(), 1u);
    EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true}));
}

TEST_F(MonitoredListEditor, AdministeredDeletionByPasswordRemovesAndLocksAgain)
{
    Start(TEdition::AdministeredEdition);
    dialogs.PasswordRight = true;
    // With the settings unlocked by the password, the item is removed at once and the settings are
    // locked again.
    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::Removed);
    EXPECT_FALSE(Listed(Game).Listed);
    EXPECT_FALSE(Today(Game).Listed);
    EXPECT_FALSE(options->AdminUnlocked);
}

TEST_F(MonitoredListEditor, DeletionTheSettingsDoNotAllowKeepsTheItem)
{
    // A prompt that lets the user through without unlocking the settings: the store changes nothing.
    Start(TEdition::AdministeredEdition);
    dialogs.PasswordRight = true;
    dialogs.OnRightPassword = [] {};
    // Both lists keep the game, and the list box still matches today's list.
    EXPECT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::Kept);
    EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true}));
    EXPECT_EQ(Today(Game), (TEntry{true, "Game", true}));
    EXPECT_EQ(listBox.Lines, TodayCaptions());
}

TEST_F(MonitoredListEditor, AListSaveThatCannotWriteIsToldAndWrittenOnceTheFileAllowsIt)
{
    const auto refuseListSaves = [](bool refuse) {
        // A trigger that aborts inserts into applications_list makes the settings database refuse
        // list saves until it is dropped.
        TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                                 refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON applications_list "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                        : "DROP TRIGGER refuse");
    };
    const struct {
        const char* What;
        std::function<void()> Change;
        std::string Name;
        bool ListedAfter;
    } cases[] = {
        {"the add wizard's merge",
         [this] {
             TMonitoredList work;
             work.Add("New", Chosen(NewProgram, "New", true, true));
             editor->MergeWizardResult(work, Logger());
         },
         NewProgram, true},
        {"a deletion",
         [this] {
             // Unlocked, so the game is removed at once, as ListedAfter false expects.
             options->AdminUnlocked = true;
             editor->DeleteItem("Game", TodayItem(Game), Logger());
         },
         Game, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        dialogs.Notices.clear();
        refuseListSaves(true);
        // The change is kept in memory and reported once with SaveFailureText. The database keeps
        // its old rows, 0 for the new program and 1 for the game, until a retry after the trigger
        // is dropped writes them.
        c.Change();
        EXPECT_EQ(dialogs.Notices, (std::vector<std::pair<std::string, std::string>>{{SaveFailureText, "Please Note"}}));
        EXPECT_EQ(Listed(c.Name).Listed, c.ListedAfter) << "the change is kept";
        EXPECT_EQ(SavedRows(c.Name), c.ListedAfter ? 0 : 1);
        EXPECT_TRUE(options->SavePending());
        EXPECT_FALSE(options->SaveIfPending()) << "still refused";

        refuseListSaves(false);
        EXPECT_TRUE(options->SaveIfPending());
        EXPECT_FALSE(options->SavePending());
        EXPECT_EQ(SavedRows(c.Name), c.ListedAfter ? 1 : 0);
    }
}

TEST_F(MonitoredListEditor, ListingAnItemAgainCancelsItsRemovalAtFour)
{
    Start();
    options->ApplyPendingChanges();
    // The day's immediate deletion goes to another item; the game's removal waits for 04:00.
    ASSERT_EQ(editor->DeleteItem("News", TodayItem(Site), Logger()), TDeleteOutcome::Removed);
    ASSERT_EQ(editor->DeleteItem("Game", TodayItem(Game), Logger()), TDeleteOutcome::Deferred);
    // The pending removal is recorded under the game's own name in the local state file.
    ASSERT_EQ(LocalStateFile().ReadString(ApplicationsSection, Game, ""), Game);

    TMonitoredList work;
    work.Add("Game", Chosen(Game, "Game", true, true));
    // Merging the game back ticked and active lists it again and drops its pending entry, which
    // then reads as the default "absent".
    editor->MergeWizardResult(work, Logger());
    EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true}));
    EXPECT_EQ(LocalStateFile().ReadString(ApplicationsSection, Game, "absent"), "absent");

    // Running the deferred deletions, as at the day change, no longer removes it.
    options->ApplyDeferredDeletions(&logger->TodayList());
    EXPECT_EQ(Listed(Game), (TEntry{true, "Game", true})) << "still listed after the day change";
    EXPECT_TRUE(Today(Game).Listed);
}

// The password prompt and the confirmation run the main window's timers: the day change replaces
// the logger, and the retry of today's totals reloads its list; either frees the row's item.
TEST_F(MonitoredListEditor, ADayChangeOrTodaysReloadInsideTheDialogsLeavesTheDeletionRight)
{
    const struct {
        const char* What;
        TEdition Edition;
        bool DayChange;
    } cases[] = {
        {"day change in the confirmation", TEdition::PersonalEdition, true},
        {"today's reload in the confirmation", TEdition::PersonalEdition, false},
        {"day change in the password prompt", TEdition::AdministeredEdition, true},
        {"today's reload in the password prompt", TEdition::AdministeredEdition, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // An item of its own for each case, listed once the store of the case before has saved.
        const std::string name = "C:\\Games\\case" + std::to_string(++run) + ".exe";
        // The old editor, logger and options are freed before the next item is written into the
        // data folder.
        editor.reset();
        logger.reset();
        options.reset();
        TProgramDataFolder::List(1, name, "Case");
        // Written false before each Start, and every case expects Removed from its deletion.
        LocalStateFile().WriteBool(CommonSection, "MonitoredItemDeleteActionProcessed", false);
        Start(c.Edition);
        // The administered computer asks for the password.
        options->AllowUserToChangeSettings = c.Edition == TEdition::PersonalEdition;
        dialogs.PasswordRight = true;
        bool changed = false;
        // Runs once, inside whichever dialog opens first: the confirmation in the personal
        // edition, the password prompt in the administered one. It either replaces the logger or
        // reloads its today list.
        dialogs.WhileOpen = [&] {
            if (changed)
                return;
            changed = true;
            if (c.DayChange)
                logger = std::make_unique<TZadoviZeroZirizudovarLogger>(ActivityDatabaseFileName());
            else
                logger->LoadToday(false);
        };
        // The item pointer is taken from today's list before the dialog. The checks show the right
        // item still leaves the new or reloaded list and the store.
        EXPECT_EQ(editor->DeleteItem("Case", TodayItem(name), Logger()), TDeleteOutcome::Removed);
        EXPECT_FALSE(Listed(name).Listed);
        EXPECT_FALSE(Today(name).Listed);
        EXPECT_EQ(SavedRows(name), 0);
        EXPECT_TRUE(Listed(Game).Listed);
        EXPECT_EQ(listBox.Lines, TodayCaptions());
        EXPECT_TRUE(changed);
        // Reset so the callback, which refers to this iteration's c and changed, is not left
        // behind once they go out of scope.
        dialogs.WhileOpen = [] {};
    }
}
