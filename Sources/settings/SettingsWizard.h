#pragma once
// What the "Settings" wizard does, apart from its window: the pages it visits, the working copy of
// the list and the three reminder texts it edits, the appearance it previews at once and puts back
// on a cancel, the administrator password of the Logon page, and what Apply writes into the store.
// TfrmSettings shows this state and hands its controls' events here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "monitor/MonitoredObjects.h"
#include "settings/PasswordRules.h"
#include "storage/Options.h"

class TAppearance;
class TCommonDialogs;
class TIniFile;
struct TPolicy;

enum class TSettingsPage { Background, Logon, MonitoredList, Expiration, Reminder };

inline constexpr char SettingsCaption[] = "Settings";
// Over the first page, so a newcomer knows what the wizard is for and where to find it again.
inline constexpr char WelcomeTitle[] = "Welcome to Keldrami";
inline constexpr char WelcomeText[] =
    "These steps set up its look, what it limits, the daily limit and your reminders. \"Settings\" in the Tools "
    "menu brings them back later.";
inline constexpr char BackgroundExplanation[] =
    "You can customise the background using an image of your choice, or a selection of landscapes and a colour "
    "palette. You can also set the transparency of the application on your desktop.";
inline constexpr char ExpirationQuestion[] = "What should the application do when the time limit is reached?";
inline constexpr char ExpirationAdvice[] =
    "Please confirm your settings before proceeding.  We suggest setting reminders initially. To block distracting "
    "sites/games/email at any time click Focus.";
inline constexpr char ReminderSettingsTitle[] = "Reminder Settings";
inline constexpr char CustomImageRow[] = "Custom...";
inline constexpr char NoImageRow[] = "<No Image>";
inline constexpr char PasswordsDifferText[] = "The passwords entered are not the same";
inline constexpr char PasswordRequiredText[] = "A password is required";
inline constexpr char ForgottenPasswordNote[] =
    "Please note that you will not be able to recover a forgotten password wihout storing it online.";
inline constexpr char AllowUserLabel[] = "Allow user to change settings";

// "Please set Admin Password. ..." with no password stored, "Please enter ..." with one.
std::string LogonDescription(bool passwordStored);

// A colour the colour boxes offer by name.
struct TNamedColor {
    std::string Name;
    int Color = 0;
};
// The standard and extended colours, in the boxes' order after their "Custom..." row.
const std::vector<TNamedColor>& NamedColors();

// The other windows the wizard opens, and what its window does for it.
class ISettingsWizardDialogs {
public:
    virtual ~ISettingsWizardDialogs() = default;
    // The program's message box.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    virtual void FocusPasswordField() = 0;
    virtual void FocusTimeLimitField() = 0;
    // The delete confirmation for the caption; true when the user confirmed.
    virtual bool ConfirmDelete(const std::string& caption) = 0;
    // The add wizard: the user's choices go into result, which starts empty.
    virtual void RunAddWizard(TOptions& store, TMonitoredList& current, TMonitoredList& result) = 0;
    // The change-password dialog; true when it closed with OK.
    virtual bool ChangePassword(TOptions& store) = 0;
    // The vendor web site's /login page in the default browser.
    virtual void OpenLoginPage() = 0;
    // The mean colour of the background picture now in use; none without one.
    virtual std::optional<int> BackgroundPictureColor() = 0;
};

class TSettingsWizard {
public:
    // Captures the four appearance values for a cancel and prepares the Background page from
    // them. skinList holds "name=path" lines (BuildSkinList); skinsFolder is where Browse starts;
    // policy is the administrator's policy in force.
    TSettingsWizard(TOptions& options, TIniFile& state, TAppearance& appearance, ISettingsWizardDialogs& dialogs,
                    TCommonDialogs& commonDialogs, const std::vector<std::string>& skinList, std::string skinsFolder,
                    const TPolicy& policy);

    // Before the window shows: the Logon page in the administered edition only, the other pages
    // loaded from the store, a first run of the personal edition unlocked (every change applies
    // at once), and the first page active.
    void Start(bool firstRun);

    bool PageVisible(TSettingsPage page) const;
    // None before Start.
    std::optional<TSettingsPage> ActivePage() const { return FActivePage; }
    // "Step 2 of 4": where the active page stands among the edition's pages; empty before Start.
    std::string StepText() const;

    enum class TStep {
        Stayed,     // a check failed; the user stays on the page
        Moved,      // another page is active
        Applied,    // Apply ran; the window closes with OK
        Cancelled,  // "< Back" on the first page: the appearance is put back; the window closes
    };
    // "Next >" and Enter; on the last page Apply.
    TStep StepNext();
    // "< Back" and Esc.
    TStep StepBack();
    // The store's settings written from the pages, saved, and locked again. A save that could
    // not write is told to the user (the store keeps trying).
    void Apply();
    // However the window closed (Apply, a cancel, closing it otherwise): the store is locked again,
    // since a first run unlocked it for this wizard only; without Apply the appearance is put back.
    void WindowClosed();

