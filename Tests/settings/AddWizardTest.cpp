/*
 * Tests TAddWizard, which edits a copy of the monitored list and rebuilds a result list from it.
 * It splits the listed items into sites and applications, adds typed sites and programs, takes
 * scan results and toggles ticks. The fixture stores a game, a site and an inactive site, and
 * Start loads a fresh TOptions in the administered edition under a chosen edit mode, so each run
 * begins from the stored list. The prompts are faked: notices are recorded, the password answer is
 * preset, and WhileOpen runs code while a prompt is open, as the window's painting would. StateIn
 * reads an entry's caption, active and checked flags by name from the result or from a view.
 */
#include "settings/AddWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "skin/TimeLimitEntry.h"
#include "storage/Options.h"
#include "settings/TypedSite.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeProgramRegistry.h"
#include "support/FakeProgramShell.h"
#include "support/FakeRunningProcesses.h"
#include "support/ProgramDataFolder.h"

namespace {

// Item names as the wizard stores them; OwnProgram is the path handed to the wizard as the
// program's own.
const std::string Game = "C:\\Games\\game.exe";
const std::string News = "news.example";
const std::string OldSite = "old.example";
const std::string OwnProgram = "C:\\Program Files\\Keldrami\\Keldrami.exe";

// Records each notice with its caption and answers password prompts with PasswordRight, counting
// how many were asked.
class TFakePrompts : public IAddWizardPrompts {
public:
    bool PasswordRight = false;
    int PasswordsAsked = 0;
    std::vector<std::pair<std::string, std::string>> Notices;
    // What the window does while a prompt is open: it paints its rows, for one.
    std::function<void()> WhileOpen = [] {};

    // The notice is recorded before WhileOpen runs, so painting code can already see it.
    void ShowNotice(const std::string& text, const std::string& caption) override
    {
        Notices.emplace_back(text, caption);
        WhileOpen();
    }
    bool AskPassword() override
    {
        ++PasswordsAsked;
        WhileOpen();
        return PasswordRight;
    }
};

// Compares caption, active and checked, member by member, through the defaulted ==.
struct TState {
    std::string Caption;
    bool Active = false;
    bool Checked = false;
    bool operator==(const TState&) const = default;
};

// Prints a state in gtest failure messages.
std::ostream& operator<<(std::ostream& out, const TState& s)
{
    return out << s.Caption << (s.Active ? " active" : " inactive") << (s.Checked ? " checked" : "");
}

// Gives nullopt when the name is not in the list, so tests can check that an entry is gone.
std::optional<TState> StateIn(const TMonitoredList& list, const std::string& name)
{
    const int index = list.IndexOfName(name);
    if (index < 0)
        return std::nullopt;
    const TMonitoredItem& item = list.Items(index);
    return TState{item.Caption, item.Active, item.Checked};
}

std::vector<std::string> Captions(const TMonitoredList& list)
{
    std::vector<std::string> captions;
    for (int i = 0; i < list.Count(); ++i)
        captions.push_back(list.Items(i).Caption);
    return captions;
}

// The name is expected to be in the list; a missing name fails the test.
TMonitoredItem& ItemIn(TMonitoredList& list, const std::string& name)
{
    const int index = list.IndexOfName(name);
    EXPECT_GE(index, 0) << name;
    return list.Items(index);
}

class AddWizard : public ::testing::Test {
protected:
    // The wizard is destroyed before the options it was built over.
    void TearDown() override
    {
        wizard.reset();
        options.reset();
    }
    void SetUp() override
    {
        // Stores the game, the News site and the Old site; the final false makes Old the inactive
        // listed site.
        TProgramDataFolder::List(1, Game, "Game");
        TProgramDataFolder::List(2, News, "News");
        TProgramDataFolder::List(2, OldSite, "Old", false);
        Start();
    }

    // A new run of the wizard over a freshly loaded store.
    void Start(TEditMode mode = UserChanges)
    {
        wizard.reset();
        options.reset();
        // Each Start reloads from the stored files: users may change settings unless the mode is
        // NoChanges, and the administrator is unlocked only in AdminChanges.
        options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
        options->AllowUserToChangeSettings = mode != NoChanges;
        options->AdminUnlocked = mode == AdminChanges;
        // The result is emptied so that it shows only what this run of the wizard writes.
        result.Clear();
        wizard = std::make_unique<TAddWizard>(*options, options->MonitoredList(), result, prompts,
                                              TProgramLookup{registry, shell, processes}, OwnProgram);
    }

