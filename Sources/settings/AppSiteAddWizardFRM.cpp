/*
 * Shows the add wizard's three pages, for sites, scanned applications and applications by file,
 * and routes every user action into FWizard (the TAddWizard), which owns the lists. Each page has
 * an owner-drawn list whose rows point at items in one of the wizard's lists or views, so every
 * rebuild of a view is followed by a refill of its list. A press in a row's tick area goes through
 * a TListPressHook to ListPressed and ToggleRow, and then to FWizard.Toggle. A scan runs discovery
 * inside btnScanClick while TScanState holds the page; the FStop pump keeps the window responsive
 * and lets "Stop", Escape or closing the window end the scan. The window also acts as the scan's
 * progress sink, creeping the gauge on a timer.
 */
#include "settings/AppSiteAddWizardFRM.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/AsciiText.h"
#include "platform/ComApartment_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "settings/PasswordPrompt_win.h"
#include "settings/ProgramCaption.h"
#include "settings/ProgramDiscovery.h"
#include "skin/ComboSelection_win.h"
#include "skin/CommonDialogs_win.h"
#include "skin/ItemRows_win.h"
#include "skin/ListBox_win.h"
#include "skin/ListPressHook_win.h"
#include "skin/PopupMenu_win.h"
#include "skin/SheetLabel_win.h"
#include "skin/SkinArt.h"
#include "skin/WindowBinding_win.h"
#include "skin/WindowText_win.h"
#include "storage/Options.h"

namespace {

// Layout in designed pixels; the base form and Scale() convert them to device pixels.
constexpr int FormWidth = 520, FormHeight = 436;
constexpr int ListLeft = 20, ListWidth = 480;
constexpr int NameHeadWidth = 330, TypeHeadWidth = 70, HeadHeight = 22;
constexpr int ButtonWidth = 85, ButtonHeight = 32, ButtonTop = 390;
constexpr int FieldHeight = 24;
// Eleven rows and the two pixels padding leaves for a frame, so the rows reach the bottom edge.
constexpr int ListHeight = 11 * TfrmAppSiteAddWizard::RowHeight + 2;
constexpr int MemoTop = 324, MemoHeight = 56;
// Timer id that WindowProc matches in WM_TIMER to advance the gauge.
constexpr UINT_PTR CreepTimer = 1;

// Row text font, scaled per DPI through SharedFont when DrawRow draws.
const TFont RowFont{L"Arial", 13, false, false};

// These headers are also the window title; ShowPage picks one per page, and the constructor starts
// with SitesHeader because the sites page is shown first.
constexpr char SitesHeader[] = "Add Websites to your time-limit list";
constexpr char ScanHeader[] = "Add Applications by Scanning";
constexpr char AppsHeader[] = "Add Applications by Name";
constexpr char SitesInfo[] =
    "Enter a web site by its address, for example example.com, and press \"Add\". All web sites are "
    "time-limited when you choose your browsers in the next step.";
constexpr char ScanInfo[] =
    "Add games to time limit by Scanning (Optional)\r\nThis will scan for installed applications. The scan takes a "
    "few minutes. Alternatively you can choose a file at the next step.";
constexpr char AppsInfo[] = "Filename eg excel.exe or file address ex. c:/program files/excel.exe";

}  // namespace

