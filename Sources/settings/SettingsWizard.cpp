/*
 * Holds the Settings wizard's logic, apart from its window. Navigation walks PageOrder, and the
 * Logon page is skipped outside the administered edition. StepNext checks the Logon and Expiration
 * pages before it moves on, and it runs Apply past the last visible page. StepBack past the first
 * page cancels. The pages edit buffers (FWork, FTimeLimit, FAction, FReminders, FChangePeriod),
 * and only Apply writes these into FOptions. Background choices go straight to FAppearance as a
 * preview; RestoreAppearance puts back the values captured at construction unless Apply ran.
 * FOptions.AdminUnlocked is set by a good password or a personal first run, and it is cleared on
 * Apply, cancel and close.
 */
#include "settings/SettingsWizard.h"

#include <algorithm>
#include <cmath>

#include "core/Appearance.h"
#include "core/AsciiText.h"
#include "core/IniFile.h"
#include "settings/SmallDialogs.h"
#include "skin/CommonDialogs.h"
#include "skin/TextContrast.h"
#include "skin/TimeLimitEntry.h"
#include "storage/EffectiveSettings.h"
#include "storage/ReminderItems.h"
#include "storage/TimeUpValues.h"

namespace {

// The wizard's page sequence; StepText, NextVisible and PageIndex all work with positions in this
// array.
constexpr TSettingsPage PageOrder[] = {TSettingsPage::Background, TSettingsPage::Logon, TSettingsPage::MonitoredList,
                                       TSettingsPage::Expiration, TSettingsPage::Reminder};
constexpr int PageCount = static_cast<int>(std::size(PageOrder));

int PageIndex(TSettingsPage page)
{
    // The position of the page in PageOrder, e.g. Expiration gives 3; a page not in the array
    // would give PageCount.
    return static_cast<int>(std::find(std::begin(PageOrder), std::end(PageOrder), page) - std::begin(PageOrder));
}

int RGBColor(int red, int green, int blue)
{
    // Packs red into the low byte, e.g. Sky Blue (166, 202, 240) gives 166 + 202*256 + 240*65536 =
    // 15780518.
    return red | (green << 8) | (blue << 16);
}

bool RowWithin(int row, size_t count)
{
    // False for negative rows as well as rows at or past count, so callers can index the container
    // straight after.
    return row >= 0 && row < static_cast<int>(count);
}

}  // namespace

std::string LogonDescription(bool passwordStored)
{
    return std::string("Please ") + (passwordStored ? "enter" : "set") +
           " Admin Password. Admin sets sites and apps to watch, but can opt to give this control to the user";
}

const std::vector<TNamedColor>& NamedColors()
{
    // Built once, on first use; the position plus one is the colour boxes' row, since row 0 is
    // "Custom...".
    static const std::vector<TNamedColor> colors = {
        {"Black", RGBColor(0, 0, 0)},          {"Maroon", RGBColor(128, 0, 0)},
        {"Green", RGBColor(0, 128, 0)},        {"Olive", RGBColor(128, 128, 0)},
        {"Navy", RGBColor(0, 0, 128)},         {"Purple", RGBColor(128, 0, 128)},
        {"Teal", RGBColor(0, 128, 128)},       {"Gray", RGBColor(128, 128, 128)},
        {"Silver", RGBColor(192, 192, 192)},   {"Red", RGBColor(255, 0, 0)},
        {"Lime", RGBColor(0, 255, 0)},         {"Yellow", RGBColor(255, 255, 0)},
        {"Blue", RGBColor(0, 0, 255)},         {"Fuchsia", RGBColor(255, 0, 255)},
        {"Aqua", RGBColor(0, 255, 255)},       {"White", RGBColor(255, 255, 255)},
        {"Money Green", RGBColor(192, 220, 192)}, {"Sky Blue", RGBColor(166, 202, 240)},
        {"Cream", RGBColor(255, 251, 240)},    {"Medium Gray", RGBColor(160, 160, 164)},
    };
    return colors;
}

