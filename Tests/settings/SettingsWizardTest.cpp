/*
 * Drives the settings wizard end to end over the settings database and local state file in the
 * program data folder, with fakes for every dialog it would show. The fixture opens a store for a
 * chosen edition and builds the wizard over it, the appearance, the skins list, the skins folder
 * and a policy. Tests then move through pages with StepNext and StepBack and read the store, the
 * database and the local state file afterwards. They cover the page order, the once-a-day rules of
 * the personal edition, the password page, appearance previews that a cancel undoes, and what a
 * policy locks or adds.
 */
#include "settings/SettingsWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Appearance.h"
#include "core/ProgramIdentity.h"
#include "core/IniFile.h"
#include "platform/ProgramPaths.h"
#include "skin/CommonDialogs.h"
#include "storage/Md5.h"
#include "storage/Policy.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/ListedItems.h"
#include "support/ProgramDataFolder.h"

namespace {

// A fixed instant for the fake clock, so every time the store and wizard read is the same in each
// run.
const TDateTime Morning = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);
const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";
const std::string Site = "news.example";
const std::string Forest = "C:\\Program Files\\Keldrami\\Skins\\Forest.jpg";
const std::string Lake = "C:\\Program Files\\Keldrami\\Skins\\Lake.png";
const std::string OwnPicture = "D:\\Pictures\\mine.png";
// Set as the program's own path in SetUp, so lists the wizard builds drop it.
const std::string OwnProgram = "C:\\Program Files\\Keldrami\\Keldrami.exe";

using TStep = TSettingsWizard::TStep;

// Records every message, focus request and delete confirmation and answers with the configured
// values, so tests can check what the wizard asked of the user.
class TFakeWizardDialogs : public ISettingsWizardDialogs {
public:
    std::vector<std::pair<std::string, std::string>> Messages;
    std::vector<std::string> Focused;
    std::vector<std::string> Confirmations;
    bool Confirm = true;
    // What the user leaves in the add wizard's result list.
    std::function<void(TMonitoredList& current, TMonitoredList& result)> AddWizard = [](TMonitoredList&, TMonitoredList&) {};
    int PasswordChanges = 0;
    int LoginPages = 0;

    void ShowMessage(const std::string& text, const std::string& caption) override { Messages.emplace_back(text, caption); }
    void FocusPasswordField() override { Focused.push_back("password"); }
    void FocusTimeLimitField() override { Focused.push_back("time limit"); }
    bool ConfirmDelete(const std::string& caption) override
    {
        Confirmations.push_back(caption);
        return Confirm;
    }
    void RunAddWizard(TOptions&, TMonitoredList& current, TMonitoredList& result) override { AddWizard(current, result); }
    // Counts the call and reports a change made, without touching the store.
    bool ChangePassword(TOptions&) override
    {
        ++PasswordChanges;
        return true;
    }
    void OpenLoginPage() override { ++LoginPages; }
    // The mean colour of the picture in use; the tests set it with the picture.
    std::optional<int> PictureColor;
    std::optional<int> BackgroundPictureColor() override { return PictureColor; }
};

// SelectColor ignores its starting colour and returns Color; OpenFile records the request and
// returns File, where an empty optional stands for a cancelled dialog.
class TFakeCommonDialogs : public TCommonDialogs {
public:
    std::optional<int> Color;
    std::optional<std::string> File;
    std::vector<TOpenFileRequest> FileRequests;

    std::optional<int> SelectColor(int) override { return Color; }
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override
    {
        FileRequests.push_back(request);
        return File;
    }
};

// Caption and state of each entry, in list order: "Game", "-Game" for an inactive one.
std::vector<std::string> Entries(const TMonitoredList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back((list.Items(i).Active ? "" : "-") + list.Items(i).Caption);
    return entries;
}

class SettingsWizard : public ::testing::Test {
protected:
    // A store as the program loads it, with one game and one site listed and a limit of one hour.
    void SetUp() override
    {
        SetOwnExecutablePath(OwnProgram);
        TProgramDataFolder::List(1, Game, "Game");
        TProgramDataFolder::List(2, Site, "News");
        // The IsNotFirstRun row means the store loads as already set up; whether the wizard treats
        // the run as a first one comes only from Open's argument.
        TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                                 "INSERT INTO settings VALUES('TimeLimitSeconds', '3600'), ('IsNotFirstRun', '1')");
    }

    void Open(TEdition edition, bool firstRun)
    {
        // Destroyed first because it was built on the store that the next line replaces.
        wizard.reset();
        options = std::make_unique<TOptions>(ProgramStoreFiles(), edition);
        wizard = std::make_unique<TSettingsWizard>(*options, LocalStateFile(), appearance, dialogs, common, skins,
                                                   "C:\\Program Files\\Keldrami\\Skins\\", policy);
        wizard->Start(firstRun);
    }

    // "Next >" until the page is active; false when a step did not move.
    bool NextTo(TSettingsPage page)
    {
        // Stepping past the last page applies the wizard, so a page the walk never reaches, such
        // as Logon in the personal edition, makes NextTo return false after applying.
        while (wizard->ActivePage() != page)
            if (wizard->StepNext() != TStep::Moved)
                return false;
        return true;
    }

    std::vector<TSettingsPage> Walk()
    {
        std::vector<TSettingsPage> pages{*wizard->ActivePage()};
        // The last StepNext is not Moved because it applies the wizard, so a walk ends it; tests
        // that walk again reopen first.
        while (wizard->StepNext() == TStep::Moved)
            pages.push_back(*wizard->ActivePage());
        return pages;
    }

    static std::string StoredSetting(const std::string& name)
    {
        auto table = TSQLiteDatabase(SettingsDatabaseFileName())
                         .GetTable("SELECT value FROM settings WHERE name = " + QuotedSql(name));
        // An empty string stands for a setting with no row.
        return table->RowCount() == 0 ? "" : table->AsText(0);
    }
    static std::vector<std::string> StoredList(const std::string& table)
    {
        std::vector<std::string> rows;
        auto rowsRead = TSQLiteDatabase(SettingsDatabaseFileName())
                            .GetTable("SELECT caption, active FROM " + table + " ORDER BY caption");
        for (int row = 0; row < rowsRead->RowCount(); ++row, rowsRead->Next())
            rows.push_back((rowsRead->AsText(1) == "1" ? "" : "-") + rowsRead->AsText(0));
        return rows;
    }

    TProgramDataFolder folder;
    TFakeProgramClock clock{Morning};
    // The file check given to the appearance answers true only for OwnPicture.
    TAppearance appearance{LocalStateFile, [](const std::string& path) { return path == OwnPicture; }};
    TFakeWizardDialogs dialogs;
    TFakeCommonDialogs common;
    // Skins as name=path pairs; the names become rows of the image list between "Custom..." and
    // "<No Image>".
    std::vector<std::string> skins{"Forest=" + Forest, "Lake=" + Lake};
    TPolicy policy;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TSettingsWizard> wizard;
};