// The scan page while discovery runs: progress in place of the filter, "Stop" in place of "Scan",
// the page buttons held; everything back however the scan ends.
class TfrmAppSiteAddWizard::TScanState {
public:
    // FScanning is set first so WindowProc, OnEnter and OnEscape treat input as belonging to the
    // scan. The gauge has the same bounds as the filter field, so hiding one and showing the other
    // swaps them in place.
    explicit TScanState(TfrmAppSiteAddWizard& form) : FForm(form)
    {
        FForm.FScanning = true;
        SendMessageW(FForm.lbxScan, WM_SETREDRAW, FALSE, 0);
        FForm.lblFilter->SetCaption("Progress");
        ShowWindow(FForm.edFilter, SW_HIDE);
        FForm.ggScan->SetProgress(0);
        FForm.ggScan->SetVisible(true);
        FForm.btnScan->SetCaption("Stop");
        FForm.btnScanBack->SetEnabled(false);
        FForm.btnScanNext->SetEnabled(false);
        FForm.Invalidate();
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    }
    // A destructor so the page comes back however btnScanClick leaves, including by an exception.
    // The timer is killed, list redraw is restored and the whole list repainted.
    ~TScanState()
    {
        FForm.StopCreeping();
        SendMessageW(FForm.lbxScan, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(FForm.lbxScan, nullptr, TRUE);
        FForm.btnScan->SetCaption("Scan");
        FForm.ggScan->SetVisible(false);
        FForm.lblFilter->SetCaption("Filter");
        ShowWindow(FForm.edFilter, SW_SHOW);
        FForm.btnScanBack->SetEnabled(true);
        FForm.btnScanNext->SetEnabled(true);
        FForm.FScanning = false;
        FForm.Invalidate();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    TScanState(const TScanState&) = delete;
    TScanState& operator=(const TScanState&) = delete;

private:
    TfrmAppSiteAddWizard& FForm;
};

TfrmAppSiteAddWizard::TPrompts::TPrompts(TfrmAppSiteAddWizard& form, TOptions& store) : FForm(form), FStore(store)
{
}

// Notices use the base form's message box, owned by this window.
void TfrmAppSiteAddWizard::TPrompts::ShowNotice(const std::string& text, const std::string& caption)
{
    TfrmBase::ShowMessage(FForm.Handle(), text, caption);
}

// The permission check against the stored settings decides whether the user may change what is
// listed.
bool TfrmAppSiteAddWizard::TPrompts::AskPassword()
{
    return CheckEditPermission(FForm.Handle(), FStore);
}

// The form lives on the stack for the modal loop; only btnFinishClick closes it with Ok, so
// Cancel, Escape and closing the window return false.
bool TfrmAppSiteAddWizard::Run(HWND owner, TOptions& store, TMonitoredList& current, TMonitoredList& result)
{
    TfrmAppSiteAddWizard form(owner, store, current, result);
    return form.ShowModal() == TModalResult::Ok;
}

// FShell, FRegistry and FProcesses are declared before FWizard, so they are built before the
// lookup that refers to them is handed over. FPrompts is declared before FWizard too.
TfrmAppSiteAddWizard::TfrmAppSiteAddWizard(HWND owner, TOptions& store, const TMonitoredList& current,
                                           TMonitoredList& result)
    : TfrmBase(owner, SitesHeader, FormWidth, FormHeight),
      FPrompts(*this, store),
      FWizard(store, current, result, FPrompts, TProgramLookup{FRegistry, FShell, FProcesses}),
      FDialogs(std::make_unique<TSkinCommonDialogs>(*this))
{
    tsMonitoredSites = &AddSheet();
    tsAppProcesses = &AddSheet();
    tsApps = &AddSheet();
    // The Apps page's heads set the columns of all three lists.
    BuildAppsPage();
    BuildSitesPage();
    BuildScanPage();

    // The menu is created before ShowPage, which enables and disables its item.
    pmnSites = &AddPopupMenu();
    TMenuItem& miSiteDelete = pmnSites->Items.Add("&Delete", [this] { miSiteDeleteClick(); });
    // Ctrl+Delete reaches the same handler as the pop-up item.
    miSiteDelete.ShortCut = MakeShortCut(ShortCutKey::Delete, ShortCutKey::Ctrl);

    // The site rows are filled before the page is shown so it opens populated.
    FillSites();
    ShowPage(*tsMonitoredSites);
}

TfrmAppSiteAddWizard::~TfrmAppSiteAddWizard() = default;

// Three heads side by side, starting at ListLeft like the lists, so the columns line up with the
// rows. The third covers the remaining 480 - 330 - 70 = 80 pixels.
std::pair<TImagePanel*, TImagePanel*> TfrmAppSiteAddWizard::AddListHead(TTabSheet& page, int top)
{
    const auto head = [&](const char* caption, int left, int width) {
        TImagePanel& panel = Add<TImagePanel>(ResourcePicture(SkinArt::ListHeader));
        panel.SetSides(SkinArt::FieldSide, SkinArt::FieldSide);
        panel.SetBounds(left, top, width, HeadHeight);
        page.Adopt(panel);
        // The caption sits 6 pixels inside each side of its head.
        AddSheetLabel(*this, page, caption, left + 6, top, width - 12, HeadHeight);
        return &panel;
    };
    TImagePanel* name = head("Name", ListLeft, NameHeadWidth);
    TImagePanel* type = head("Type", ListLeft + NameHeadWidth, TypeHeadWidth);
    // Over the tick column.
    head("", ListLeft + NameHeadWidth + TypeHeadWidth, ListWidth - NameHeadWidth - TypeHeadWidth);
    // Only BuildAppsPage keeps these panels, and DrawRow measures the columns of every list from
    // them.
    return {name, type};
}

// Each list gets rows of RowHeight pixels drawn by DrawRow and a press hook kept in FPressHooks
// for the form's lifetime. The hook's first callback handles a press at a point; its second
// toggles the currently selected row.
HWND TfrmAppSiteAddWizard::AddItemList(TTabSheet& page, int top, int height, std::function<void(WORD)> onCommand)
{
    const HWND list = AddListBox(ListLeft, top, ListWidth, height,
                                 TOwnerDraw{RowHeight, [this](const DRAWITEMSTRUCT& row) { DrawRow(row); }},
                                 std::move(onCommand));
    page.Adopt(list);
    FPressHooks.push_back(std::make_unique<TListPressHook>(
        list, [this, list](POINT point) { return ListPressed(list, point); },
        [this, list] { return ToggleRow(list, TWin32ListBox(list).ItemIndex()); }));
    return list;
}

void TfrmAppSiteAddWizard::BuildSitesPage()
{
    TTabSheet& page = *tsMonitoredSites;
    lblSitesInfo = &AddLabel(SitesInfo, ListLeft, 46, ListWidth, 48);
    lblSitesInfo->SetWordWrap(true);
    page.Adopt(*lblSitesInfo);
    AddListHead(page, 96);
    // With rows of 16 the list is 11 * 16 + 2 = 178 tall, so from 96 + 22 = 118 it ends at 296,
    // above the fields at 304.
    lbxSites = AddItemList(page, 96 + HeadHeight, ListHeight, [this](WORD code) {
        // A double click copies the row into the fields, so the user can edit it and press Add,
        // which AddTyped may treat as a rename.
        if (code == LBN_DBLCLK)
            FillFieldsFromRow(lbxSites, edURL, edTag);
    });
    AddSheetLabel(*this, page, "Site address:", ListLeft, 304, 100, FieldHeight);
    edURL = AddEdit(120, 304, 380, FieldHeight);
    page.Adopt(edURL);
    AddSheetLabel(*this, page, "Tag:", ListLeft, 336, 100, FieldHeight);
    edTag = AddEdit(120, 336, 380, FieldHeight);
    page.Adopt(edTag);
    btnAdd = &AddButton("Add", ListLeft, ButtonTop, ButtonWidth, ButtonHeight, [this] { btnAddClick(); });
    page.Adopt(*btnAdd);
    btnCancel =
        &AddButton("Cancel", 325, ButtonTop, ButtonWidth, ButtonHeight, [this] { Close(TModalResult::Cancel); });
    page.Adopt(*btnCancel);
    btnSitesNext = &AddButton("Next >", 415, ButtonTop, ButtonWidth, ButtonHeight, [this] { btnSitesNextClick(); });
    page.Adopt(*btnSitesNext);
}

void TfrmAppSiteAddWizard::BuildScanPage()
{
    TTabSheet& page = *tsAppProcesses;
    AddSheetLabel(*this, page, "Choose Scan Type:", ListLeft, 50, 130, FieldHeight);
    cbxScanType = AddComboBox(150, 50, 200, FieldHeight, {"Fast (gets most programs)", "Complete (far slower)"}, {},
                              &page);
    // btnScanClick reads this index back as a TScanType, and any index other than Complete's runs
    // a Fast scan.
    SetComboItemIndex(cbxScanType, static_cast<int>(TScanType::Fast));
    btnScan = &AddButton("Scan", 370, 46, 130, ButtonHeight, [this] { btnScanClick(); });
    page.Adopt(*btnScan);
    AddListHead(page, 84);
    lbxScan = AddItemList(page, 84 + HeadHeight, ListHeight, [this](WORD code) {
        if (code == LBN_SELCHANGE)
            ShowItemInfo(lbxScan, mmScanInfo);
    });
    // TScanState retitles this label to "Progress" during a scan and back to "Filter" afterwards.
    lblFilter = &AddSheetLabel(*this, page, "Filter", ListLeft, 292, 60, FieldHeight);
    edFilter = AddEdit(90, 292, 410, FieldHeight, [this](WORD code) {
        if (code == EN_CHANGE)
            edFilterChange();
    });
    page.Adopt(edFilter);
    ggScan = &Add<TGauge>();
    // Same bounds as edFilter, which it replaces during a scan.
    ggScan->SetBounds(90, 292, 410, FieldHeight);
    ggScan->SetVisible(false);
    page.Adopt(*ggScan);
    // The memo is read-only; ShowItemInfo later replaces the help text with the selected row's
    // caption and name.
    mmScanInfo = AddMemo(ListLeft, MemoTop, ListWidth, MemoHeight);
    SendMessageW(mmScanInfo, EM_SETREADONLY, TRUE, 0);
    SetControlText(mmScanInfo, ScanInfo);
    page.Adopt(mmScanInfo);
    btnScanBack =
        &AddButton("< Back", 325, ButtonTop, ButtonWidth, ButtonHeight, [this] { ShowPage(*tsMonitoredSites); });
    page.Adopt(*btnScanBack);
    btnScanNext = &AddButton("Next >", 415, ButtonTop, ButtonWidth, ButtonHeight, [this] { btnScanNextClick(); });
    page.Adopt(*btnScanNext);
}

void TfrmAppSiteAddWizard::BuildAppsPage()
{
    TTabSheet& page = *tsApps;
    // These two panels are the column source for DrawRow in all three lists.
    std::tie(pnlAppName, pnlAppType) = AddListHead(page, 50);
    lbxApps = AddItemList(page, 50 + HeadHeight, ListHeight, [this](WORD code) {
        if (code == LBN_SELCHANGE)
            ShowItemInfo(lbxApps, mmAppInfo);
        else if (code == LBN_DBLCLK)
            FillFieldsFromRow(lbxApps, edApp, edAppTag);
    });
    AddSheetLabel(*this, page, "File:", ListLeft, 260, 90, FieldHeight);
    edApp = AddEdit(110, 260, 295, FieldHeight);
    page.Adopt(edApp);
    btnBrowse = &AddButton("Browse", 415, 256, ButtonWidth, ButtonHeight, [this] { btnBrowseClick(); });
    page.Adopt(*btnBrowse);
    AddSheetLabel(*this, page, "Tag:", ListLeft, 292, 90, FieldHeight);
    edAppTag = AddEdit(110, 292, 295, FieldHeight);
    page.Adopt(edAppTag);
    btnAddApp = &AddButton("Add", 415, 288, ButtonWidth, ButtonHeight, [this] { btnAddAppClick(); });
    page.Adopt(*btnAddApp);
    mmAppInfo = AddMemo(ListLeft, MemoTop, ListWidth, MemoHeight);
    SendMessageW(mmAppInfo, EM_SETREADONLY, TRUE, 0);
    SetControlText(mmAppInfo, AppsInfo);
    page.Adopt(mmAppInfo);
    // Back reuses the sites page's Next, which rebuilds the scan view with the current filter
    // before showing the scan page.
    btnAppsBack = &AddButton("< Back", 325, ButtonTop, ButtonWidth, ButtonHeight, [this] { btnSitesNextClick(); });
    page.Adopt(*btnAppsBack);
    btnFinish = &AddButton("Finish", 415, ButtonTop, ButtonWidth, ButtonHeight, [this] { btnFinishClick(); });
    page.Adopt(*btnFinish);
}

void TfrmAppSiteAddWizard::ShowPage(TTabSheet& page)
{
    // The base form's LeavePage runs for the old page before the new one becomes active.
    if (FActivePage)
        LeavePage(*FActivePage);
    FActivePage = &page;
    // The window's title too, so a screen reader names the page the user is on.
    SetCaption(&page == tsMonitoredSites ? SitesHeader : &page == tsAppProcesses ? ScanHeader : AppsHeader);
    // "&Delete" acts on the site list, so only where it can be seen.
    pmnSites->Items.Item(0).Enabled = &page == tsMonitoredSites;
    EnterPage(page);
}

void TfrmAppSiteAddWizard::DrawRow(const DRAWITEMSTRUCT& row) const
{
    const TDpiScale& scale = Scale();
    const RECT& rc = row.rcItem;
    const HDC dc = row.hDC;
    // Column edges come from the head widths. At 100% scaling a row starting at 0 has its name in
    // 0..324 and its type in 324..398, the rest being the tick column.
    const int nameRight = rc.left + scale.ToDevice(pnlAppName->Width() - 6);
    const int typeRight = rc.left + scale.ToDevice(pnlAppName->Width() - 6 + 4 + pnlAppType->Width());
    // Draws the row's background and dividers and returns its item. With no item the row stays
    // empty.
    const TMonitoredItem* item = DrawItemRowFrame(row, {nameRight, typeRight}, scale);
    if (!item)
        return;
    const COLORREF textColor = ItemRowTextColor(row, *item);
    const int inset = scale.ToDevice(2);
    {
        const TSelectObject fontSelection(dc, SharedFont(RowFont, scale));
        DrawRowText(dc, item->Caption, RECT{rc.left + inset, rc.top, nameRight - inset, rc.bottom}, DT_LEFT,
                    textColor);
        // The leading space keeps the type text off the column divider.
        DrawRowText(dc, " " + item->ItemTypeName(), RECT{nameRight + inset, rc.top, typeRight - inset, rc.bottom},
                    DT_LEFT, textColor);
    }

    // Without the skin picture the row has no tick mark but keeps its text.
    const TPictureRef check = ResourcePicture(item->Checked ? SkinArt::Check : SkinArt::Uncheck);
    if (!check)
        return;
    // The tick sits centred in a square as tall as the row, 4 pixels in from the right. For
    // example, with a 16-pixel row and a 12-pixel picture at 100%, the picture's left edge is at
    // right - 20 + 2.
    const int side = rc.bottom - rc.top;
    const int squareLeft = rc.right - side - scale.ToDevice(4);
    const int width = scale.ToDevice(check->Width()), height = scale.ToDevice(check->Height());
    const int left = squareLeft + (side - width) / 2, top = rc.top + (side - height) / 2;
    DrawPicture(dc, *check, RECT{left, top, left + width, top + height});
}

bool TfrmAppSiteAddWizard::ListPressed(HWND list, POINT point)
{
    RECT client{};
    GetClientRect(list, &client);
    // Only presses within TickAreaWidth of the client's right edge toggle; a press further left
    // falls through to normal selection.
    if (point.x < client.right - Scale().ToDevice(TickAreaWidth))
        return false;
    // LB_ITEMFROMPOINT puts the row in the low word and sets the high word when the point lies
    // outside every row, such as below the last one.
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit))
        return false;
    return ToggleRow(list, LOWORD(hit));
}

