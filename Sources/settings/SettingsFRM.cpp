/*
 * The settings wizard's window builds five tab sheets of controls and forwards each control's
 * events to TSettingsWizard, which holds all the state. After each event it redraws the affected
 * controls from the wizard. ShowWizard starts the wizard, loads every control from it, shows the
 * active page and runs the modal loop. "< Back" and "Next >" then move between pages according to
 * the step result the wizard returns. While the window writes into its own controls it sets
 * FUpdating, and the change handlers ignore those writes, so nothing feeds back into the wizard.
 * The window also serves as the wizard's ISettingsWizardDialogs, so every dialog the wizard opens
 * is owned by this window.
 */
#include "settings/SettingsFRM.h"

#include "core/ScopedFlag.h"
#include "core/VendorSite.h"
#include "platform/WinText.h"
#include "settings/AppSiteAddWizardFRM.h"
#include "settings/DeleteConfirmFRM.h"
#include "settings/PasswordChangeFRM.h"
#include "settings/SmallDialogs.h"
#include "skin/BackgroundImage_win.h"
#include "skin/ComboSelection_win.h"
#include "skin/ItemRows_win.h"
#include "skin/ListBox_win.h"
#include "skin/MaskEdit_win.h"
#include "skin/Picture_win.h"
#include "skin/PopupMenu_win.h"
#include "skin/ProgramAppearance.h"
#include "skin/SheetLabel_win.h"
#include "skin/SkinArt.h"
#include "skin/TextContrast.h"
#include "skin/WindowText_win.h"
#include "storage/ProgramPolicy.h"
#include "storage/ReminderItems.h"
#include "storage/TimeUpValues.h"

namespace {

constexpr int FormWidth = 520, FormHeight = 440;
constexpr int ButtonWidth = 96, ButtonHeight = 32;
constexpr int FieldLeft = 190, FieldHeight = 24;
constexpr int ListRowHeight = 16;
// Fifteen rows and the two pixels padding leaves for a frame, so the rows reach the bottom edge.
constexpr int ListLeft = 20, ListTop = 94, ListWidth = 480, ListHeight = 15 * ListRowHeight + 2;
constexpr int HeaderRowHeight = 22;
// DrawListRow also uses this width, converted by Scale(), to place the column separator, so the
// "Type" header label and the rows' separator both sit at NameColumnWidth - 8.
constexpr int NameColumnWidth = 360;
constexpr int ColorRowHeight = 16;
constexpr int ReminderRowHeight = 16;

// Row 0 is "Custom..." and row i + 1 is NamedColors()[i]; DrawColorRow and the change handlers
// rely on that offset, so row 3 is NamedColors()[2].
std::vector<std::string> ColorItems()
{
    std::vector<std::string> items{"Custom..."};
    for (const TNamedColor& color : NamedColors())
        items.push_back(color.Name);
    return items;
}

}  // namespace

TfrmSettings::TfrmSettings(HWND owner, TOptions& options, const TProgramFiles& files)
    : TfrmBase(owner, SettingsCaption, FormWidth, FormHeight)
{
    // The real dialogs are the defaults; RunAddWizard and ChangePassword call through these
    // members each time, so a replacement set after construction takes effect.
    OnAddWizard = [](HWND window, TOptions& store, TMonitoredList& current, TMonitoredList& result) {
        TfrmAppSiteAddWizard::Run(window, store, current, result);
    };
    OnChangePassword = [](HWND window, TOptions& store) { return TfrmPasswordChange(window, store).Execute(); };
    // The wizard receives this window as its dialogs interface; the cast selects that privately
    // inherited base.
    FWizard = std::make_unique<TSettingsWizard>(options, files.LocalState, Appearance(),
                                                static_cast<ISettingsWizardDialogs&>(*this), FCommonDialogs,
                                                BuildSkinList(files.SkinsFolder), files.SkinsFolder, ProgramPolicy());
    FCheckPicture = ResourcePicture(SkinArt::Check);
    // Each "Custom..." row starts as the colour in use, so its swatch shows something meaningful
    // before the user picks a custom colour.
    FCustomTextColor = FWizard->TextColor();
    FCustomColor = FWizard->BackgroundColor();
    // The sheets must exist before the Create*Page calls, which dereference them.
    tsBackground = &AddSheet();
    tsLogon = &AddSheet();
    tsMonitoredList = &AddSheet();
    tsExpiration = &AddSheet();
    tsReminder = &AddSheet();
    CreateBackgroundPage();
    CreateLogonPage();
    CreateListPage();
    CreateExpirationPage();
    CreateReminderPage();
    // 440 - 32 - 16 = 392, so the buttons sit 16 pixels above the bottom edge.
    const int top = FormHeight - ButtonHeight - 16;
    btnBack = &AddButton("< Back", FormWidth - 2 * ButtonWidth - 32, top, ButtonWidth, ButtonHeight,
                         [this] { btnBackClick(); });
    btnNext = &AddButton("Next >", FormWidth - ButtonWidth - 20, top, ButtonWidth, ButtonHeight,
                         [this] { btnNextClick(); });
    // Where the user stands among the pages, beside the buttons that move on.
    constexpr int stepWidth = 110;
    // x = 520 - 192 - 42 - 110 = 176, so the label ends at 286, ten pixels left of "< Back" at
    // 296.
    lblStep = &AddLabel("", FormWidth - 2 * ButtonWidth - 42 - stepWidth, top, stepWidth, ButtonHeight);
    lblStep->SetAlignment(TTextAlign::Right);
    lblStep->SetVerticalCenter(true);
    // Runs last: its shortcuts call the button handlers and test btnApp_Add and btnApp_Delete,
    // which must already exist.
    CreateKeys();
}