TEST_F(SettingsWizard, PagesInOrderWithTheLogonPageOnlyInTheAdministeredEdition)
{
    using P = TSettingsPage;
    // Collects each page's step caption, the same way Walk collects the pages.
    const auto stepsOfWalk = [&] {
        std::vector<std::string> steps{wizard->StepText()};
        while (wizard->StepNext() == TStep::Moved)
            steps.push_back(wizard->StepText());
        return steps;
    };
    Open(TEdition::PersonalEdition, false);
    EXPECT_EQ(Walk(), (std::vector<P>{P::Background, P::MonitoredList, P::Expiration, P::Reminder}));
    // Reopened because the walk before applied the wizard.
    Open(TEdition::PersonalEdition, false);
    EXPECT_EQ(stepsOfWalk(), (std::vector<std::string>{"Step 1 of 4", "Step 2 of 4", "Step 3 of 4", "Step 4 of 4"}));

    Open(TEdition::AdministeredEdition, false);
    EXPECT_EQ(Walk(), (std::vector<P>{P::Background, P::Logon, P::MonitoredList, P::Expiration, P::Reminder}));
    Open(TEdition::AdministeredEdition, false);
    EXPECT_EQ(wizard->StepText(), "Step 1 of 5");
    ASSERT_TRUE(NextTo(P::Logon));
    EXPECT_EQ(wizard->StepText(), "Step 2 of 5");

    Open(TEdition::PersonalEdition, false);
    ASSERT_TRUE(NextTo(P::Reminder));
    EXPECT_EQ(wizard->StepBack(), TStep::Moved);
    EXPECT_EQ(wizard->ActivePage(), P::Expiration);
    EXPECT_EQ(wizard->StepBack(), TStep::Moved);
    EXPECT_EQ(wizard->StepBack(), TStep::Moved);
    EXPECT_EQ(wizard->ActivePage(), P::Background);
    // Back on the first page cancels instead of moving.
    EXPECT_EQ(wizard->StepBack(), TStep::Cancelled);
}

TEST_F(SettingsWizard, FirstPersonalRunAppliesEveryChangeAtOnce)
{
    Open(TEdition::PersonalEdition, true);
    EXPECT_TRUE(options->AdminUnlocked);
    EXPECT_EQ(options->EditMode(), AdminChanges);

    ASSERT_TRUE(NextTo(TSettingsPage::MonitoredList));
    dialogs.AddWizard = [](TMonitoredList&, TMonitoredList& result) {
        AddListed(result, {.Name = Editor, .Caption = "Editor", .Checked = true});
    };
    wizard->AddClick();
    TMonitoredList& work = wizard->Work();
    // In AdminChanges mode a confirmed delete removes the row from the working list at once
    // instead of greying it.
    ASSERT_TRUE(wizard->DeleteClick("Game", &work.Items(work.IndexOfName(Game))));
    EXPECT_EQ(dialogs.Confirmations, std::vector<std::string>{"Game"});
    EXPECT_EQ(Entries(work), (std::vector<std::string>{"Editor", "News"})) << "deleted at once";

    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    EXPECT_EQ(wizard->TimeLimitText(), "01:00");
    wizard->SetTimeLimitText("04:00");
    // Row 1 of the action list is CloseBrowserApp, stored as the text checked below.
    wizard->SetActionRow(1);
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);

    EXPECT_EQ(options->TimeLimitSeconds(), 14400) << "a raise on a first run is no deferred change";
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);
    // Applying locks the store again.
    EXPECT_FALSE(options->AdminUnlocked);
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "14400");
    EXPECT_EQ(StoredSetting("ExpirationAction"), "Close Browser/App.");
    EXPECT_EQ(StoredSetting("AllowUserToChangeSettings"), "1");
    EXPECT_EQ(StoredList("applications_list"), std::vector<std::string>{"Editor"});
    EXPECT_EQ(StoredList("websites_list"), std::vector<std::string>{"News"});
    // Nothing was deferred: the limit went straight into the store, so the local state file holds
    // no pending value.
    EXPECT_FALSE(LocalStateFile().ValueExists(CommonSection, "TimeLimitSeconds"));
}