bool TfrmAppSiteAddWizard::ToggleRow(HWND list, int row)
{
    // Row -1 means no selection; rows without an item or with an empty caption are never toggled.
    TMonitoredItem* item = row >= 0 ? TWin32ListBox(list).Item(row) : nullptr;
    if (!item || item->Caption.empty())
        return false;
    const TToggleOutcome outcome = FWizard.Toggle(*item);
    // The rows are repainted without erasing so the tick picture updates in place.
    InvalidateRect(list, nullptr, FALSE);
    // Only a deferred untick takes the selection off the row, as TToggleOutcome describes.
    return outcome == TToggleOutcome::Deferred;
}

void TfrmAppSiteAddWizard::ShowItemInfo(HWND list, HWND memo)
{
    // Caption and name on two lines; with no selection the memo keeps its text.
    if (const TMonitoredItem* item = TWin32ListBox(list).SelectedItem())
        SetControlText(memo, item->Caption + "\r\n" + item->Name);
}

void TfrmAppSiteAddWizard::FillFieldsFromRow(HWND list, HWND nameField, HWND tagField)
{
    const TMonitoredItem* item = TWin32ListBox(list).SelectedItem();
    if (!item)
        return;
    SetControlText(nameField, item->Name);
    // The tag field is left empty when the caption is just the name, so a row without its own tag
    // is not re-added with one.
    SetControlText(tagField, item->Caption != item->Name ? item->Caption : "");
}