TfrmSettings::~TfrmSettings() = default;

// Wraps onChange so it runs only while FUpdating is clear; SetComboItemIndex inside a TScopedFlag
// therefore changes the box without storing anything back into the wizard.
HWND TfrmSettings::PageCombo(TTabSheet& sheet, int left, int top, int width, const std::vector<std::string>& items,
                             std::function<void()> onChange, std::optional<TOwnerDraw> drawing)
{
    return AddComboBox(left, top, width, FieldHeight, items,
                       [this, onChange = std::move(onChange)] {
                           if (!FUpdating)
                               onChange();
                       },
                       &sheet, std::move(drawing));
}

void TfrmSettings::CreateBackgroundPage()
{
    TTabSheet& sheet = *tsBackground;
    AddSheetLabel(*this, sheet, WelcomeTitle, 20, 52, FormWidth - 40, 24).SetFont(TFont{L"Arial", 16, true, false});
    lblWelcome = &AddSheetLabel(*this, sheet, WelcomeText, 20, 76, FormWidth - 40, 40);
    lblWelcome->SetWordWrap(true);
    AddSheetLabel(*this, sheet, BackgroundExplanation, 20, 120, FormWidth - 40, 48).SetWordWrap(true);
    AddSheetLabel(*this, sheet, "Text colour:", 20, 180, 160, FieldHeight);
    cbxTextColor = PageCombo(sheet, FieldLeft, 180, 220, ColorItems(), [this] { cbxTextColorChange(); },
                             TOwnerDraw{ColorRowHeight, [this](const DRAWITEMSTRUCT& row) {
                                            DrawColorRow(row, FCustomTextColor);
                                        }});
    AddSheetLabel(*this, sheet, "Background colour:", 20, 218, 160, FieldHeight);
    cbxColor = PageCombo(sheet, FieldLeft, 218, 220, ColorItems(), [this] { cbxColorChange(); },
                         TOwnerDraw{ColorRowHeight, [this](const DRAWITEMSTRUCT& row) {
                                        DrawColorRow(row, FCustomColor);
                                    }});
    AddSheetLabel(*this, sheet, "Background image:", 20, 256, 160, FieldHeight);
    cbxImage = PageCombo(sheet, FieldLeft, 256, 220, FWizard->ImageRows(), [this] { cbxImageChange(); });
    // After browsing, ShowImageRow reselects the image row and updates Browse's visibility and the
    // colours, because a new picture can change the text colour.
    btnBrowse = &AddButton("Browse...", FieldLeft + 230, 252, 86, ButtonHeight, [this] {
        FWizard->Browse();
        ShowImageRow();
    });
    sheet.Adopt(*btnBrowse);
    AddSheetLabel(*this, sheet, "Transparency %:", 20, 294, 160, FieldHeight);
    // The wizard turns the row into an opacity, which is applied to this window at once as a
    // preview.
    cbxTransparency = PageCombo(sheet, FieldLeft, 294, 100, TransparencyItems(), [this] {
        ApplyOpacity(FWizard->SelectTransparencyRow(ComboItemIndex(cbxTransparency)));
    });
}