TEST_F(SettingsWizard, LaterPersonalRunGreysADeletionAndDefersASecondRaise)
{
    {
        // The user's one raise of the day, made earlier.
        TOptions earlier(ProgramStoreFiles(), TEdition::PersonalEdition);
        // 5400 seconds shows as 01:30; the store is saved and destroyed before the wizard opens,
        // so it loads this raise.
        earlier.SetTimeLimitSeconds(5400);
        earlier.Save();
    }
    Open(TEdition::PersonalEdition, false);
    EXPECT_FALSE(options->AdminUnlocked);
    EXPECT_EQ(options->EditMode(), UserChanges);
    ASSERT_TRUE(NextTo(TSettingsPage::MonitoredList));
    TMonitoredList& work = wizard->Work();
    // In UserChanges mode a delete only marks the row inactive; the removal waits for the day
    // change.
    ASSERT_TRUE(wizard->DeleteClick("Game", &work.Items(work.IndexOfName(Game))));
    EXPECT_EQ(Entries(work), (std::vector<std::string>{"-Game", "News"}));

    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    EXPECT_EQ(wizard->TimeLimitText(), "01:30");
    // A second raise on the same day.
    wizard->SetTimeLimitText("02:00");
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    ASSERT_EQ(wizard->StepNext(), TStep::Applied);

    EXPECT_EQ(options->TimeLimitSeconds(), 5400) << "the second raise waits for 04:00";
    // The raise waits in the local state file as 7200 seconds while the store and the database
    // keep 5400.
    EXPECT_EQ(LocalStateFile().ReadInteger(CommonSection, "TimeLimitSeconds", 0), 7200);
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "5400");
    EXPECT_EQ(StoredList("applications_list"), std::vector<std::string>{"-Game"}) << "greyed until the day change";

    Open(TEdition::PersonalEdition, false);
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    EXPECT_EQ(wizard->TimeLimitText(), "02:00") << "the page shows the pending limit";
}

TEST_F(SettingsWizard, ListPageGreysDeletionsWaitingInTheLocalStateFileInThePersonalEditionOnly)
{
    // Key and value differ from Game's path in letter case; the personal edition still matches it
    // and greys the row, while the administered edition does not.
    LocalStateFile().WriteString(ApplicationsSection, "c:\\games\\GAME.exe", "c:\\games\\GAME.exe");
    Open(TEdition::PersonalEdition, false);
    EXPECT_EQ(Entries(wizard->Work()), (std::vector<std::string>{"-Game", "News"}));
    Open(TEdition::AdministeredEdition, false);
    EXPECT_EQ(Entries(wizard->Work()), (std::vector<std::string>{"Game", "News"}));
}

TEST_F(SettingsWizard, AddMergesTheAddWizardsChoicesIntoTheWorkingCopy)
{
    Open(TEdition::PersonalEdition, true);
    ASSERT_TRUE(NextTo(TSettingsPage::MonitoredList));
    dialogs.AddWizard = [](TMonitoredList& current, TMonitoredList& result) {
        EXPECT_EQ(Entries(current), (std::vector<std::string>{"Game", "News"})) << "the wizard sees the working copy";
        // Unticked but active: off the list although it was listed.
        AddListed(result, {.Type = ItemTypeWebSite, .Name = Site, .Caption = "News"});
        // Listed under another caption: takes the new caption and state.
        AddListed(result, {.Name = "C:\\GAMES\\game.exe", .Caption = "Big Game", .Active = false, .Checked = true});
        AddListed(result, {.Name = Editor, .Caption = "Editor", .Checked = true});
        // The program's own executable is dropped even when ticked.
        AddListed(result, {.Name = OwnProgram, .Caption = "Keldrami", .Checked = true});
    };
    wizard->AddClick();
    // News went off the list, the path that differed only in case merged into Game's entry with
    // the new caption and inactive state, and Editor was added.
    EXPECT_EQ(Entries(wizard->Work()), (std::vector<std::string>{"-Big Game", "Editor"}));
    EXPECT_EQ(options->MonitoredList().Count(), 2) << "the store's list waits for Apply";
}

TEST_F(SettingsWizard, DeleteActsByTheEditModeAndOnlyOnAConfirmedRow)
{
    Open(TEdition::AdministeredEdition, false);
    TMonitoredList& work = wizard->Work();
    TMonitoredItem* game = &work.Items(work.IndexOfName(Game));
    // A null item is a padding row and is refused before any confirmation; so is a blank caption.
    EXPECT_FALSE(wizard->DeleteClick("Game", nullptr)) << "a padding row";
    EXPECT_FALSE(wizard->DeleteClick("  ", game));
    EXPECT_TRUE(dialogs.Confirmations.empty());
    dialogs.Confirm = false;
    // A declined confirmation changes nothing.
    EXPECT_FALSE(wizard->DeleteClick("Game", game));
    dialogs.Confirm = true;
    // The administered edition opened locked, so even a confirmed delete changes nothing.
    ASSERT_EQ(options->EditMode(), NoChanges);
    EXPECT_FALSE(wizard->DeleteClick("Game", game));
    EXPECT_EQ(Entries(work), (std::vector<std::string>{"Game", "News"}));
}