void TfrmAppSiteAddWizard::FillSites()
{
    TWin32ListBox rows(lbxSites);
    // The site list shows every kind that ExistingSites holds; the two application lists show
    // applications only.
    FillListBox(rows, &FWizard.ExistingSites(), ItemTypeAll);
    PadListBox(lbxSites);
}

void TfrmAppSiteAddWizard::FillScan()
{
    TWin32ListBox rows(lbxScan);
    FillListBox(rows, &FWizard.ScanView(), ItemTypeApplication);
    PadListBox(lbxScan);
}

void TfrmAppSiteAddWizard::FillApps()
{
    TWin32ListBox rows(lbxApps);
    FillListBox(rows, &FWizard.AppsView(), ItemTypeApplication);
    PadListBox(lbxApps);
}

void TfrmAppSiteAddWizard::btnAddClick()
{
    // The fields are cleared only after a successful add, so refused text stays in place for
    // correction.
    if (!FWizard.AddTyped(WindowText(edURL), WindowText(edTag), ItemTypeWebSite))
        return;
    FillSites();
    SetControlText(edURL, "");
    SetControlText(edTag, "");
}

void TfrmAppSiteAddWizard::btnAddAppClick()
{
    if (!FWizard.AddTyped(WindowText(edApp), WindowText(edAppTag), ItemTypeApplication))
        return;
    // Rows point at the view's items, so the view is rebuilt before the list is refilled, never
    // after.
    FWizard.RebuildAppsView();
    FillApps();
    SetControlText(edApp, "");
    SetControlText(edAppTag, "");
}