    bool AddSite(const std::string& text, const std::string& tag = "")
    {
        return wizard->AddTyped(text, tag, ItemTypeWebSite);
    }
    bool AddApp(const std::string& text, const std::string& tag = "")
    {
        return wizard->AddTyped(text, tag, ItemTypeApplication);
    }
    // SiteRow reads ExistingSites as it is, while ScanRow and AppsRow rebuild their view first
    // (the scan view unfiltered), so the reference returned points into the fresh view.
    TMonitoredItem& SiteRow(const std::string& name) { return ItemIn(wizard->ExistingSites(), name); }
    TMonitoredItem& ScanRow(const std::string& name)
    {
        wizard->RebuildScanView("");
        return ItemIn(wizard->ScanView(), name);
    }
    TMonitoredItem& AppsRow(const std::string& name)
    {
        wizard->RebuildAppsView();
        return ItemIn(wizard->AppsView(), name);
    }
    // Each line has the form "path=caption" and becomes an entry in the wizard's scan results.
    void Found(const std::vector<std::string>& lines) { AddApplications(lines, &wizard->ScanResults()); }

    TProgramDataFolder folder;
    // A fixed clock at 10:00 on a set day.
    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    TFakePrompts prompts;
    TFakeProgramRegistry registry;
    TFakeProgramShell shell;
    TFakeRunningProcesses processes;
    std::unique_ptr<TOptions> options;
    TMonitoredList result;
    std::unique_ptr<TAddWizard> wizard;
};

}  // namespace

// Sites come sorted by caption, the apps view holds only the game, and no run-order or deletion
// flag is set yet.
TEST_F(AddWizard, StartsWithTheListedItemsTickedAndSplitByKind)
{
    EXPECT_EQ(Captions(wizard->ExistingSites()), (std::vector<std::string>{"News", "Old"}));
    EXPECT_EQ(StateIn(wizard->ExistingSites(), News), (TState{"News", true, true}));
    wizard->RebuildAppsView();
    EXPECT_EQ(Captions(wizard->AppsView()), (std::vector<std::string>{"Game"}));
    EXPECT_FALSE(wizard->ScanFirst());
    EXPECT_FALSE(wizard->NameFirst());
    EXPECT_FALSE(wizard->DeletionUsed());
}