TEST_F(SettingsWizard, BackOnTheFirstPageRestoresTheFourAppearanceValuesExactly)
{
    appearance.SetTransparency(35);
    appearance.SetColor(0x123456);
    appearance.SetTextColor(0x00FF00);
    appearance.SetImage(OwnPicture);
    Open(TEdition::PersonalEdition, false);
    EXPECT_EQ(wizard->TransparencyRow(), 0) << "35 is not offered";
    EXPECT_EQ(wizard->ImageRow(), 0) << "the user's own picture is there";

    wizard->SetTextColor(0x0000FF);
    // Selecting a row previews at once: the appearance changes before any Apply.
    wizard->SelectImageRow(2);
    EXPECT_EQ(appearance.Image(), Lake);
    // Row 4 gives transparency 20, which is returned and applied.
    EXPECT_EQ(wizard->SelectTransparencyRow(4), 20);
    wizard->SetBackgroundColor(0xFFFFFF);
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    // Two steps back reach the first page, and the third cancels.
    wizard->StepBack();
    wizard->StepBack();
    EXPECT_EQ(wizard->StepBack(), TStep::Cancelled);

    // All four values return to what they were at Open, both in memory and in the local state
    // file.
    EXPECT_EQ(appearance.Transparency(), 35);
    EXPECT_EQ(appearance.Color(), 0x123456);
    EXPECT_EQ(appearance.TextColor(), 0x00FF00);
    EXPECT_EQ(appearance.Image(), OwnPicture);
    EXPECT_EQ(LocalStateFile().ReadInteger(BackgroundSection, "Transparency", 0), 35) << "written back to the file";
    EXPECT_EQ(LocalStateFile().ReadString(BackgroundSection, "Image", ""), OwnPicture);
}

TEST_F(SettingsWizard, BackgroundPageOffersSkinsAndChoosingAColourDropsThePicture)
{
    appearance.SetImage(Forest);
    Open(TEdition::PersonalEdition, false);
    // Row 0 is "Custom...", then one row per skin in list order, then "<No Image>" last.
    EXPECT_EQ(wizard->ImageRows(), (std::vector<std::string>{"Custom...", "Forest", "Lake", "<No Image>"}));
    EXPECT_EQ(wizard->ImageRow(), 1);
    // Browse shows only on the "Custom..." row.
    EXPECT_FALSE(wizard->BrowseVisible());

    wizard->SetBackgroundColor(0x0000FF);
    // Choosing a colour clears the picture and selects "<No Image>".
    EXPECT_EQ(wizard->ImageRow(), 3);
    EXPECT_EQ(appearance.Image(), "");
    EXPECT_EQ(appearance.Color(), 0x0000FF);

    // Browsing to a skin's own file selects that skin; any other file is stored as it is.
    common.File = "c:\\program files\\keldrami\\skins\\LAKE.PNG";
    wizard->SelectImageRow(0);
    ASSERT_EQ(common.FileRequests.size(), 1u);
    // The open dialog starts in the skins folder given to the wizard.
    EXPECT_EQ(common.FileRequests[0].InitialFolder, "C:\\Program Files\\Keldrami\\Skins\\");
    // The chosen file matched Lake's path without regard to case, so the Lake row is selected and
    // the skin's own spelling is stored.
    EXPECT_EQ(wizard->ImageRow(), 2);
    EXPECT_EQ(appearance.Image(), Lake);
    common.File = OwnPicture;
    wizard->SelectImageRow(0);
    EXPECT_EQ(wizard->ImageRow(), 0);
    EXPECT_TRUE(wizard->BrowseVisible());
    EXPECT_EQ(appearance.Image(), OwnPicture);
    common.File.reset();
    wizard->Browse();
    EXPECT_EQ(appearance.Image(), OwnPicture) << "a cancelled Browse changes nothing";

    // This path fails the appearance's file check, so on reopening the image row is "<No Image>".
    appearance.SetImage("D:\\gone.png");
    Open(TEdition::PersonalEdition, false);
    EXPECT_EQ(wizard->ImageRow(), 3) << "a missing picture shows as none";
}

TEST_F(SettingsWizard, ABackgroundTheTextWouldVanishIntoTurnsTheTextBlackOrWhiteUntilTheUserChoosesAgain)
{
    // White text on a black background: readable at the start.
    appearance.SetTextColor(0xFFFFFF);
    appearance.SetColor(0x000000);
    Open(TEdition::PersonalEdition, false);
    constexpr int LightLinen = 0xD8E6EE, Yellow = 0x00FFFF;

    dialogs.PictureColor = LightLinen;
    wizard->SelectImageRow(2);
    EXPECT_EQ(appearance.TextColor(), 0x000000) << "white on a light picture";
    wizard->SetTextColor(Yellow);
    EXPECT_EQ(appearance.TextColor(), Yellow) << "the user's own choice stands";

    // Without a picture the background colour decides.
    dialogs.PictureColor.reset();
    // Row 3 removes the picture; with no picture colour the background colour alone decides.
    wizard->SelectImageRow(3);
    EXPECT_EQ(appearance.TextColor(), Yellow) << "yellow on black reads well";
    wizard->SetBackgroundColor(0xFFFFFF);
    // A white background turns even the user's yellow to black: a choice stands only while it
    // stays readable; on 0x402010 the text then turns white.
    EXPECT_EQ(appearance.TextColor(), 0x000000);
    wizard->SetBackgroundColor(0x402010);
    EXPECT_EQ(appearance.TextColor(), 0xFFFFFF);

    // A picture of the user's own through Browse, a dark one: white text stays.
    common.File = OwnPicture;
    // Browse returns OwnPicture each time, and the picture's colour is read after it, so the
    // second browse with a lighter colour turns the text black.
    dialogs.PictureColor = 0x202020;
    wizard->Browse();
    EXPECT_EQ(appearance.TextColor(), 0xFFFFFF);
    dialogs.PictureColor = 0xF0F0F0;
    wizard->Browse();
    EXPECT_EQ(appearance.TextColor(), 0x000000);
}