void TfrmAppSiteAddWizard::btnSitesNextClick()
{
    FWizard.RebuildScanView(WindowText(edFilter));
    FillScan();
    ShowPage(*tsAppProcesses);
}

void TfrmAppSiteAddWizard::btnScanNextClick()
{
    FWizard.RebuildAppsView();
    FillApps();
    ShowPage(*tsApps);
}

void TfrmAppSiteAddWizard::edFilterChange()
{
    FWizard.RebuildScanView(WindowText(edFilter));
    FillScan();
    // A full repaint with erase, since the number of rows can shrink with the filter.
    InvalidateRect(lbxScan, nullptr, TRUE);
}

void TfrmAppSiteAddWizard::btnScanClick()
{
    // During a scan the Stop click arrives through FStop's message pump while discovery.Run is
    // still on the stack, so this second entry only asks the scan to stop.
    if (FScanning) {
        FStop.Request();
        return;
    }
    // Results are emptied and the list's rows cleared before discovery fills the results again.
    FWizard.BeginScan();
    const TScanState state(*this);
    TWin32ListBox(lbxScan).Clear();
    // The COM apartment is declared after the state, so it is released before the page is
    // restored.
    const TComApartment apartment;
    TProgramDiscovery discovery(TDiscoverySystem{FShell, FFolders, FRegistry, FProcesses, Win32SystemActions()});
    const int type = ComboItemIndex(cbxScanType);
    // Runs synchronously, reporting progress to this window and checking FStop as it goes.
    discovery.Run(type == static_cast<int>(TScanType::Complete) ? TScanType::Complete : TScanType::Fast,
                  FWizard.ScanResults(), *this, FStop);
    // The view is rebuilt with the current filter from whatever results were found, also after a
    // stop.
    FWizard.RebuildScanView(WindowText(edFilter));
    FillScan();
    SetPosition(100);
}