void TfrmSettings::CreateLogonPage()
{
    TTabSheet& sheet = *tsLogon;
    lblLogonDescription = &AddSheetLabel(*this, sheet, LogonDescription(false), 20, 56, FormWidth - 40, 48);
    lblLogonDescription->SetWordWrap(true);
    AddSheetLabel(*this, sheet, "Password:", 20, 116, 160, FieldHeight);
    // The confirm field's visibility comes from the wizard's state, so the logon controls are
    // refreshed on every keystroke in the password field.
    edtPassword = AddPasswordEdit(FieldLeft, 116, 200, FieldHeight, [this](WORD code) {
        if (code == EN_CHANGE && !FUpdating) {
            FWizard->SetPasswordText(WindowText(edtPassword));
            ShowLogonState();
        }
    });
    sheet.Adopt(edtPassword);
    lblConfirmPassword = &AddSheetLabel(*this, sheet, "Confirm Password:", 20, 152, 160, FieldHeight);
    // Unlike the password field, a change here only stores the text; no other control depends on
    // it.
    edtConfirmPassword = AddPasswordEdit(FieldLeft, 152, 200, FieldHeight, [this](WORD code) {
        if (code == EN_CHANGE && !FUpdating)
            FWizard->SetConfirmText(WindowText(edtConfirmPassword));
    });
    sheet.Adopt(edtConfirmPassword);
    // The label, both images and the faceless button share this handler, so clicking any of them
    // flips the switch.
    const auto toggle = [this] {
        FWizard->ToggleSwitch();
        ShowLogonState();
    };
    lblAllowUser = &AddSheetLabel(*this, sheet, AllowUserLabel, 20, 190, 230, FieldHeight);
    lblAllowUser->OnClick = toggle;
    imgYes = &Add<TImage>(ResourcePicture(SkinArt::Yes));
    imgNo = &Add<TImage>(ResourcePicture(SkinArt::No));
    // Yes and No occupy the same bounds; ShowLogonState makes each visible only as the wizard's
    // YesVisible and NoVisible say.
    for (TImage* image : {imgYes, imgNo}) {
        image->SetBounds(FieldLeft + 70, 190, 48, FieldHeight);
        image->OnClick = toggle;
        sheet.Adopt(*image);
    }
    // A button without a face over the switch: Tab reaches the switch and Space turns it over.
    btnAllowUser = &Add<TImageButton>();
    btnAllowUser->SetBounds(FieldLeft + 70, 190, 48, FieldHeight);
    btnAllowUser->SetHint(AllowUserLabel);
    btnAllowUser->OnClick = toggle;
    sheet.Adopt(*btnAllowUser);
    // The two links share one position; ShowLogonState shows "Store Password Online" while the
    // confirm field shows and "Forgot Password" otherwise. Both open the login page.
    lblStoreOnline = &AddSheetLabel(*this, sheet, "Store Password Online", 20, 226, 200, 20);
    lblForgotPassword = &AddSheetLabel(*this, sheet, "Forgot Password", 20, 226, 200, 20);
    for (TLabel* link : {lblStoreOnline, lblForgotPassword}) {
        link->SetLink(true);
        link->OnClick = [this] { FWizard->OpenLoginPage(); };
    }
    lblForgottenNote = &AddSheetLabel(*this, sheet, ForgottenPasswordNote, 20, 252, FormWidth - 40, 40);
    lblForgottenNote->SetWordWrap(true);
    btnChangePassword = &AddButton("Change Password", 20, FormHeight - ButtonHeight - 16, 150, ButtonHeight, [this] {
        FWizard->ChangePasswordClick();
        ShowLogonState();
    });
    sheet.Adopt(*btnChangePassword);
}