TEST_F(SettingsWizard, ColourRowsNameTheStandardColoursAndAskForACustomOne)
{
    Open(TEdition::PersonalEdition, false);
    // Row 0 stands for a custom colour: any colour not on the standard list maps to it.
    EXPECT_EQ(TSettingsWizard::ColorRow(0x000000), 1);
    EXPECT_EQ(TSettingsWizard::ColorRow(0xFFFFFF), 16);
    EXPECT_EQ(TSettingsWizard::ColorRow(0x123456), 0);
    EXPECT_EQ(wizard->ColorOfRow(10, 0), 0x0000FF) << "Red";
    // Row 0 opens the colour dialog and returns its choice; a cancelled dialog gives no colour.
    common.Color = 0x123456;
    EXPECT_EQ(wizard->ColorOfRow(0, 0), 0x123456);
    common.Color.reset();
    EXPECT_EQ(wizard->ColorOfRow(0, 0), std::nullopt);
}

TEST_F(SettingsWizard, TimeLimitIsCheckedWhenLeavingTheExpirationPage)
{
    Open(TEdition::PersonalEdition, true);
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    // Order matters: the two refused entries keep the wizard on this page, and the last moves it
    // on to Reminder. 00:00 counts as empty, and 24:00 is past the last valid time.
    const struct {
        const char* entry;
        std::optional<std::string> message;
    } cases[] = {
        {"00:00", "Limit can't be empty"},
        {"24:00", "'24:00' is not a valid time"},
        {"23:59", std::nullopt},
    };
    for (const auto& c : cases) {
        dialogs.Messages.clear();
        wizard->SetTimeLimitText(c.entry);
        const TStep step = wizard->StepNext();
        if (c.message) {
            EXPECT_EQ(step, TStep::Stayed) << c.entry;
            EXPECT_EQ(dialogs.Messages, (std::vector<std::pair<std::string, std::string>>{{*c.message, "Please Note"}}));
            EXPECT_EQ(dialogs.Focused.back(), "time limit");
        } else {
            EXPECT_EQ(step, TStep::Moved) << c.entry;
            EXPECT_TRUE(dialogs.Messages.empty());
        }
    }
}

TEST_F(SettingsWizard, ReminderBuffersMarksAndChangePeriod)
{
    {
        // Saved from a separate store before the wizard opens: an afternoon text and a weekly
        // change period.
        TOptions stored(ProgramStoreFiles(), TEdition::PersonalEdition);
        stored.SetReminderText(TReminderType::Afternoon, "call mum");
        stored.ReminderChangePeriod = TReminderChangePeriod::Weekly;
        stored.Save();
    }
    Open(TEdition::PersonalEdition, false);
    const TDateTime stamped = options->ReminderChangedDateTime;
    // Change period row 2 is Weekly and row 4, set below, is Monthly; reminder rows 0 to 2 are
    // morning, afternoon and evening.
    EXPECT_EQ(wizard->ChangePeriodRow(), 2);
    EXPECT_EQ(wizard->ReminderPeriodRow(), 0);
    EXPECT_EQ(wizard->MemoText(), "");
    EXPECT_FALSE(wizard->ReminderMarked(0));
    EXPECT_TRUE(wizard->ReminderMarked(1));

    // Blank text leaves the mark off, yet it is still buffered and stored as typed on Apply.
    wizard->SetMemoText(" \r\n\t ");
    EXPECT_FALSE(wizard->ReminderMarked(0)) << "only blanks";
    wizard->SelectReminderPeriod(2);
    wizard->SetMemoText("read\r\nwalk");
    EXPECT_TRUE(wizard->ReminderMarked(2));
    // Each reminder period keeps its own buffer, so returning to the afternoon shows its stored
    // text.
    wizard->SelectReminderPeriod(1);
    EXPECT_EQ(wizard->MemoText(), "call mum");
    wizard->SetChangePeriodRow(4);

    // Advancing the clock makes the new change stamp later than the one loaded.
    clock.Source.AdvanceSeconds(60);
    wizard->Apply();
    EXPECT_EQ(options->ReminderText(TReminderType::Morning), " \r\n\t ");
    EXPECT_EQ(options->ReminderText(TReminderType::Afternoon), "call mum");
    EXPECT_EQ(options->ReminderText(TReminderType::Evening), "read\r\nwalk");
    EXPECT_EQ(options->ReminderChangePeriod, TReminderChangePeriod::Monthly);
    EXPECT_GT(options->ReminderChangedDateTime, stamped);
}