TSettingsWizard::TSettingsWizard(TOptions& options, TIniFile& state, TAppearance& appearance,
                                 ISettingsWizardDialogs& dialogs, TCommonDialogs& commonDialogs,
                                 const std::vector<std::string>& skinList, std::string skinsFolder,
                                 const TPolicy& policy)
    : FOptions(options),
      FState(state),
      FAppearance(appearance),
      FDialogs(dialogs),
      FCommonDialogs(commonDialogs),
      FSkinsFolder(std::move(skinsFolder)),
      FPolicy(policy),
      FCapturedTransparency(appearance.Transparency()),
      FCapturedColor(appearance.Color()),
      FCapturedTextColor(appearance.TextColor()),
      FCapturedImage(appearance.Image())
{
    // A captured percentage that the list does not offer selects row 0.
    FTransparencyRow = TransparencyItemIndex(FCapturedTransparency);
    // Row layout: 0 is "Custom...", 1..n are the skins in FSkins order (skin i at row i+1), and
    // the last row is "<No Image>".
    FImageRows.push_back(CustomImageRow);
    for (const std::string& line : skinList) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Split at the first '=', so a path may itself hold '='; lines without '=' are skipped and
        // give no row.
        FSkins.push_back({line.substr(0, equals), line.substr(equals + 1)});
        FImageRows.push_back(FSkins.back().Name);
    }
    FImageRows.push_back(NoImageRow);
    // The last skin of that exact path; else the user's own picture when it is there.
    FImageRow = static_cast<int>(FImageRows.size()) - 1;
    // With skins A and B the rows are Custom, A, B, <No Image>; FImageRow starts at 3 and becomes
    // 2 when the captured image is B's path.
    for (size_t i = 0; i < FSkins.size(); ++i)
        if (FSkins[i].Path == FCapturedImage)
            FImageRow = static_cast<int>(i) + 1;
    // FImageRow still on the last row means no skin matched.
    if (FImageRow == static_cast<int>(FImageRows.size()) - 1 && !appearance.ExistingImageFile().empty())
        FImageRow = 0;
}

void TSettingsWizard::Start(bool firstRun)
{
    FFirstRun = firstRun;
    FApplied = false;
    FActivePage.reset();
    // On a first run the switch shows at once, set from the store's AllowUserToChangeSettings;
    // otherwise it stays hidden until a right password is typed.
    ShowSwitch(firstRun);
    if (FOptions.Edition() == TEdition::AdministeredEdition)
        PrepareLogon();
    // The buffers are filled before the first page shows; the edit permission here depends on the
    // policy alone, and the Logon page decides it again.
    LoadPages();
    FEditPermission = !ChangesForbiddenByPolicy();
    if (FOptions.Edition() == TEdition::PersonalEdition && firstRun)
        FOptions.AdminUnlocked = true;
    // From -1 the search starts at index 0, so the first visible page (Background) becomes active.
    FActivePage = NextVisible(-1, 1);
}

bool TSettingsWizard::PageVisible(TSettingsPage page) const
{
    return page != TSettingsPage::Logon || FOptions.Edition() == TEdition::AdministeredEdition;
}

std::string TSettingsWizard::StepText() const
{
    if (!FActivePage)
        return {};
    // For example, in the personal edition Logon is not counted, so MonitoredList shows "Step 2 of
    // 4"; in the administered edition it shows "Step 3 of 5".
    int step = 0, steps = 0;
    for (const TSettingsPage page : PageOrder) {
        if (!PageVisible(page))
            continue;
        ++steps;
        if (page == *FActivePage)
            step = steps;
    }
    return "Step " + std::to_string(step) + " of " + std::to_string(steps);
}

std::optional<TSettingsPage> TSettingsWizard::NextVisible(int from, int direction) const
{
    // from itself is excluded, and direction is +1 or -1; the loop ends without a result when it
    // leaves the array.
    for (int i = from + direction; i >= 0 && i < PageCount; i += direction)
        if (PageVisible(PageOrder[i]))
            return PageOrder[i];
    return std::nullopt;
}

TSettingsWizard::TStep TSettingsWizard::StepNext()
{
    // Taken before any check, since the active page is compared again after the checks.
    const bool onLogon = FActivePage == TSettingsPage::Logon;
    if (onLogon && !ValidateLogon())
        return TStep::Stayed;
    if (FActivePage == TSettingsPage::Expiration && !CheckTimeLimit())
        return TStep::Stayed;
    // Only after the Logon checks passed: the buffers are read from the store again and the edit
    // permission is decided from the password just entered.
    if (onLogon) {
        LoadPages();
        DecideEditPermission();
    }
    // No later visible page means the active page was the last one, so Next finishes the wizard.
    const std::optional<TSettingsPage> next = NextVisible(FActivePage ? PageIndex(*FActivePage) : -1, 1);
    if (!next) {
        Apply();
        return TStep::Applied;
    }
    FActivePage = next;
    return TStep::Moved;
}