void TfrmSettings::CreateListPage()
{
    TTabSheet& sheet = *tsMonitoredList;
    AddSheetLabel(*this, sheet, "Sites/Apps to time limit:", ListLeft, 50, 300, 18);
    TImagePanel& header = Add<TImagePanel>(ResourcePicture(SkinArt::ListHeader));
    // The header sits directly above the list: 94 - 22 = 72.
    header.SetBounds(ListLeft, ListTop - HeaderRowHeight, ListWidth, HeaderRowHeight);
    sheet.Adopt(header);
    AddSheetLabel(*this, sheet, "Name", ListLeft + 6, ListTop - HeaderRowHeight, NameColumnWidth - 14, HeaderRowHeight);
    AddSheetLabel(*this, sheet, "Type", ListLeft + NameColumnWidth - 8, ListTop - HeaderRowHeight,
                  ListWidth - NameColumnWidth + 8, HeaderRowHeight)
        .SetAlignment(TTextAlign::Center);
    // The rows are owner-drawn by DrawListRow; FList wraps the same handle for selection and text
    // access.
    lbxAppSites = AddListBox(ListLeft, ListTop, ListWidth, ListHeight,
                             TOwnerDraw{ListRowHeight, [this](const DRAWITEMSTRUCT& row) { DrawListRow(row); }});
    sheet.Adopt(lbxAppSites);
    FList = std::make_unique<TWin32ListBox>(lbxAppSites);
    // The icon buttons sit 6 pixels below the list: 94 + 242 + 6 = 342.
    btnApp_Add = &AddButton("", ListLeft, ListTop + ListHeight + 6, 32, 28, [this] { btnApp_AddClick(); });
    btnApp_Add->SetPicture(ResourcePicture(SkinArt::GlyphAdd));
    btnApp_Add->SetHint("Add site/application");
    btnApp_Delete = &AddButton("", ListLeft + 38, ListTop + ListHeight + 6, 32, 28, [this] { btnApp_DeleteClick(); });
    btnApp_Delete->SetPicture(ResourcePicture(SkinArt::GlyphDelete));
    btnApp_Delete->SetHint("Delete");
    for (TImageButton* button : {btnApp_Add, btnApp_Delete}) {
        button->SetBackgrounds(ResourcePicture(SkinArt::IconButton), ResourcePicture(SkinArt::IconButtonHover),
                               ResourcePicture(SkinArt::IconButtonPressed));
        sheet.Adopt(*button);
    }
}

void TfrmSettings::CreateExpirationPage()
{
    TTabSheet& sheet = *tsExpiration;
    AddSheetLabel(*this, sheet, ExpirationQuestion, 20, 56, FormWidth - 40, 24);
    AddSheetLabel(*this, sheet, "Daily time limit:", 20, 96, 160, FieldHeight);
    medTimeLimit = AddMaskEdit(TimeLimitEditMask, FieldLeft, 96, 64, FieldHeight, [this](WORD code) {
        if (code == EN_CHANGE && !FUpdating)
            FWizard->SetTimeLimitText(FieldValue(medTimeLimit));
    });
    // Caps how many characters the user can type into the time limit field.
    SendMessageW(medTimeLimit, EM_LIMITTEXT, TimeLimitMaxLength, 0);
    sheet.Adopt(medTimeLimit);
    AddSheetLabel(*this, sheet, "hours:minutes", FieldLeft + 74, 96, 120, FieldHeight);
    AddSheetLabel(*this, sheet, "Time up action:", 20, 134, 160, FieldHeight);
    cbxExpirationAction = PageCombo(sheet, FieldLeft, 134, 220, ExpirationActionItems(),
                                    [this] { FWizard->SetActionRow(ComboItemIndex(cbxExpirationAction)); });
    // Hidden until ShowEditPermission asks the wizard whether a policy note applies.
    lblExpirationPolicy = &AddSheetLabel(*this, sheet, SetByAdministratorNote, FieldLeft, 160, 220, 18);
    lblExpirationPolicy->SetVisible(false);
    AddSheetLabel(*this, sheet, ExpirationAdvice, 20, 180, FormWidth - 40, 60).SetWordWrap(true);
}

