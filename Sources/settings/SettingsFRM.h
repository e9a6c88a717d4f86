#pragma once
// The "Settings" wizard: five pages shown one at a time on the skinned window, with "< Back",
// "Next >" and "Apply". Its logic is TSettingsWizard; this window shows that state, previews the
// appearance on itself as the user picks it, and hands its controls' events over.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ProgramFiles.h"
#include "settings/SettingsWizard.h"
#include "skin/BaseFRM.h"
#include "skin/CommonDialogs_win.h"

class TMenuItem;
class TWin32ListBox;

class TfrmSettings : public TfrmBase, private ISettingsWizardDialogs {
public:
    // owner is null on the first run, when the main window does not exist yet. Of the program's
    // files the wizard keeps its values in the local state file and offers the Skins folder's pictures.
    TfrmSettings(HWND owner, TOptions& options, const TProgramFiles& files);
    ~TfrmSettings() override;

    // The windows the wizard opens: the add wizard (the user's choices go into result) and the
    // change-password dialog (true on OK). The real ones unless a test puts others in.
    std::function<void(HWND owner, TOptions& options, TMonitoredList& current, TMonitoredList& result)> OnAddWizard;
    std::function<bool(HWND owner, TOptions& options)> OnChangePassword;

    // Shows the wizard modally; true when the user applied. A first run unlocks the personal
    // edition's settings and lets the administrator set the allow-user switch.
    bool ShowWizard(bool firstRun);

    const TSettingsWizard& Wizard() const { return *FWizard; }

    // The pages' controls, named as the wizard's logic names them.
    TTabSheet* tsBackground;
    TTabSheet* tsLogon;
    TTabSheet* tsMonitoredList;
    TTabSheet* tsExpiration;
    TTabSheet* tsReminder;
    TImageButton* btnBack;
    TImageButton* btnNext;

    HWND cbxTextColor;
    HWND cbxColor;
    HWND cbxImage;
    TImageButton* btnBrowse;
    HWND cbxTransparency;

    TLabel* lblWelcome = nullptr;
    TLabel* lblStep = nullptr;
    TLabel* lblLogonDescription;
    HWND edtPassword;
    TLabel* lblConfirmPassword;
    HWND edtConfirmPassword;
    TLabel* lblAllowUser;
    TImage* imgYes;
    TImage* imgNo;
    TImageButton* btnAllowUser;
    TLabel* lblStoreOnline;
    TLabel* lblForgottenNote;
    TLabel* lblForgotPassword;
    TImageButton* btnChangePassword;

    HWND lbxAppSites;
    TImageButton* btnApp_Add;
    TImageButton* btnApp_Delete;

    HWND medTimeLimit;
    HWND cbxExpirationAction;
    // "Set by your administrator", under the action, while the policy sets or forbids what is here.
    TLabel* lblExpirationPolicy = nullptr;

    HWND cbxReminder;
    HWND mmReminder;
    HWND cbxRemiderChangePeriod;

    TMenuItem* miNext;
    TMenuItem* miBack;
    TMenuItem* miAdd;
    TMenuItem* miDelete;

private:
    // ISettingsWizardDialogs
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void FocusPasswordField() override;
    void FocusTimeLimitField() override;
    bool ConfirmDelete(const std::string& caption) override;
    void RunAddWizard(TOptions& store, TMonitoredList& current, TMonitoredList& result) override;
    bool ChangePassword(TOptions& store) override;
    void OpenLoginPage() override;
    std::optional<int> BackgroundPictureColor() override;

    void CreateBackgroundPage();
    void CreateLogonPage();
    void CreateListPage();
    void CreateExpirationPage();
    void CreateReminderPage();
    void CreateKeys();
    HWND PageCombo(TTabSheet& sheet, int left, int top, int width, const std::vector<std::string>& items,
                   std::function<void()> onChange, std::optional<TOwnerDraw> drawing = std::nullopt);

    void btnNextClick();
    void btnBackClick();
    void ShowActivePage();
    TTabSheet* SheetOf(TSettingsPage page) const;
    void LoadControls();
    void ShowLogonState();
    void ShowEditPermission();
    void FillList();

    void ShowColors();
    void cbxTextColorChange();
    void cbxColorChange();
    void cbxImageChange();
    void ShowImageRow();
    void DrawColorRow(const DRAWITEMSTRUCT& row, int customColor) const;
    void DrawListRow(const DRAWITEMSTRUCT& row) const;
    void DrawReminderRow(const DRAWITEMSTRUCT& row) const;
    void btnApp_AddClick();
    void btnApp_DeleteClick();
    void mmReminderCommand(WORD code);

    TSkinCommonDialogs FCommonDialogs{*this};
    std::unique_ptr<TSettingsWizard> FWizard;
    std::unique_ptr<TWin32ListBox> FList;
    // The rows of the list page: the working copy with the policy's items (FillShownList).
    TMonitoredList FShownList;
    TTabSheet* FShownSheet = nullptr;
    // Set while the window writes into its own controls, whose change events then store nothing.
    bool FUpdating = false;
    // The colour each colour box's "Custom..." row stands for.
    int FCustomTextColor = 0, FCustomColor = 0;
    TPictureRef FCheckPicture;
};