// Each case starts a new run: tags and text are trimmed, a blank tag falls back to the trimmed
// text, the same name with the same tag is refused with a notice, another tag renames in place,
// application paths match in any letter case, and the program's own path is refused.
TEST_F(AddWizard, TypedTextIsAddedRenamesOrIsRefusedByWhatIsListed)
{
    using TNotice = std::optional<std::pair<std::string, std::string>>;
    struct TCase {
        const char* What;
        std::uint8_t Type;
        std::string Text;
        std::string Tag;
        bool Done;
        TNotice Notice;
        // The result's entry of that name afterwards; none when it is not there.
        std::string Name;
        std::optional<TState> Entry;
    };
    const std::vector<TCase> cases = {
        {"a new site, the tag trimmed", ItemTypeWebSite, "mail.example", "  Mail ", true, {}, "mail.example",
         TState{"Mail", true, true}},
        {"the trimmed text when the tag is blank", ItemTypeWebSite, " spaced.example\t ", "   ", true, {},
         "spaced.example", TState{"spaced.example", true, true}},
        {"a listed site with blanks around", ItemTypeWebSite, "  news.example  ", "News", false,
         TNotice{{SiteListedAsSiteText, "Please note"}}, News, TState{"News", true, true}},
        {"nothing but blanks", ItemTypeWebSite, "   ", "Tag", false, {}, "", std::nullopt},
        {"a new application by name", ItemTypeApplication, "C:\\Tools\\tool.exe", "Tool", true, {},
         "C:\\Tools\\tool.exe", TState{"Tool", true, true}},
        {"nothing typed", ItemTypeWebSite, "", "Tag", false, {}, "", std::nullopt},
        {"the program itself", ItemTypeApplication, "c:\\program files\\keldrami\\KELDRAMI.EXE", "", false,
         TNotice{{"\"Keldrami\" could not be added to time-limit list", PleaseNoteCaption}},
         "c:\\program files\\keldrami\\KELDRAMI.EXE", std::nullopt},
        {"the same site with the same tag", ItemTypeWebSite, News, "News", false,
         TNotice{{SiteListedAsSiteText, "Please note"}}, News, TState{"News", true, true}},
        {"the same site with another tag", ItemTypeWebSite, News, "Daily news", true, {}, News,
         TState{"Daily news", true, true}},
        {"a site named like a listed application", ItemTypeWebSite, Game, "Game", false,
         TNotice{{SiteListedAsApplicationText, "Please note"}}, Game, TState{"Game", true, true}},
        {"an application named like a listed site", ItemTypeApplication, News, "News", false,
         TNotice{{ApplicationListedAsSiteText, "Please note"}}, News, TState{"News", true, true}},
        {"the same application in other letters with the same tag", ItemTypeApplication, "c:\\games\\GAME.exe",
         "Game", false, TNotice{{ApplicationListedAsApplicationText, "Please note"}}, Game,
         TState{"Game", true, true}},
        {"the same application with another tag", ItemTypeApplication, Game, "Chess", true, {}, Game,
         TState{"Chess", true, true}},
        {"an inactive listed site", ItemTypeWebSite, OldSite, "", true, {}, OldSite, TState{"Old", true, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        prompts.Notices.clear();
        // AddTyped returns whether the add was done; at most one notice is expected.
        EXPECT_EQ(wizard->AddTyped(c.Text, c.Tag, c.Type), c.Done);
        if (c.Notice.has_value()) {
            ASSERT_EQ(prompts.Notices.size(), 1u);
            EXPECT_EQ(prompts.Notices[0], *c.Notice);
        } else {
            EXPECT_TRUE(prompts.Notices.empty());
        }
        // An empty Name means there is no result entry to check.
        if (!c.Name.empty()) {
            EXPECT_EQ(StateIn(result, c.Name), c.Entry);
        }
    }
}

// " Games " trims to the tag already stored, so it is refused with the duplicate notice; "Arcade"
// renames the same entry, which is then sorted under its new caption in both lists.
TEST_F(AddWizard, TheSameAddressTwiceGivesTheDuplicateMessageAndAnotherTagRenamesInPlace)
{
    ASSERT_TRUE(AddSite("games.example", "Games"));
    EXPECT_FALSE(AddSite("games.example", " Games "));
    ASSERT_EQ(prompts.Notices.size(), 1u);
    EXPECT_EQ(prompts.Notices[0].first, SiteListedAsSiteText);
    EXPECT_TRUE(AddSite("games.example", "Arcade"));
    // Still one entry, sorted under its new caption.
    EXPECT_EQ(Captions(wizard->ExistingSites()), (std::vector<std::string>{"Arcade", "News", "Old"}));
    EXPECT_EQ(Captions(result), (std::vector<std::string>{"Arcade", "Game", "News", "Old"}));
}

// longHost is MaxHostLength - 4 letters plus ".com", exactly the longest host; one more letter in
// front is refused, with or without a scheme, while the length of the path does not count.
TEST_F(AddWizard, TypedTextThatCouldNeverMatchIsRefused)
{
    const std::string longHost = std::string(MaxHostLength - 4, 'a') + ".com";
    registry.AppPaths["excel.exe"] = "C:\\Office\\EXCEL.EXE";
    shell.SearchPath["notepad.exe"] = "C:\\windows\\system32\\notepad.exe";
    struct TCase {
        const char* What;
        std::uint8_t Type;
        std::string Text;
        // The notice shown; none when the text is listed under Name.
        std::string Notice;
        std::string Name;
    };
    // Typed program names are resolved through the registry's App Paths or the shell's search
    // path, without needing an extension, a full path is taken as typed, and a name found nowhere
    // gets a notice that quotes it.
    const std::vector<TCase> cases = {
        {"a blank inside a site", ItemTypeWebSite, "my site.com", SiteBlankText, ""},
        {"a tab inside a site", ItemTypeWebSite, "my\tsite.com", SiteControlCharacterText, ""},
        {"a line break inside a site", ItemTypeWebSite, "my\r\nsite.com", SiteControlCharacterText, ""},
        {"a host one past the longest", ItemTypeWebSite, "a" + longHost, SiteTooLongText, ""},
        {"a host one past the longest after the scheme", ItemTypeWebSite, "https://a" + longHost + "/x",
         SiteTooLongText, ""},
        {"the longest host with a long path", ItemTypeWebSite, "http://" + longHost + "/" + std::string(300, 'p'),
         "", "http://" + longHost + "/" + std::string(300, 'p')},
        {"a program registered under App Paths", ItemTypeApplication, " excel.exe ", "", "C:\\Office\\EXCEL.EXE"},
        {"a program on the search path, named without extension", ItemTypeApplication, "notepad", "",
         "C:\\windows\\system32\\notepad.exe"},
        {"a program found nowhere", ItemTypeApplication, "nowhere.exe",
         "\"nowhere.exe\" could not be found on this computer. Please choose the program's file with \"Browse\".",
         ""},
        {"a full path as typed", ItemTypeApplication, "D:\\Games\\chess.exe", "", "D:\\Games\\chess.exe"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        prompts.Notices.clear();
        // The add succeeds exactly when no notice is expected.
        EXPECT_EQ(wizard->AddTyped(c.Text, "Tag", c.Type), c.Notice.empty());
        if (c.Notice.empty()) {
            EXPECT_TRUE(prompts.Notices.empty());
            EXPECT_EQ(StateIn(result, c.Name), (TState{"Tag", true, true}));
        } else {
            ASSERT_EQ(prompts.Notices.size(), 1u);
            EXPECT_EQ(prompts.Notices[0], std::make_pair(c.Notice, std::string("Please note")));
            // Rebuilt by hand, so the check covers the whole result and not only what the refused
            // add touched.
            wizard->RebuildResult();
            EXPECT_EQ(Captions(result), (std::vector<std::string>{"Game", "News", "Old"})) << "nothing added";
        }
    }
}

// The application list's rows point at the apps view's items, which only an add that was done
// replaces (the window refills the list after it); a refused add, and any add of a site, leave
// them in place, also while the notice is open and the window paints.
TEST_F(AddWizard, AnAddThatDoesNotRefillTheApplicationListLeavesItsRowsInPlace)
{
    // After the tool is added, the row pointer comes from a rebuilt apps view, and WhileOpen reads
    // through it for each notice; an add that replaced the view's items would show up in painted
    // or in the address check below.
    const std::string tool = "C:\\Tools\\tool.exe";
    const struct {
        const char* What;
        std::uint8_t Type;
        std::string Text;
        std::string Tag;
        bool Done;
    } cases[] = {
        {"the same application again", ItemTypeApplication, tool, "Tool", false},
        {"the program itself", ItemTypeApplication, OwnProgram, "", false},
        {"a site named like the application", ItemTypeWebSite, tool, "Tool", false},
        {"a new site", ItemTypeWebSite, "mail.example", "Mail", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        ASSERT_TRUE(AddApp(tool, "Tool"));
        const TMonitoredItem* row = &AppsRow(tool);
        std::vector<std::string> painted;
        prompts.WhileOpen = [&] { painted.push_back(row->Caption); };
        prompts.Notices.clear();
        EXPECT_EQ(wizard->AddTyped(c.Text, c.Tag, c.Type), c.Done);
        // One "Tool" is painted for each notice shown, and none when no notice is shown.
        EXPECT_EQ(painted, std::vector<std::string>(prompts.Notices.size(), "Tool"));
        EXPECT_EQ(row->Caption, "Tool");
        EXPECT_EQ(&ItemIn(wizard->AppsView(), tool), row);
        prompts.WhileOpen = [] {};
    }
}

// 7 is not an item type; the exception's message names the value, and FAIL catches the case where
// nothing is thrown.
TEST_F(AddWizard, AnUnknownItemTypeIsRefused)
{
    try {
        wizard->AddTyped("x", "", 7);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "AMonitoredItemType type = 7 is not allowed");
    }
}

// An administrator unticks at once; a user with the deletion still unused unticks and uses it;
// once it is used, the untick is deferred and the item is greyed (inactive and unticked); with no
// changes allowed, the password decides and is asked once. Finish carries the state into the
// result.
TEST_F(AddWizard, UntickingAListedItemFollowsWhatTheSettingsAllow)
{
    struct TCase {
        const char* What;
        TEditMode Mode;
        bool DeletionProcessed;
        bool PasswordRight;
        TToggleOutcome Outcome;
        TState After;
        bool DeletionUsed;
        int PasswordsAsked;
    };
    const std::vector<TCase> cases = {
        {"administrator", AdminChanges, true, false, TToggleOutcome::Changed, {"News", true, false}, false, 0},
        {"user with the deletion left", UserChanges, false, false, TToggleOutcome::Changed, {"News", true, false},
         true, 0},
        {"user with the deletion used", UserChanges, true, false, TToggleOutcome::Deferred, {"News", false, false},
         false, 0},
        {"no changes, password passed", NoChanges, true, true, TToggleOutcome::Changed, {"News", true, false}, false,
         1},
        {"no changes, password refused", NoChanges, true, false, TToggleOutcome::Unchanged, {"News", true, true},
         false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Start(c.Mode);
        // Set on the freshly loaded options before the toggle reads it.
        options->SetMonitoredItemDeleteActionProcessed(c.DeletionProcessed);
        prompts.PasswordRight = c.PasswordRight;
        prompts.PasswordsAsked = 0;
        EXPECT_EQ(wizard->Toggle(SiteRow(News)), c.Outcome);
        EXPECT_EQ(StateIn(wizard->ExistingSites(), News), c.After);
        EXPECT_EQ(wizard->DeletionUsed(), c.DeletionUsed);
        EXPECT_EQ(prompts.PasswordsAsked, c.PasswordsAsked);
        wizard->Finish();
        EXPECT_EQ(StateIn(result, News), c.After);
    }
}

// Toggling marks the deletion as used within the run only; Finish writes it to the store, so the
// next run reloads it and its untick is deferred.
TEST_F(AddWizard, TheOneImmediateDeletionIsMarkedUsedAtFinishSoTheNextUntickOnlyGreys)
{
    options->SetMonitoredItemDeleteActionProcessed(false);
    Start();
    ASSERT_FALSE(options->MonitoredItemDeleteActionProcessed());
    EXPECT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Changed);
    EXPECT_TRUE(wizard->DeletionUsed());
    EXPECT_FALSE(options->MonitoredItemDeleteActionProcessed()) << "only Finish marks it";
    wizard->Finish();
    EXPECT_TRUE(options->MonitoredItemDeleteActionProcessed());

    Start();
    EXPECT_TRUE(options->MonitoredItemDeleteActionProcessed()) << "kept in the local state file";
    EXPECT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Deferred);
    EXPECT_EQ(StateIn(wizard->ExistingSites(), News), (TState{"News", false, false}));
}

// News uses the one deletion, so unticking the game is deferred; ticking News again gives the
// deletion back, and unticking it again uses it. After Finish, News is active and unticked, the
// game inactive and unticked.
TEST_F(AddWizard, TheDeletionCountsOnceWithinARunAndComesBackWhenItsItemIsTickedAgain)
{
    options->SetMonitoredItemDeleteActionProcessed(false);
    Start();
    ASSERT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Changed);
    EXPECT_EQ(wizard->Toggle(ScanRow(Game)), TToggleOutcome::Deferred);
    EXPECT_EQ(StateIn(wizard->ScanView(), Game), (TState{"Game", false, false}));

    // News ticked again: its deletion was not used after all, and the next untick may use it.
    EXPECT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Changed);
    EXPECT_FALSE(wizard->DeletionUsed());
    EXPECT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Changed);
    EXPECT_TRUE(wizard->DeletionUsed());
    wizard->Finish();
    EXPECT_EQ(StateIn(result, News), (TState{"News", true, false}));
    EXPECT_EQ(StateIn(result, Game), (TState{"Game", false, false}));
}