void TfrmSettings::CreateReminderPage()
{
    TTabSheet& sheet = *tsReminder;
    AddSheetLabel(*this, sheet, ReminderSettingsTitle, 20, 52, FormWidth - 40, 24)
        .SetFont(TFont{L"Arial", 16, true, false});
    AddSheetLabel(*this, sheet, "Reminder:", 20, 86, 160, FieldHeight);
    cbxReminder = PageCombo(
        sheet, FieldLeft, 86, 180, ReminderPeriodItems(),
        [this] {
            // The wizard switches to the chosen period first; the memo is then rewritten under
            // FUpdating, so its EN_CHANGE does not store the old memo text into the new period.
            FWizard->SelectReminderPeriod(ComboItemIndex(cbxReminder));
            const TScopedFlag updating(FUpdating);
            SetControlText(mmReminder, FWizard->MemoText());
        },
        TOwnerDraw{ReminderRowHeight, [this](const DRAWITEMSTRUCT& row) { DrawReminderRow(row); }});
    // The same handler also receives the memo's focus notifications, which move the Enter
    // shortcut.
    mmReminder = AddMemo(20, 120, FormWidth - 40, 190, [this](WORD code) { mmReminderCommand(code); });
    sheet.Adopt(mmReminder);
    AddSheetLabel(*this, sheet, "Alert to change reminder:", 20, 320, 170, FieldHeight);
    cbxRemiderChangePeriod = PageCombo(sheet, FieldLeft, 320, 180, ReminderChangeFrequencyItems(),
                                       [this] { FWizard->SetChangePeriodRow(ComboItemIndex(cbxRemiderChangePeriod)); });
}

void TfrmSettings::CreateKeys()
{
    // This menu exists only for its shortcuts: Enter for Next, Escape for Back, Insert for Add and
    // Ctrl+Delete for Delete.
    TPopupMenu& keys = AddPopupMenu();
    miNext = &keys.Items.Add("Next", [this] { btnNextClick(); });
    miNext->ShortCut = MakeShortCut(ShortCutKey::Enter);
    miBack = &keys.Items.Add("Back", [this] { btnBackClick(); });
    miBack->ShortCut = MakeShortCut(ShortCutKey::Escape);
    miAdd = &keys.Items.Add("Add", [this] {
        // Acts only on the list page and only while the Add button is visible, so the shortcut
        // follows the same permission as the button.
        if (FShownSheet == tsMonitoredList && btnApp_Add->Visible())
            btnApp_AddClick();
    });
    miAdd->ShortCut = MakeShortCut(ShortCutKey::Insert);
    miDelete = &keys.Items.Add("Delete", [this] {
        if (FShownSheet == tsMonitoredList && btnApp_Delete->Visible())
            btnApp_DeleteClick();
    });
    miDelete->ShortCut = MakeShortCut(ShortCutKey::Delete, ShortCutKey::Ctrl);
    for (TMenuItem* item : {miNext, miBack, miAdd, miDelete})
        item->Visible = false;
}

bool TfrmSettings::ShowWizard(bool firstRun)
{
    // Start must come before LoadControls, because the controls read the state that Start sets up.
    FWizard->Start(firstRun);
    LoadControls();
    ShowActivePage();
    const bool applied = ShowModal() == TModalResult::Ok;
    // Runs whether the user applied or cancelled.
    FWizard->WindowClosed();
    return applied;
}

// The controls show the wizard's state; every page's, so a page entered later is ready.
void TfrmSettings::LoadControls()
{
    {
        // The flag covers only the writes into combo boxes, edits and the memo; it is cleared
        // before the logon and list updates.
        const TScopedFlag updating(FUpdating);
        ShowColors();
        SetComboItemIndex(cbxTransparency, FWizard->TransparencyRow());
        ShowImageRow();
        SetControlText(medTimeLimit, FWizard->TimeLimitText());
        SetComboItemIndex(cbxExpirationAction, FWizard->ActionRow());
        SetComboItemIndex(cbxReminder, FWizard->ReminderPeriodRow());
        SetControlText(mmReminder, FWizard->MemoText());
        SetComboItemIndex(cbxRemiderChangePeriod, FWizard->ChangePeriodRow());
    }
    // The description's wording depends on whether a password is already stored.
    lblLogonDescription->SetCaption(LogonDescription(FWizard->PasswordStored()));
    ShowLogonState();
    ShowEditPermission();
    FillList();
}