    // Background page. The appearance values change at once, as a preview.
    int TextColor() const;
    int BackgroundColor() const;
    void SetTextColor(int color);
    // Also drops the background picture: the image row becomes "<No Image>". Whenever the
    // background changes (colour or picture), text that would not stand out from it turns black or
    // white; a text colour chosen afterwards stays as chosen.
    void SetBackgroundColor(int color);
    // A row of the colour boxes: 0 "Custom...", then NamedColors. Choosing the custom row asks for
    // a colour, starting from the current one; none when the user cancels.
    std::optional<int> ColorOfRow(int row, int current);
    // The row of a colour: its named colour's, else the custom row.
    static int ColorRow(int color);
    // "Custom...", the skins by name, "<No Image>".
    const std::vector<std::string>& ImageRows() const { return FImageRows; }
    int ImageRow() const { return FImageRow; }
    bool BrowseVisible() const { return FImageRow == 0; }
    // "Custom..." browses; a skin or "<No Image>" is stored at once.
    void SelectImageRow(int row);
    // The picture-open dialog in the Skins folder: a skin's own file selects that skin's row.
    void Browse();
    int TransparencyRow() const { return FTransparencyRow; }
    // Returns the percentage now stored.
    int SelectTransparencyRow(int row);

    // Logon page (administered edition).
    bool PasswordStored() const { return FPasswordStored; }
    // The confirm label, field and frame, "Store Password Online" and the note; with no password
    // stored. "Forgot Password" and "Change Password" show otherwise.
    bool ConfirmShown() const { return !FPasswordStored; }
    void SetPasswordText(const std::string& text);
    void SetConfirmText(const std::string& text) { FConfirm = text; }
    bool SwitchLabelVisible() const { return FSwitchLabel; }
    bool YesVisible() const { return FYes; }
    bool NoVisible() const { return FNo; }
    // A click on the label or either image.
    void ToggleSwitch();
    void ChangePasswordClick();
    void OpenLoginPage() { FDialogs.OpenLoginPage(); }

    // The edit permission decided after the Logon page: the time limit and action can be edited
    // and the list's add and delete buttons show. Never while the policy forbids changes.
    bool EditPermission() const { return FEditPermission; }

    // List page: the working copy, which Apply makes the store's list.
    TMonitoredList& Work() { return FWork; }
    // What the page shows: copies of the working copy's items and of the policy's that the working
    // copy does not list, drawn alike. The policy's are never part of the working copy.
    void FillShownList(TMonitoredList& shown) const;
    // The add wizard's choices merged into the working copy. Refused with the note "Set by your
    // administrator" when the policy's list replaces the user's.
    void AddClick();
    bool UserItemsAllowed() const;
    // The selected row's text and item (null for a padding row); true when the list changed. An
    // item the policy lists is not deleted: the user is told that the administrator set it.
    bool DeleteClick(const std::string& text, TMonitoredItem* item);

    // Expiration page. What the policy sets is shown, not offered, and never stored.
    const std::string& TimeLimitText() const { return FTimeLimit; }
    bool LimitByPolicy() const { return FLimitByPolicy; }
    bool ActionByPolicy() const { return FActionByPolicy; }
    // The note "Set by your administrator" shows on the page.
    bool ExpirationNoteShown() const { return FLimitByPolicy || FActionByPolicy || ChangesForbiddenByPolicy(); }
    void SetTimeLimitText(const std::string& text) { FTimeLimit = text; }
    int ActionRow() const { return FAction; }
    void SetActionRow(int row) { FAction = row; }

    // Reminder page.
    int ReminderPeriodRow() const { return FReminderPeriod; }
    // The memo shows the selected period's text.
    void SelectReminderPeriod(int row);
    const std::string& MemoText() const;
    void SetMemoText(const std::string& text);
    const std::string& ReminderBuffer(int row) const;
    bool ReminderMarked(int row) const;
    int ChangePeriodRow() const { return FChangePeriod; }
    void SetChangePeriodRow(int row) { FChangePeriod = row; }

private:
    struct TSkin {
        std::string Name, Path;
    };

    void PrepareLogon();
    void ShowSwitch(bool flag);
    bool CheckPasswordEntry();
    bool ValidateLogon();
    bool CheckTimeLimit();
    void LoadPages();
    void LoadExpiration();
    void LoadList();
    void DropWhatTheDayChangeRemoved();
    void LoadReminders();
    void DecideEditPermission();
    bool ChangesForbiddenByPolicy() const;
    std::optional<TSettingsPage> NextVisible(int from, int direction) const;
    void StoreImageRow();
    void KeepTextReadable();
    void RestoreAppearance();

    TOptions& FOptions;
    TIniFile& FState;
    TAppearance& FAppearance;
    ISettingsWizardDialogs& FDialogs;
    TCommonDialogs& FCommonDialogs;
    std::string FSkinsFolder;
    const TPolicy& FPolicy;
    bool FApplied = false;
    bool FFirstRun = false;
    std::optional<TSettingsPage> FActivePage;

    // The appearance when the window was created, for a cancel.
    int FCapturedTransparency, FCapturedColor, FCapturedTextColor;
    std::string FCapturedImage;
    std::vector<TSkin> FSkins;
    std::vector<std::string> FImageRows;
    int FImageRow = 0;
    int FTransparencyRow = 0;

    bool FPasswordStored = false;
    std::string FPassword, FConfirm;
    bool FSwitchLabel = false, FYes = false, FNo = false;
    bool FEditPermission = true;

    TMonitoredList FWork;
    // The names the store listed when the page was loaded.
    std::vector<std::string> FLoadedNames;
    std::string FTimeLimit;
    int FAction = 0;
    bool FLimitByPolicy = false;
    bool FActionByPolicy = false;
    std::array<std::string, 3> FReminders;
    int FReminderPeriod = 0;
    int FChangePeriod = 0;
};