TSettingsWizard::TStep TSettingsWizard::StepBack()
{
    // No earlier visible page means Back was pressed on the first page, which cancels the wizard.
    const std::optional<TSettingsPage> previous =
        FActivePage ? NextVisible(PageIndex(*FActivePage), -1) : std::nullopt;
    if (!previous) {
        RestoreAppearance();
        // A cancelled wizard changes nothing, also not what later changes may do.
        FOptions.AdminUnlocked = false;
        return TStep::Cancelled;
    }
    FActivePage = previous;
    return TStep::Moved;
}

void TSettingsWizard::RestoreAppearance()
{
    // The four values FAppearance held when the wizard was constructed.
    FAppearance.SetTransparency(FCapturedTransparency);
    FAppearance.SetColor(FCapturedColor);
    FAppearance.SetImage(FCapturedImage);
    FAppearance.SetTextColor(FCapturedTextColor);
}

void TSettingsWizard::WindowClosed()
{
    // Closed by other means than its buttons (Alt+F4, the program's end), the wizard is cancelled.
    if (!FApplied)
        RestoreAppearance();
    // Locked in every case, including after Apply, which has already locked it.
    FOptions.AdminUnlocked = false;
}

void TSettingsWizard::Apply()
{
    // Set first, so that a later WindowClosed keeps the previewed appearance instead of restoring
    // it.
    FApplied = true;
    const std::string password = FPassword;
    // The switch is stored only on a first run or with the right password; while the switch is
    // hidden FYes is false, which stores "not allowed".
    if (FFirstRun || (!password.empty() && FOptions.CheckPassword(password)))
        FOptions.AllowUserToChangeSettings = FYes;
    // The field was checked when the user left its page; a text that is no time changes nothing.
    const std::optional<TDateTime> limit = ParseTimeOfDay(FTimeLimit, UserFormatSettings());
    // What the policy sets now stays out of the store, also when it came while the wizard was open.
    const TEffectiveSettings effective(FOptions, FPolicy);
    // An out-of-range action row falls back to action 0, and nothing is written when the policy
    // sets the action.
    if (limit && !effective.ExpirationActionByPolicy())
        FOptions.SetExpirationAction(
            static_cast<TExpirationAction>(RowWithin(FAction, ExpirationActionItems().size()) ? FAction : 0));
    if (limit && !effective.TimeLimitByPolicy())
        FOptions.SetTimeLimitSeconds(static_cast<std::int32_t>(std::nearbyint(*limit * SecondsPerDay)));
    // Must run before the copy below, so that entries the store lost meanwhile do not come back.
    DropWhatTheDayChangeRemoved();
    FOptions.MonitoredList().CopyFrom(&FWork, ItemTypeAll, "");
    FOptions.CancelDeferredDeletionsOfActiveItems();
    // Reminder types 0 to 2 map one to one onto the FReminders slots.
    for (int type = 0; type < 3; ++type)
        FOptions.SetReminderText(static_cast<TReminderType>(type), FReminders[static_cast<size_t>(type)]);
    // Same range guard as the action: an out-of-range row stores period 0.
    FOptions.ReminderChangePeriod = static_cast<TReminderChangePeriod>(
        RowWithin(FChangePeriod, ReminderChangeFrequencyItems().size()) ? FChangePeriod : 0);
    // The typed password is written only in the administered edition and only when one was typed.
    if (FOptions.Edition() == TEdition::AdministeredEdition && !password.empty())
        FOptions.SetPassword(password);
    FOptions.AdminUnlocked = false;
    // The message shows only when the save failed and the store still reports a save pending.
    if (!FOptions.Save() && FOptions.SavePending())
        FDialogs.ShowMessage(SaveFailureText, PleaseNoteCaption);
}

// Background page.

int TSettingsWizard::TextColor() const
{
    return FAppearance.TextColor();
}

int TSettingsWizard::BackgroundColor() const
{
    return FAppearance.Color();
}

void TSettingsWizard::SetTextColor(int color)
{
    FAppearance.SetTextColor(color);
}

void TSettingsWizard::SetBackgroundColor(int color)
{
    FAppearance.SetColor(color);
    // The last row is "<No Image>", so the picture is dropped and the text colour is checked
    // against the new colour.
    SelectImageRow(static_cast<int>(FImageRows.size()) - 1);
}

std::optional<int> TSettingsWizard::ColorOfRow(int row, int current)
{
    // Row 0 opens the colour dialog starting from current; rows 1 to 20 are NamedColors, e.g. row
    // 10 gives Red; any other row gives none.
    if (row == 0)
        return FCommonDialogs.SelectColor(current);
    if (!RowWithin(row - 1, NamedColors().size()))
        return std::nullopt;
    return NamedColors()[static_cast<size_t>(row - 1)].Color;
}