void TfrmSettings::ShowLogonState()
{
    // While the confirm field shows, the store-online link and the note show; otherwise "Forgot
    // Password" and "Change Password" show instead.
    const bool confirm = FWizard->ConfirmShown();
    lblConfirmPassword->SetVisible(confirm);
    // The page shows its windows as it left them: the field changes only while the page shows.
    if (FShownSheet == tsLogon)
        ShowWindow(edtConfirmPassword, confirm ? SW_SHOW : SW_HIDE);
    lblStoreOnline->SetVisible(confirm);
    lblForgottenNote->SetVisible(confirm);
    lblForgotPassword->SetVisible(!confirm);
    btnChangePassword->SetVisible(!confirm);
    lblAllowUser->SetVisible(FWizard->SwitchLabelVisible());
    imgYes->SetVisible(FWizard->YesVisible());
    imgNo->SetVisible(FWizard->NoVisible());
    // The faceless button shows whenever either image shows, so the keyboard reaches the switch
    // only while it is visible.
    btnAllowUser->SetVisible(FWizard->YesVisible() || FWizard->NoVisible());
    Invalidate();
}

void TfrmSettings::ShowEditPermission()
{
    const bool allowed = FWizard->EditPermission();
    // Each field is editable only with edit permission and only when the policy does not set its
    // value.
    EnableComboBox(cbxExpirationAction, allowed && !FWizard->ActionByPolicy());
    EnableWindow(medTimeLimit, allowed && !FWizard->LimitByPolicy());
    lblExpirationPolicy->SetVisible(FWizard->ExpirationNoteShown());
    // Delete needs only the permission; Add also needs the wizard to allow user items.
    btnApp_Add->SetVisible(allowed && FWizard->UserItemsAllowed());
    btnApp_Delete->SetVisible(allowed);
    Invalidate();
}

void TfrmSettings::FillList()
{
    // The rows point into the shown list, which lives until the next fill.
    FWizard->FillShownList(FShownList);
    FillListBox(*FList, &FShownList, ItemTypeAll);
    PadListBox(lbxAppSites);
}

TTabSheet* TfrmSettings::SheetOf(TSettingsPage page) const
{
    switch (page) {
    case TSettingsPage::Background:
        return tsBackground;
    case TSettingsPage::Logon:
        return tsLogon;
    case TSettingsPage::MonitoredList:
        return tsMonitoredList;
    case TSettingsPage::Expiration:
        return tsExpiration;
    case TSettingsPage::Reminder:
        return tsReminder;
    }
    // Reached only for a value outside the five pages.
    return nullptr;
}

void TfrmSettings::ShowActivePage()
{
    const std::optional<TSettingsPage> page = FWizard->ActivePage();
    // With no active page, the current sheet, captions and step text stay as they are.
    if (!page)
        return;
    TTabSheet* sheet = SheetOf(*page);
    // The previous sheet is left before the new one is entered, so only one page's controls show
    // at a time.
    if (FShownSheet)
        LeavePage(*FShownSheet);
    FShownSheet = sheet;
    // On the first page Back cancels the wizard, and on the last page Next applies it.
    btnBack->SetCaption(*page == TSettingsPage::Background ? "Cancel" : "< Back");
    btnNext->SetCaption(*page == TSettingsPage::Reminder ? "Apply" : "Next >");
    lblStep->SetCaption(FWizard->StepText());
    // Returning to the first page reselects both colour rows from the wizard, under FUpdating so
    // the reselection stores nothing.
    if (*page == TSettingsPage::Background) {
        const TScopedFlag updating(FUpdating);
        ShowColors();
    }
    EnterPage(*sheet);
    // Runs after EnterPage, once FShownSheet is tsLogon, so the confirm field is left shown or
    // hidden as the wizard says.
    if (sheet == tsLogon)
        ShowLogonState();
}

void TfrmSettings::btnNextClick()
{
    // Read before StepNext, which changes the active page.
    const bool fromLogon = FWizard->ActivePage() == TSettingsPage::Logon;
    switch (FWizard->StepNext()) {
    case TSettingsWizard::TStep::Moved:
        // Leaving the Logon page reloads the other pages from the store.
        if (fromLogon)
            LoadControls();
        ShowActivePage();
        break;
    case TSettingsWizard::TStep::Applied:
        // ShowWizard turns this Ok into true.
        Close(TModalResult::Ok);
        break;
    // Any other step result leaves the window on the same page.
    default:
        break;
    }
}

void TfrmSettings::btnBackClick()
{
    switch (FWizard->StepBack()) {
    case TSettingsWizard::TStep::Moved:
        ShowActivePage();
        break;
    case TSettingsWizard::TStep::Cancelled:
        // ShowWizard turns this Cancel into false.
        Close(TModalResult::Cancel);
        break;
    default:
        break;
    }
}