// Under NoChanges, items added or found in this run toggle without a password; after unticking,
// the site of this run stays in the result unticked, while the two applications leave the result
// but stay offered in their views.
TEST_F(AddWizard, ItemsOfThisRunAreUntickedWithoutAskingAndLeaveTheResult)
{
    Start(NoChanges);
    ASSERT_TRUE(AddSite("mail.example", "Mail"));
    ASSERT_TRUE(AddApp("C:\\Tools\\tool.exe", "Tool"));
    Found({"C:\\Found\\chess.exe=Chess"});
    ASSERT_EQ(wizard->Toggle(ScanRow("C:\\Found\\chess.exe")), TToggleOutcome::Changed);
    wizard->RebuildResult();
    EXPECT_EQ(Captions(result), (std::vector<std::string>{"Chess", "Game", "Mail", "News", "Old", "Tool"}));

    EXPECT_EQ(wizard->Toggle(SiteRow("mail.example")), TToggleOutcome::Changed);
    EXPECT_EQ(wizard->Toggle(AppsRow("C:\\Tools\\tool.exe")), TToggleOutcome::Changed);
    EXPECT_EQ(wizard->Toggle(AppsRow("C:\\Found\\chess.exe")), TToggleOutcome::Changed);
    EXPECT_EQ(prompts.PasswordsAsked, 0);
    wizard->RebuildResult();
    EXPECT_EQ(StateIn(result, "mail.example"), (TState{"Mail", true, false}));
    EXPECT_EQ(StateIn(result, "C:\\Tools\\tool.exe"), std::nullopt);
    EXPECT_EQ(StateIn(result, "C:\\Found\\chess.exe"), std::nullopt);
    // Both are still offered, unticked, and ticking brings them back.
    EXPECT_EQ(StateIn(wizard->AppsView(), "C:\\Tools\\tool.exe"), (TState{"Tool", true, false}));
    EXPECT_EQ(StateIn(wizard->ScanResults(), "C:\\Found\\chess.exe"), (TState{"Chess", true, false}));
    wizard->Toggle(AppsRow("C:\\Tools\\tool.exe"));
    wizard->Toggle(ScanRow("C:\\Found\\chess.exe"));
    wizard->RebuildResult();
    EXPECT_EQ(StateIn(result, "C:\\Tools\\tool.exe"), (TState{"Tool", true, true}));
    EXPECT_EQ(StateIn(result, "C:\\Found\\chess.exe"), (TState{"Chess", true, true}));
}