TEST_F(SettingsWizard, PasswordEntryCheckOnTheFirstAdministeredRun)
{
    Open(TEdition::AdministeredEdition, true);
    EXPECT_FALSE(options->AdminUnlocked) << "the administered edition unlocks only with the password";
    ASSERT_TRUE(NextTo(TSettingsPage::Logon));
    EXPECT_FALSE(wizard->PasswordStored());
    // No password is stored yet, so the page asks for a confirmation too.
    EXPECT_TRUE(wizard->ConfirmShown());
    EXPECT_EQ(LogonDescription(false), "Please set Admin Password. Admin sets sites and apps to watch, but can opt to "
                                       "give this control to the user");
    EXPECT_TRUE(wizard->SwitchLabelVisible());
    // The switch starts at No.
    EXPECT_FALSE(wizard->YesVisible());
    EXPECT_TRUE(wizard->NoVisible());

    const struct {
        const char* password;
        const char* confirm;
        const char* message;
    } failures[] = {
        {"secret", "Secret", "The passwords entered are not the same"},
        {"   ", "   ", "A password is required"},
    };
    // A difference in letter case is a mismatch and a password of blanks counts as none; each
    // refusal keeps the page and focuses the password field.
    for (const auto& f : failures) {
        dialogs.Messages.clear();
        wizard->SetPasswordText(f.password);
        wizard->SetConfirmText(f.confirm);
        EXPECT_EQ(wizard->StepNext(), TStep::Stayed) << f.message;
        EXPECT_EQ(dialogs.Messages, (std::vector<std::pair<std::string, std::string>>{{f.message, "Please Note"}}));
        EXPECT_EQ(dialogs.Focused.back(), "password");
        EXPECT_EQ(wizard->ActivePage(), TSettingsPage::Logon);
    }

    wizard->SetPasswordText("secret");
    wizard->SetConfirmText("secret");
    // Toggling to Yes is what stores AllowUserToChangeSettings as 1.
    wizard->ToggleSwitch();
    EXPECT_TRUE(wizard->YesVisible());
    EXPECT_FALSE(wizard->NoVisible());
    // Leaving the page with a matching new password unlocks the store.
    EXPECT_EQ(wizard->StepNext(), TStep::Moved);
    EXPECT_TRUE(options->AdminUnlocked);
    EXPECT_TRUE(wizard->EditPermission());
    // Steps to the end, which applies the wizard.
    while (wizard->StepNext() == TStep::Moved) {
    }
    // The store keeps the MD5 hex digest, not the typed text.
    EXPECT_EQ(options->Password(), Md5Hex("secret"));
    EXPECT_EQ(StoredSetting("Password"), Md5Hex("secret"));
    EXPECT_EQ(StoredSetting("AllowUserToChangeSettings"), "1");
    EXPECT_FALSE(options->AdminUnlocked);
}

TEST_F(SettingsWizard, APolicyThatForbidsChangesLocksLimitActionAndListWhateverTheRunOrPassword)
{
    policy.AllowUserToChangeSettings = false;
    // Even a first personal run, which otherwise opens unlocked, gets no edit permission under
    // this policy.
    for (const bool firstRun : {false, true}) {
        Open(TEdition::PersonalEdition, firstRun);
        EXPECT_FALSE(wizard->EditPermission()) << firstRun;
    }
    Open(TEdition::AdministeredEdition, true);
    ASSERT_TRUE(NextTo(TSettingsPage::Logon));
    wizard->SetPasswordText("secret");
    wizard->SetConfirmText("secret");
    EXPECT_EQ(wizard->StepNext(), TStep::Moved);
    EXPECT_TRUE(options->AdminUnlocked) << "the password is right";
    EXPECT_FALSE(wizard->EditPermission());

    policy.AllowUserToChangeSettings = true;
    Open(TEdition::PersonalEdition, false);
    EXPECT_TRUE(wizard->EditPermission());
}

TEST_F(SettingsWizard, WhatThePolicySetsIsShownLockedWithTheNoteAndNeverStored)
{
    policy.TimeLimitSeconds = 60;
    policy.ExpirationAction = TExpirationAction::CloseBrowserApp;
    Open(TEdition::PersonalEdition, false);
    // 60 seconds shows as 00:01, in hours and minutes.
    EXPECT_EQ(wizard->TimeLimitText(), "00:01");
    EXPECT_EQ(wizard->ActionRow(), 1);
    EXPECT_TRUE(wizard->LimitByPolicy());
    EXPECT_TRUE(wizard->ActionByPolicy());
    EXPECT_TRUE(wizard->ExpirationNoteShown());
    EXPECT_TRUE(wizard->EditPermission()) << "the list stays the user's";
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    // Typed into locked fields, as a message to them could: it must not count.
    wizard->SetTimeLimitText("02:00");
    wizard->SetActionRow(2);
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);
    // The store and the database keep the user's own values; the policy's values are shown but
    // never written.
    EXPECT_EQ(options->TimeLimitSeconds(), 3600);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ReminderOnly);
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "3600");
    EXPECT_EQ(StoredSetting("ExpirationAction"), "Reminder Only");

    // The policy sets the action alone: the limit is the user's to change.
    policy = TPolicy();
    policy.ExpirationAction = TExpirationAction::ShutdownComputer;
    Open(TEdition::PersonalEdition, false);
    EXPECT_FALSE(wizard->LimitByPolicy());
    EXPECT_EQ(wizard->TimeLimitText(), "01:00");
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    wizard->SetTimeLimitText("00:30");
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "1800");
    // The policy's action is not stored, while the user's own limit is.
    EXPECT_EQ(StoredSetting("ExpirationAction"), "Reminder Only");

    policy = TPolicy();
    Open(TEdition::PersonalEdition, false);
    // With an empty policy the note is hidden.
    EXPECT_FALSE(wizard->ExpirationNoteShown());
}