int TSettingsWizard::ColorRow(int color)
{
    const std::vector<TNamedColor>& colors = NamedColors();
    // The first named colour with that exact value wins, e.g. 255 (Red) gives row 10; any other
    // value gives the custom row 0.
    const auto found = std::find_if(colors.begin(), colors.end(), [&](const TNamedColor& c) { return c.Color == color; });
    return found == colors.end() ? 0 : static_cast<int>(found - colors.begin()) + 1;
}

void TSettingsWizard::SelectImageRow(int row)
{
    if (!RowWithin(row, FImageRows.size()))
        return;
    // Row 0 is stored before browsing, so a cancelled dialog leaves the custom row selected with
    // the picture unchanged.
    FImageRow = row;
    if (row == 0)
        Browse();
    else
        StoreImageRow();
}

void TSettingsWizard::StoreImageRow()
{
    // Only called with rows of 1 or above, so FImageRow - 1 indexes FSkins for every row but the
    // last.
    const bool noImage = FImageRow == static_cast<int>(FImageRows.size()) - 1;
    FAppearance.SetImage(noImage ? "" : FSkins[static_cast<size_t>(FImageRow - 1)].Path);
    KeepTextReadable();
}

void TSettingsWizard::KeepTextReadable()
{
    // The mean colour of the picture in use when there is one, else the plain background colour.
    const int background = FDialogs.BackgroundPictureColor().value_or(FAppearance.Color());
    // The result of ReadableTextColor replaces the text colour, so this runs after every
    // background change.
    FAppearance.SetTextColor(ReadableTextColor(FAppearance.TextColor(), background));
}

void TSettingsWizard::Browse()
{
    TOpenFileRequest request;
    request.Filter = PictureFileFilter;
    request.InitialFolder = FSkinsFolder;
    const std::optional<std::string> picked = FCommonDialogs.OpenFile(request);
    // A cancelled dialog changes neither the row nor the image.
    if (!picked)
        return;
    // The path is compared without ASCII case, so picking a skin's own file selects that skin's
    // row instead of the custom row.
    const auto skin = std::find_if(FSkins.begin(), FSkins.end(),
                                   [&](const TSkin& s) { return SameTextAscii(s.Path, *picked); });
    if (skin != FSkins.end()) {
        FImageRow = static_cast<int>(skin - FSkins.begin()) + 1;
        StoreImageRow();
        return;
    }
    FImageRow = 0;
    FAppearance.SetImage(*picked);
    KeepTextReadable();
}

int TSettingsWizard::SelectTransparencyRow(int row)
{
    const std::vector<std::string>& items = TransparencyItems();
    // An out-of-range row keeps the previous row, and the percentage is still applied and
    // returned.
    if (RowWithin(row, items.size()))
        FTransparencyRow = row;
    // The items are decimal text, e.g. row 7 holds "40" and gives 40.
    const int percent = std::stoi(items[static_cast<size_t>(FTransparencyRow)]);
    FAppearance.SetTransparency(percent);
    return percent;
}

// Logon page.

void TSettingsWizard::PrepareLogon()
{
    // An empty stored password counts as none, which shows the confirm field and the "set"
    // wording.
    FPasswordStored = !FOptions.Password().empty();
}

void TSettingsWizard::ShowSwitch(bool flag)
{
    FSwitchLabel = flag;
    // When shown, exactly one of Yes and No is visible, taken from the store; when hidden, both
    // are off.
    FYes = flag && FOptions.AllowUserToChangeSettings;
    FNo = flag && !FOptions.AllowUserToChangeSettings;
}

void TSettingsWizard::ToggleSwitch()
{
    FYes = !FYes;
    // FNo always ends up as the opposite of FYes.
    FNo = !FYes;
}

void TSettingsWizard::SetPasswordText(const std::string& text)
{
    FPassword = text;
    // The administrator may change the switch; the check unlocks the store as the user types.
    if (!FFirstRun)
        ShowSwitch(FOptions.CheckPassword(text));
}

void TSettingsWizard::ChangePasswordClick()
{
    FDialogs.ChangePassword(FOptions);
    // The switch is hidden whatever the dialog returned, until a password is checked again.
    ShowSwitch(false);
}