// As administrator both items are unticked first; adding them again under a blank tag ticks them
// back, keeps their captions and shows no notice.
TEST_F(AddWizard, AddingAnUntickedListedItemTicksItAgain)
{
    Start(AdminChanges);
    ASSERT_EQ(wizard->Toggle(SiteRow(News)), TToggleOutcome::Changed);
    ASSERT_EQ(wizard->Toggle(AppsRow(Game)), TToggleOutcome::Changed);
    EXPECT_TRUE(AddSite(News));
    EXPECT_TRUE(AddApp(Game));
    EXPECT_EQ(StateIn(result, News), (TState{"News", true, true}));
    EXPECT_EQ(StateIn(result, Game), (TState{"Game", true, true}));
    EXPECT_TRUE(prompts.Notices.empty());
}

// A site added in this run is removed outright; a listed site is only unticked, and deleting it
// again changes nothing.
TEST_F(AddWizard, DeleteRemovesASiteOfThisRunAndUnticksAListedOne)
{
    Start(AdminChanges);
    ASSERT_TRUE(AddSite("mail.example", "Mail"));
    EXPECT_EQ(wizard->DeleteSite(SiteRow("mail.example")), TToggleOutcome::Changed);
    EXPECT_EQ(Captions(wizard->ExistingSites()), (std::vector<std::string>{"News", "Old"}));
    EXPECT_EQ(wizard->DeleteSite(SiteRow(News)), TToggleOutcome::Changed);
    EXPECT_EQ(StateIn(wizard->ExistingSites(), News), (TState{"News", true, false}));
    EXPECT_EQ(wizard->DeleteSite(SiteRow(News)), TToggleOutcome::Unchanged) << "already unticked";
}