void TfrmAppSiteAddWizard::btnBrowseClick()
{
    ApplyWindowShape();
    FPump.ProcessMessages();
    // Executable files only, with "exe" as the default extension. An empty result means the user
    // cancelled, and the fields stay as they were.
    const std::optional<std::string> file = FDialogs->OpenFile({"Executable Files|*.exe", "exe", ""});
    ApplyWindowShape();
    if (!file)
        return;
    SetControlText(edApp, *file);
    // The tag field gets the program's caption, which the user can still edit before pressing Add.
    SetControlText(edAppTag, ProgramCaption(FShell, *file));
}

void TfrmAppSiteAddWizard::btnFinishClick()
{
    // The result list is built before closing, so the caller reads it after Run returns true.
    FWizard.Finish();
    Close(TModalResult::Ok);
}

void TfrmAppSiteAddWizard::miSiteDeleteClick()
{
    TWin32ListBox rows(lbxSites);
    const int index = rows.ItemIndex();
    TMonitoredItem* site = index >= 0 ? rows.Item(index) : nullptr;
    if (!site)
        return;
    FWizard.DeleteSite(*site);
    FillSites();
    // The selection stays at the same position, clamped to the last row. Deleting index 4 of 5
    // rows selects index 3, and an empty list gets -1, which is no selection.
    rows.SetItemIndex(std::min(index, rows.Count() - 1));
}