bool TSettingsWizard::CheckPasswordEntry()
{
    const char* problem = nullptr;
    // The checks run in order. A mismatch counts only while the confirm field shows, i.e. no
    // password is stored; e.g. "abc" against "abd" stops here. Then a blank entry is rejected,
    // then a wrong stored password.
    if (ConfirmShown() && FPassword != FConfirm)
        problem = PasswordsDifferText;
    else if (TrimBlanks(FPassword).empty())
        problem = PasswordRequiredText;
    else if (FPasswordStored && !FOptions.CheckPassword(FPassword))
        problem = InvalidPasswordText;
    if (problem) {
        FDialogs.ShowMessage(problem, PleaseNoteCaption);
        FDialogs.FocusPasswordField();
        return false;
    }
    // Every check passed; the store is unlocked for the rest of the wizard.
    FOptions.AdminUnlocked = true;
    return true;
}

bool TSettingsWizard::ValidateLogon()
{
    // Without a password the user goes on as an ordinary user.
    if (!FFirstRun && FPassword.empty())
        return true;
    return CheckPasswordEntry();
}

void TSettingsWizard::DecideEditPermission()
{
    // Beyond the policy, one of these is needed: a first run, an unlocked store, or no typed
    // password while the store lets the user change settings.
    FEditPermission = !ChangesForbiddenByPolicy() &&
                      (FFirstRun || FOptions.AdminUnlocked || (FPassword.empty() && FOptions.AllowUserToChangeSettings));
}

// The other pages.

void TSettingsWizard::LoadPages()
{
    // Each call replaces the corresponding buffers from the store, dropping earlier page edits.
    LoadExpiration();
    LoadList();
    LoadReminders();
}

bool TSettingsWizard::ChangesForbiddenByPolicy() const
{
    return TEffectiveSettings(FOptions, FPolicy).ChangesForbiddenByPolicy();
}

void TSettingsWizard::LoadExpiration()
{
    const TTimeUpValues values = CurrentTimeUpValues(FOptions, FState, FPolicy);
    FTimeLimit = values.TimeLimit;
    FAction = values.Action;
    FLimitByPolicy = values.LimitByPolicy;
    FActionByPolicy = values.ActionByPolicy;
}

bool TSettingsWizard::CheckTimeLimit()
{
    // A limit set by the policy is not editable, so it is not checked.
    if (FLimitByPolicy)
        return true;
    const std::optional<std::string> problem = TimeLimitEntryProblem(FTimeLimit);
    if (!problem)
        return true;
    FDialogs.ShowMessage(*problem, PleaseNoteCaption);
    FDialogs.FocusTimeLimitField();
    return false;
}

void TSettingsWizard::LoadList()
{
    // FLoadedNames records the names as loaded, for DropWhatTheDayChangeRemoved at Apply.
    FWork.CopyFrom(&FOptions.MonitoredList(), ItemTypeAll, "");
    FLoadedNames.clear();
    for (int i = 0; i < FWork.Count(); ++i)
        FLoadedNames.push_back(FWork.Items(i).Name);
    if (FOptions.Edition() != TEdition::PersonalEdition)
        return;
    // Deletions that wait for the day change show greyed.
    for (const char* section : {ApplicationsSection, WebSitesSection})
        for (const std::string& name : FState.ReadSectionKeys(section))
            for (int i = 0; i < FWork.Count(); ++i)
                if (SameTextAscii(FWork.Items(i).Name, name))
                    FWork.Items(i).Active = false;
}

// The 04:00 day change may run while the window is open: what it removed from the store stays
// removed unless the user listed it again here.
void TSettingsWizard::DropWhatTheDayChangeRemoved()
{
    // Walks backward so that Delete does not shift the entries still to be visited.
    for (int i = FWork.Count() - 1; i >= 0; --i) {
        const TMonitoredItem& item = FWork.Items(i);
        const bool loaded = std::find(FLoadedNames.begin(), FLoadedNames.end(), item.Name) != FLoadedNames.end();
        // Only inactive entries that were loaded and that the store no longer lists are dropped;
        // entries added here are kept.
        if (!item.Active && loaded && FOptions.MonitoredList().IndexOfName(item.Name) < 0)
            FWork.Delete(i);
    }
}

bool TSettingsWizard::UserItemsAllowed() const
{
    // A count of zero converts to false.
    return TEffectiveSettings(FOptions, FPolicy).UserItemsCount();
}