// The result is rebuilt by adds and by Finish, not by toggles, so News stays ticked there until
// Finish.
TEST_F(AddWizard, TheResultHoldsWhatTheLastAddLeftUntilFinish)
{
    Start(AdminChanges);
    ASSERT_TRUE(AddSite("mail.example", "Mail"));
    EXPECT_EQ(StateIn(result, "mail.example"), (TState{"Mail", true, true}));
    wizard->Toggle(SiteRow(News));
    EXPECT_EQ(StateIn(result, News), (TState{"News", true, true})) << "ticks do not rebuild it";
    wizard->Finish();
    EXPECT_EQ(StateIn(result, News), (TState{"News", true, false}));
}

// The lists are sorted by caption; which came first decides whose entry a view shows when a
// program is both found and added by name.
TEST_F(AddWizard, TheViewsFollowWhatCameFirstANameOrAScan)
{
    // Adds Zed and Yak by name and unticks Yak in the apps view, with the scan begun either before
    // or after the names; then both are found under "found" captions and Yak is toggled in the
    // scan view.
    const auto run = [&](bool scanFirst) {
        Start();
        if (scanFirst)
            wizard->BeginScan();
        AddApp("C:\\Zed\\zed.exe", "Zed");
        AddApp("C:\\Yak\\yak.exe", "Yak");
        wizard->Toggle(AppsRow("C:\\Yak\\yak.exe"));
        if (!scanFirst)
            wizard->BeginScan();
        Found({"C:\\Zed\\zed.exe=Zed found", "C:\\Yak\\yak.exe=Yak found"});
        wizard->Toggle(ScanRow("C:\\Yak\\yak.exe"));
        wizard->RebuildScanView("");
        wizard->RebuildAppsView();
    };
    // With the names first, both views show the named entries; with the scan first, both show the
    // found ones.
    run(false);
    EXPECT_TRUE(wizard->NameFirst());
    EXPECT_FALSE(wizard->ScanFirst());
    EXPECT_EQ(StateIn(wizard->ScanView(), "C:\\Zed\\zed.exe"), (TState{"Zed", true, true}));
    EXPECT_EQ(StateIn(wizard->AppsView(), "C:\\Yak\\yak.exe"), (TState{"Yak", true, false}));

    run(true);
    EXPECT_FALSE(wizard->NameFirst());
    EXPECT_TRUE(wizard->ScanFirst());
    EXPECT_EQ(StateIn(wizard->ScanView(), "C:\\Zed\\zed.exe"), (TState{"Zed found", true, false}));
    EXPECT_EQ(StateIn(wizard->AppsView(), "C:\\Yak\\yak.exe"), (TState{"Yak found", true, true}));
    // Whatever the views show, the result takes the ticked entries, added by name before chosen.
    wizard->Finish();
    EXPECT_EQ(StateIn(result, "C:\\Zed\\zed.exe"), (TState{"Zed", true, true}));
    EXPECT_EQ(StateIn(result, "C:\\Yak\\yak.exe"), (TState{"Yak found", true, true}));

    // A site added first sets neither flag.
    Start();
    AddSite("mail.example");
    EXPECT_FALSE(wizard->NameFirst());
}

// The filter keeps captions holding "sOL" in any letter case, and includes the listed Solo Game
// although the scan did not find it.
TEST_F(AddWizard, TheFilterKeepsTheApplicationsWhoseCaptionHoldsItInAnyCase)
{
    // The store saves when it goes, so it goes before the database changes.
    TearDown();
    TProgramDataFolder::List(1, "C:\\Solo\\solo.exe", "Solo Game");
    Start();
    wizard->BeginScan();
    Found({"C:\\S\\solitaire.exe=Solitaire", "C:\\P\\panel.exe=SOLAR Panel", "C:\\C\\chess.exe=Chess",
           "C:\\Games\\game.exe=Game found"});
    wizard->RebuildScanView("sOL");
    EXPECT_EQ(Captions(wizard->ScanView()), (std::vector<std::string>{"SOLAR Panel", "Solitaire", "Solo Game"}));
    // The listed game and its found copy share a path, so the unfiltered view shows it once, under
    // the listed caption "Game".
    wizard->RebuildScanView("");
    EXPECT_EQ(Captions(wizard->ScanView()),
              (std::vector<std::string>{"Chess", "Game", "SOLAR Panel", "Solitaire", "Solo Game"}))
        << "a found program already listed shows once";
}