bool TfrmAppSiteAddWizard::OnEnter()
{
    // Enter is swallowed during a scan so it cannot switch pages under discovery.
    if (FScanning)
        return true;
    if (FActivePage == tsMonitoredSites)
        btnAddClick();
    else if (FActivePage == tsAppProcesses)
        btnScanNextClick();
    else if (!TrimBlanks(WindowText(edApp)).empty())
        btnAddAppClick();
    else
        btnFinishClick();
    return true;
}

// Escape mirrors each page's Back. On the first page it cancels the wizard, and during a scan it
// stops the scan without leaving the page.
bool TfrmAppSiteAddWizard::OnEscape()
{
    if (FScanning)
        FStop.Request();
    else if (FActivePage == tsMonitoredSites)
        Close(TModalResult::Cancel);
    else if (FActivePage == tsAppProcesses)
        ShowPage(*tsMonitoredSites);
    else
        btnSitesNextClick();
    return true;
}

void TfrmAppSiteAddWizard::StartCreeping()
{
    // One step per second; WM_TIMER moves the gauge by CreepStep until it says to stop.
    SetTimer(Handle(), CreepTimer, 1000, nullptr);
}

void TfrmAppSiteAddWizard::SetPosition(int position)
{
    ggScan->SetProgress(position);
}

void TfrmAppSiteAddWizard::StopCreeping()
{
    KillTimer(Handle(), CreepTimer);
}

LRESULT TfrmAppSiteAddWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == CreepTimer) {
            // CreepStep works out the next gauge position from the current one and whether the
            // timer should keep running.
            const TCreepStep step = CreepStep(ggScan->Progress());
            ggScan->SetProgress(step.Position);
            if (!step.KeepRunning)
                StopCreeping();
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Keeps the wait cursor while scanning, since otherwise each mouse move would restore the
        // window class cursor.
        if (FScanning) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        // wParam is the window that was right-clicked; only the site list has a pop-up menu.
        if (reinterpret_cast<HWND>(wParam) == lbxSites) {
            pmnSites->PopupAtCursor();
            return 0;
        }
        break;
    case WM_CLOSE:
        // The scan ends at its next folder; the window closes once it has.
        if (FScanning)
            FStop.Request();
        break;
    }
    return TfrmBase::WindowProc(message, wParam, lParam);
}