void TSettingsWizard::AddClick()
{
    if (!UserItemsAllowed()) {
        FDialogs.ShowMessage(SetByAdministratorNote, PleaseNoteCaption);
        return;
    }
    TMonitoredList result;
    FDialogs.RunAddWizard(FOptions, FWork, result);
    for (int i = 0; i < result.Count(); ++i) {
        const TMonitoredItem& chosen = result.Items(i);
        // An active but unticked choice is dropped; choices that are not listed are simply
        // skipped.
        if (chosen.Active && !chosen.Checked) {
            // Unticked in the add wizard: off the list, also when it was listed before.
            const int listed = FWork.IndexOfName(chosen.Name);
            if (listed >= 0)
                FWork.Delete(listed);
            continue;
        }
        int index = -1;
        // ItemStatus sets index to the matching working-copy entry for the statuses handled in the
        // default branch.
        switch (FWork.ItemStatus(&chosen, index)) {
        case ItemStatusNotListed: {
            auto copy = std::make_unique<TMonitoredItem>();
            copy->Assign(chosen);
            FWork.Add(chosen.Caption, std::move(copy));
            break;
        }
        // The program itself is never added.
        case ItemStatusOwnProgram:
            break;
        default: {
            // The caption is the list's key: the entry goes in again under its new caption.
            auto copy = std::make_unique<TMonitoredItem>();
            // The listed entry keeps its other fields; only Active and Caption come from the
            // choice.
            copy->Assign(FWork.Items(index));
            copy->Active = chosen.Active;
            copy->Caption = chosen.Caption;
            FWork.Delete(index);
            FWork.Add(chosen.Caption, std::move(copy));
            break;
        }
        }
    }
}

void TSettingsWizard::FillShownList(TMonitoredList& shown) const
{
    shown.CopyFrom(&FWork, ItemTypeAll, "");
    for (const TPolicyItem& listed : FPolicy.Items) {
        // Matched by name; a policy item that the working copy already lists is shown once, as the
        // working copy's entry.
        if (shown.IndexOfName(listed.Name) >= 0)
            continue;
        auto item = std::make_unique<TMonitoredItem>();
        item->Name = listed.Name;
        item->Caption = listed.Caption;
        item->ItemType = listed.ItemType;
        shown.Add(listed.Caption, std::move(item));
    }
}

bool TSettingsWizard::DeleteClick(const std::string& text, TMonitoredItem* item)
{
    // A null item or blank text is a padding row, and nothing changes.
    if (!item || TrimBlanks(text).empty())
        return false;
    if (TEffectiveSettings(FOptions, FPolicy).ItemByPolicy(item->ItemType, item->Name)) {
        FDialogs.ShowMessage(SetByAdministratorNote, PleaseNoteCaption);
        return false;
    }
    // The row's item is found again by name after the confirmation, whose loop runs the timers.
    const std::string name = item->Name;
    if (!FDialogs.ConfirmDelete(item->Caption))
        return false;
    const int index = FWork.IndexOfName(name);
    // The entry may have gone while the confirmation was open.
    if (index < 0)
        return false;
    switch (FOptions.EditMode()) {
    case NoChanges:
        return false;
    case UserChanges:
        // Stays listed, greyed, until the day change removes it.
        FWork.Items(index).Active = false;
        return true;
    case AdminChanges:
        FWork.Delete(index);
        return true;
    }
    // Reached only by an edit mode outside the three handled above.
    return false;
}

void TSettingsWizard::LoadReminders()
{
    FChangePeriod = static_cast<int>(FOptions.ReminderChangePeriod);
    for (int type = 0; type < 3; ++type)
        FReminders[static_cast<size_t>(type)] = FOptions.ReminderText(static_cast<TReminderType>(type));
    // The memo starts on the first period after every load.
    FReminderPeriod = 0;
}

void TSettingsWizard::SelectReminderPeriod(int row)
{
    if (RowWithin(row, FReminders.size()))
        FReminderPeriod = row;
}

const std::string& TSettingsWizard::MemoText() const
{
    // FReminderPeriod is only set in range or reset to 0, so this index is always 0 to 2.
    return FReminders[static_cast<size_t>(FReminderPeriod)];
}

void TSettingsWizard::SetMemoText(const std::string& text)
{
    FReminders[static_cast<size_t>(FReminderPeriod)] = text;
}

const std::string& TSettingsWizard::ReminderBuffer(int row) const
{
    // at() throws std::out_of_range for a row outside 0 to 2, unlike the memo accessors.
    return FReminders.at(static_cast<size_t>(row));
}

bool TSettingsWizard::ReminderMarked(int row) const
{
    return ReminderTextMarked(ReminderBuffer(row));
}