// Background page.

// The colour boxes show the colours in use.
void TfrmSettings::ShowColors()
{
    SetComboItemIndex(cbxTextColor, TSettingsWizard::ColorRow(FWizard->TextColor()));
    SetComboItemIndex(cbxColor, TSettingsWizard::ColorRow(FWizard->BackgroundColor()));
}

void TfrmSettings::cbxTextColorChange()
{
    const int row = ComboItemIndex(cbxTextColor);
    const std::optional<int> color = FWizard->ColorOfRow(row, FWizard->TextColor());
    // When the row yields no colour, the box returns to the colour in use, under FUpdating so the
    // reset fires no further change.
    if (!color) {
        const TScopedFlag updating(FUpdating);
        SetComboItemIndex(cbxTextColor, TSettingsWizard::ColorRow(FWizard->TextColor()));
        return;
    }
    // A colour chosen through row 0 becomes that row's swatch colour.
    if (row == 0)
        FCustomTextColor = *color;
    FWizard->SetTextColor(*color);
    // Previews the text colour on the window itself.
    ApplyTextColor(static_cast<COLORREF>(*color));
}

void TfrmSettings::cbxColorChange()
{
    const int row = ComboItemIndex(cbxColor);
    const std::optional<int> color = FWizard->ColorOfRow(row, FWizard->BackgroundColor());
    if (!color) {
        const TScopedFlag updating(FUpdating);
        SetComboItemIndex(cbxColor, TSettingsWizard::ColorRow(FWizard->BackgroundColor()));
        return;
    }
    if (row == 0)
        FCustomColor = *color;
    // The window shows the new background first; ShowImageRow then brings the image row and text
    // colour in line with it.
    SetColor(static_cast<COLORREF>(*color));
    FWizard->SetBackgroundColor(*color);
    ShowImageRow();
}

void TfrmSettings::cbxImageChange()
{
    FWizard->SelectImageRow(ComboItemIndex(cbxImage));
    ShowImageRow();
}

// Reselects the image row without storing it, updates Browse's visibility, and reapplies the
// colours, which the picture may have changed.
void TfrmSettings::ShowImageRow()
{
    {
        const TScopedFlag updating(FUpdating);
        SetComboItemIndex(cbxImage, FWizard->ImageRow());
    }
    btnBrowse->SetVisible(FWizard->BrowseVisible());
    // A new background may have changed the text colour.
    ShowColors();
    ApplyTextColor(static_cast<COLORREF>(FWizard->TextColor()));
    Invalidate();
}