TEST_F(SettingsWizard, ThePolicysItemsShowInTheListCannotBeDeletedAndNeverReachTheStore)
{
    policy.Items.push_back({"C:\\School\\notes.exe", "Notes", ItemTypeApplication});
    policy.Items.push_back({Site, "News by policy", ItemTypeWebSite});
    Open(TEdition::PersonalEdition, false);
    TMonitoredList shown;
    // FillShownList puts the policy's items together with the user's into a separate list for
    // display; Work keeps only the user's two entries.
    wizard->FillShownList(shown);
    std::vector<std::string> captions;
    for (int i = 0; i < shown.Count(); ++i)
        captions.push_back(shown.Items(i).Caption);
    // The policy's entry for Site shares the user's name, so it shows once, with the user's
    // caption News.
    EXPECT_EQ(captions, (std::vector<std::string>{"Game", "News", "Notes"})) << "the user's own entry shows once";
    EXPECT_EQ(wizard->Work().Count(), 2);

    dialogs.Confirm = true;
    for (const std::string& name : {std::string("C:\\School\\notes.exe"), Site}) {
        // Deleting a policy item is refused with a note, even though confirmations are answered
        // yes.
        EXPECT_FALSE(wizard->DeleteClick("row", &shown.Items(shown.IndexOfName(name)))) << name;
        EXPECT_EQ(dialogs.Messages.back(), (std::pair<std::string, std::string>{"Set by your administrator", "Please Note"}));
    }
    EXPECT_EQ(wizard->Work().Count(), 2);
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);
    auto saved = TSQLiteDatabase(SettingsDatabaseFileName())
                     .GetTable("SELECT name FROM applications_list UNION ALL SELECT name FROM websites_list");
    std::vector<std::string> names;
    // MoveFirst, Eof and Next walk the rows of the union, applications first.
    for (bool row = saved->MoveFirst(); row && !saved->Eof(); row = saved->Next())
        names.push_back(saved->AsText(0));
    EXPECT_EQ(names, (std::vector<std::string>{Game, Site})) << "the policy's items stay out of settings.sqlite";
}

TEST_F(SettingsWizard, APolicyListThatReplacesTheUsersRefusesAddingWithTheNote)
{
    policy.Items.push_back({"C:\\School\\notes.exe", "Notes", ItemTypeApplication});
    policy.AllowUserItems = false;
    Open(TEdition::PersonalEdition, false);
    int runs = 0;
    dialogs.AddWizard = [&](TMonitoredList&, TMonitoredList&) { ++runs; };
    // With AllowUserItems false the wizard refuses Add before the add wizard runs.
    EXPECT_FALSE(wizard->UserItemsAllowed());
    wizard->AddClick();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(dialogs.Messages.back(), (std::pair<std::string, std::string>{"Set by your administrator", "Please Note"}));

    // The wizard sees the fixture's policy change after Open, so switching it back takes effect
    // without reopening.
    policy.AllowUserItems = true;
    EXPECT_TRUE(wizard->UserItemsAllowed());
    wizard->AddClick();
    EXPECT_EQ(runs, 1);
}

TEST_F(SettingsWizard, LaterAdministeredRunAsksForTheStoredPassword)
{
    {
        TOptions stored(ProgramStoreFiles(), TEdition::AdministeredEdition);
        stored.SetPassword("secret");
        stored.Save();
    }
    Open(TEdition::AdministeredEdition, false);
    ASSERT_TRUE(NextTo(TSettingsPage::Logon));
    EXPECT_TRUE(wizard->PasswordStored());
    EXPECT_FALSE(wizard->ConfirmShown());
    EXPECT_FALSE(wizard->SwitchLabelVisible()) << "the switch shows only to the administrator";

    // The switch follows the check of what is typed so far.
    wizard->SetPasswordText("secre");
    EXPECT_FALSE(wizard->SwitchLabelVisible());
    // Each change of the password field rechecks it and sets AdminUnlocked to the result.
    wizard->SetPasswordText("secret");
    EXPECT_TRUE(wizard->SwitchLabelVisible());
    EXPECT_TRUE(options->AdminUnlocked);
    wizard->SetPasswordText("secrets");
    EXPECT_FALSE(options->AdminUnlocked);
    // A wrong password keeps the page and shows the prompt's message.
    EXPECT_EQ(wizard->StepNext(), TStep::Stayed);
    EXPECT_EQ(dialogs.Messages.back(), (std::pair<std::string, std::string>{"Invalid password", "Please Note"}));

    // No password: on as an ordinary user, whose list and limit stay locked.
    wizard->SetPasswordText("");
    EXPECT_EQ(wizard->StepNext(), TStep::Moved);
    EXPECT_FALSE(wizard->EditPermission());
    EXPECT_FALSE(options->AdminUnlocked);
    EXPECT_EQ(options->EditMode(), NoChanges);
    // Its result is unchecked; the test only needs to reach the last page.
    NextTo(TSettingsPage::Reminder);
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);
    EXPECT_EQ(options->Password(), Md5Hex("secret")) << "an empty field stores no password";
    EXPECT_FALSE(options->AllowUserToChangeSettings) << "only the administrator changes the switch";
}

TEST_F(SettingsWizard, ChangePasswordHidesTheSwitchAndTheLinksOpenTheLoginPage)
{
    {
        TOptions stored(ProgramStoreFiles(), TEdition::AdministeredEdition);
        stored.SetPassword("secret");
        stored.Save();
    }
    Open(TEdition::AdministeredEdition, false);
    wizard->SetPasswordText("secret");
    ASSERT_TRUE(wizard->SwitchLabelVisible());
    // After the change dialog reports success, the switch and both its labels are hidden.
    wizard->ChangePasswordClick();
    EXPECT_EQ(dialogs.PasswordChanges, 1);
    EXPECT_FALSE(wizard->SwitchLabelVisible());
    EXPECT_FALSE(wizard->YesVisible());
    EXPECT_FALSE(wizard->NoVisible());
    wizard->OpenLoginPage();
    EXPECT_EQ(dialogs.LoginPages, 1);
}

}  // namespace

TEST_F(SettingsWizard, ACancelledWizardLeavesTheStoreLocked)
{
    // From the first page, and from a later one back to the first.
    for (const int pagesForward : {0, 2}) {
        SCOPED_TRACE(pagesForward);
        Open(TEdition::PersonalEdition, true);
        ASSERT_TRUE(options->AdminUnlocked);
        // Zero or two steps forward, then back until the wizard cancels.
        for (int i = 0; i < pagesForward; ++i)
            ASSERT_EQ(wizard->StepNext(), TStep::Moved);
        TStep step = TStep::Moved;
        while (step == TStep::Moved)
            step = wizard->StepBack();
        EXPECT_EQ(step, TStep::Cancelled);
        EXPECT_FALSE(options->AdminUnlocked);
        EXPECT_EQ(options->EditMode(), UserChanges) << "later changes follow the once-a-day rules";
    }
    // However else the window closes.
    Open(TEdition::PersonalEdition, true);
    // Closing the window any other way also locks the store.
    wizard->WindowClosed();
    EXPECT_FALSE(options->AdminUnlocked);
}

// Closed otherwise (Alt+F4, the program's end), the wizard is cancelled: the preview goes too.
TEST_F(SettingsWizard, AWindowClosedWithoutApplyPutsTheAppearanceBackAndAnAppliedOneKeepsIt)
{
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        appearance.SetColor(0x123456);
        Open(TEdition::PersonalEdition, true);
        wizard->SetBackgroundColor(0xFFFFFF);
        TStep step = TStep::Moved;
        // When applying, steps until the last page applies; otherwise the window closes straight
        // away.
        while (apply && step == TStep::Moved)
            step = wizard->StepNext();
        wizard->WindowClosed();
        // Without Apply the colour returns to its value before Open, in memory and in the local
        // state file.
        EXPECT_EQ(appearance.Color(), apply ? 0xFFFFFF : 0x123456);
        EXPECT_EQ(LocalStateFile().ReadInteger(BackgroundSection, "Color", 0), apply ? 0xFFFFFF : 0x123456);
    }
}

TEST_F(SettingsWizard, ApplyThatCannotWriteTellsTheUserAndTheChangeIsSavedLater)
{
    Open(TEdition::PersonalEdition, true);
    ASSERT_TRUE(NextTo(TSettingsPage::Expiration));
    wizard->SetTimeLimitText("04:00");
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    // From here every INSERT on settings fails, so Apply's save fails.
    TProgramDataFolder::Exec(SettingsDatabaseFileName(),
                             "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(wizard->StepNext(), TStep::Applied);
    // Apply still completes and then reports the failed save.
    EXPECT_EQ(dialogs.Messages, (std::vector<std::pair<std::string, std::string>>{{SaveFailureText, "Please Note"}}));
    EXPECT_FALSE(options->AdminUnlocked) << "locked before the message box";
    EXPECT_EQ(options->TimeLimitSeconds(), 14400) << "the change is kept";
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "3600");
    EXPECT_TRUE(options->SavePending());
    // A retry while the trigger stands fails again and keeps the save pending.
    EXPECT_FALSE(options->SaveIfPending());

    // The program ends normally once the file can be written again.
    TProgramDataFolder::Exec(SettingsDatabaseFileName(), "DROP TRIGGER refuse");
    // The wizard goes before the store it was built on; destroying the store saves the pending
    // change.
    wizard.reset();
    options.reset();
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "14400");
}

TEST_F(SettingsWizard, ApplyKeepsAnItemListedAgainWhoseRemovalWaitedForFour)
{
    // Game's removal waits in the local state file, so it opens greyed.
    LocalStateFile().WriteString(ApplicationsSection, Game, Game);
    Open(TEdition::PersonalEdition, false);
    ASSERT_TRUE(NextTo(TSettingsPage::MonitoredList));
    ASSERT_EQ(Entries(wizard->Work()), (std::vector<std::string>{"-Game", "News"}));
    dialogs.AddWizard = [](TMonitoredList&, TMonitoredList& result) {
        AddListed(result, {.Name = Game, .Caption = "Game", .Checked = true});
    };
    // Listing it again makes it active and, on Apply, withdraws the waiting removal.
    wizard->AddClick();
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    ASSERT_EQ(wizard->StepNext(), TStep::Applied);
    EXPECT_FALSE(LocalStateFile().ValueExists(ApplicationsSection, Game));

    // The day change then has nothing to remove, so Game stays listed and active.
    options->ApplyDeferredDeletions();
    EXPECT_EQ(Entries(options->MonitoredList()), (std::vector<std::string>{"Game", "News"}));
}

TEST_F(SettingsWizard, ApplyAfterADayChangeInsideTheWindowDoesNotBringBackWhatFourRemoved)
{
    // Game waits for 04:00; News is deleted in the window; the day change runs while it is open.
    LocalStateFile().WriteString(ApplicationsSection, Game, Game);
    Open(TEdition::PersonalEdition, false);
    ASSERT_TRUE(NextTo(TSettingsPage::MonitoredList));
    TMonitoredList& work = wizard->Work();
    ASSERT_TRUE(wizard->DeleteClick("News", &work.Items(work.IndexOfName(Site))));
    // The day change runs while the wizard is open and removes Game from the store.
    options->ApplyDeferredDeletions();
    ASSERT_TRUE(NextTo(TSettingsPage::Reminder));
    ASSERT_EQ(wizard->StepNext(), TStep::Applied);

    // Apply writes the working copy's changes without bringing Game back; News, deleted in this
    // window, stays greyed.
    EXPECT_EQ(Entries(options->MonitoredList()), std::vector<std::string>{"-News"});
    EXPECT_EQ(StoredList("applications_list"), std::vector<std::string>{});
    EXPECT_EQ(StoredList("websites_list"), std::vector<std::string>{"-News"}) << "its own removal waits for 04:00";
}