void TfrmSettings::DrawColorRow(const DRAWITEMSTRUCT& row, int customColor) const
{
    // An itemID of -1 means there is no row to draw, for example in an empty box.
    if (row.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = row.itemState & ODS_SELECTED;
    FillSolid(row.hDC, row.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int index = static_cast<int>(row.itemID);
    // Row 0 draws the custom colour passed in; any other row draws NamedColors()[index - 1].
    const int color = index == 0 ? customColor : NamedColors()[static_cast<size_t>(index - 1)].Color;
    const int height = row.rcItem.bottom - row.rcItem.top;
    // The swatch is twice the row height wide. For a 16-pixel row it is a 32 by 12 black frame,
    // and after InflateRect a 30 by 10 fill of the colour.
    RECT swatch{row.rcItem.left + 2, row.rcItem.top + 2, row.rcItem.left + 2 + 2 * height, row.rcItem.bottom - 2};
    FillSolid(row.hDC, swatch, RGB(0, 0, 0));
    InflateRect(&swatch, -1, -1);
    FillSolid(row.hDC, swatch, static_cast<COLORREF>(color));
    RECT text = row.rcItem;
    text.left = swatch.right + 6;
    DrawRowText(row.hDC, ColorItems()[static_cast<size_t>(index)], text, DT_LEFT,
                GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

// List page.

void TfrmSettings::DrawListRow(const DRAWITEMSTRUCT& row) const
{
    const RECT& r = row.rcItem;
    // The separator is at NameColumnWidth - 8 = 352 design units, scaled to the device, which
    // matches the "Type" header label's left edge.
    const int separator = r.left + Scale().ToDevice(NameColumnWidth - 8);
    const TMonitoredItem* item = DrawItemRowFrame(row, {separator}, Scale());
    // A null item means DrawItemRowFrame has drawn everything this row needs.
    if (!item)
        return;
    const COLORREF color = ItemRowTextColor(row, *item);
    const int inset = Scale().ToDevice(2);
    DrawRowText(row.hDC, item->Caption, RECT{r.left + inset, r.top, separator - inset, r.bottom}, DT_LEFT, color);
    DrawRowText(row.hDC, ItemTypeLongName(item->ItemType), RECT{separator + inset, r.top, r.right - inset, r.bottom},
                DT_CENTER, color);
}

void TfrmSettings::btnApp_AddClick()
{
    FWizard->AddClick();
    FillList();
}

void TfrmSettings::btnApp_DeleteClick()
{
    // With no selection there is nothing to delete.
    const int index = FList->ItemIndex();
    if (index < 0)
        return;
    // The wizard decides, and may ask for confirmation. Only on true is the selection cleared
    // before the refill, so no stale index points into the new rows.
    if (FWizard->DeleteClick(FList->Text(index), FList->Item(index))) {
        FList->SetItemIndex(-1);
        FillList();
    }
}

// Reminder page.

void TfrmSettings::mmReminderCommand(WORD code)
{
    // Enter types a new line while the memo has the focus.
    if (code == EN_SETFOCUS)
        miNext->ShortCut = 0;
    else if (code == EN_KILLFOCUS)
        miNext->ShortCut = MakeShortCut(ShortCutKey::Enter);
    else if (code == EN_CHANGE && !FUpdating) {
        // Stores the memo as the text of the selected reminder period.
        FWizard->SetMemoText(WindowText(mmReminder));
        // Repaints the reminder box so each row's check mark, taken from ReminderMarked, follows
        // the new text.
        InvalidateRect(cbxReminder, nullptr, TRUE);
    }
}

void TfrmSettings::DrawReminderRow(const DRAWITEMSTRUCT& row) const
{
    if (row.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = row.itemState & ODS_SELECTED;
    const RECT& r = row.rcItem;
    FillSolid(row.hDC, r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int index = static_cast<int>(row.itemID);
    // The check mark is a square as tall as the row, 4 device units in from the right edge. For a
    // 16-high row ending at 180 at scale 1, checkLeft is 180 - 16 - 4 = 160, and the text is
    // clipped there.
    const int checkLeft = r.right - (r.bottom - r.top) - Scale().ToDevice(4);
    // The mark is skipped when the check picture did not load.
    if (FWizard->ReminderMarked(index) && FCheckPicture)
        DrawPicture(row.hDC, *FCheckPicture, RECT{checkLeft, r.top, checkLeft + (r.bottom - r.top), r.bottom});
    DrawRowText(row.hDC, ReminderPeriodItems()[static_cast<size_t>(index)],
                RECT{r.left + 2, r.top, checkLeft, r.bottom}, DT_LEFT,
                GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

// ISettingsWizardDialogs

void TfrmSettings::ShowMessage(const std::string& text, const std::string& caption)
{
    // Owned by this window so the message stays above the wizard.
    TfrmBase::ShowMessage(Handle(), text, caption);
}

void TfrmSettings::FocusPasswordField()
{
    SetFocus(edtPassword);
}

void TfrmSettings::FocusTimeLimitField()
{
    SetFocus(medTimeLimit);
}

bool TfrmSettings::ConfirmDelete(const std::string& caption)
{
    return TfrmDeleteConfirm(Handle()).Execute(caption);
}

void TfrmSettings::RunAddWizard(TOptions& store, TMonitoredList& current, TMonitoredList& result)
{
    // Goes through OnAddWizard, so a replacement set there also serves the wizard.
    OnAddWizard(Handle(), store, current, result);
}

bool TfrmSettings::ChangePassword(TOptions& store)
{
    return OnChangePassword(Handle(), store);
}

void TfrmSettings::OpenLoginPage()
{
    // Opens the vendor site's login page, reached from both logon links.
    OpenWebPage(VendorPage("/login"));
}

std::optional<int> TfrmSettings::BackgroundPictureColor()
{
    const TPicture* picture = BackgroundImage();
    // With no background picture there is no colour to report.
    if (!picture)
        return std::nullopt;
    // The average of the picture's pixels, with the wizard's background colour passed along to
    // AverageColor.
    return AverageColor(picture->Pixels(), FWizard->BackgroundColor());
}
