#pragma once
// The site and application add wizard: three pages on which the user adds web sites by address,
// picks applications from the programs found on the computer, adds applications by file, and
// ticks or unticks what is listed. TAddWizard holds what it does; this window shows it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FolderLister_win.h"
#include "platform/MessagePump_win.h"
#include "platform/ProgramRegistry_win.h"
#include "platform/ProgramShell_win.h"
#include "platform/RunningProcesses_win.h"
#include "settings/AddWizard.h"
#include "settings/ScanControl.h"
#include "skin/BaseFRM.h"
#include "skin/CommonDialogs.h"
#include "skin/Gauge_win.h"
#include "storage/Options.h"

class TPopupMenu;
class TListPressHook;

class TfrmAppSiteAddWizard : public TfrmBase, private IScanProgress {
public:
    // Shows the wizard modally over owner. current holds the listed items; result receives the
    // items to merge, also when the window is closed with Cancel (what the last add left).
    // Unticking a listed item while the settings allow no change asks for the settings password,
    // which the personal edition does not have. True when the user pressed "Finish".
    static bool Run(HWND owner, TOptions& store, TMonitoredList& current, TMonitoredList& result);

    TfrmAppSiteAddWizard(HWND owner, TOptions& store, const TMonitoredList& current, TMonitoredList& result);
    ~TfrmAppSiteAddWizard() override;

    TAddWizard& Wizard() { return FWizard; }
    TTabSheet* ActivePage() const { return FActivePage; }
    bool Scanning() const { return FScanning; }
    // Browse asks these for the file; the system's dialog unless replaced.
    void SetCommonDialogs(std::unique_ptr<TCommonDialogs> dialogs) { FDialogs = std::move(dialogs); }
    void ShowPage(TTabSheet& page);

    TTabSheet* tsMonitoredSites;
    TTabSheet* tsAppProcesses;
    TTabSheet* tsApps;

    TLabel* lblSitesInfo;
    HWND lbxSites;
    HWND edURL;
    HWND edTag;
    TImageButton* btnAdd;
    TImageButton* btnCancel;
    TImageButton* btnSitesNext;

    HWND cbxScanType;
    TImageButton* btnScan;
    HWND lbxScan;
    TLabel* lblFilter;
    HWND edFilter;
    TGauge* ggScan;
    HWND mmScanInfo;
    TImageButton* btnScanBack;
    TImageButton* btnScanNext;

    TImagePanel* pnlAppName;
    TImagePanel* pnlAppType;
    HWND lbxApps;
    HWND edApp;
    HWND edAppTag;
    TImageButton* btnBrowse;
    TImageButton* btnAddApp;
    HWND mmAppInfo;
    TImageButton* btnAppsBack;
    TImageButton* btnFinish;

    TPopupMenu* pmnSites;

    // Designed pixels at a row's right end where a press ticks or unticks the row.
    static constexpr int TickAreaWidth = 18;
    static constexpr int RowHeight = 16;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnEnter() override;
    bool OnEscape() override;

private:
    class TPrompts : public IAddWizardPrompts {
    public:
        TPrompts(TfrmAppSiteAddWizard& form, TOptions& store);
        void ShowNotice(const std::string& text, const std::string& caption) override;
        bool AskPassword() override;

    private:
        TfrmAppSiteAddWizard& FForm;
        TOptions& FStore;
    };
    class TScanState;

    void BuildSitesPage();
    void BuildScanPage();
    void BuildAppsPage();
    // The "Name" and "Type" heads over a list of the page.
    std::pair<TImagePanel*, TImagePanel*> AddListHead(TTabSheet& page, int top);
    HWND AddItemList(TTabSheet& page, int top, int height, std::function<void(WORD)> onCommand);
    void DrawRow(const DRAWITEMSTRUCT& row) const;

    void btnAddClick();
    void btnAddAppClick();
    void btnSitesNextClick();
    void btnScanNextClick();
    void btnScanClick();
    void btnBrowseClick();
    void btnFinishClick();
    void miSiteDeleteClick();
    void edFilterChange();

    void FillSites();
    void FillScan();
    void FillApps();
    // A press at the point of the list's client area: the tick area toggles the row; true when the
    // row loses the selection.
    bool ListPressed(HWND list, POINT point);
    // Ticks or unticks the row's item, if it has one; true when the row loses the selection.
    bool ToggleRow(HWND list, int row);
    void ShowItemInfo(HWND list, HWND memo);
    void FillFieldsFromRow(HWND list, HWND nameField, HWND tagField);

    void StartCreeping() override;
    void SetPosition(int position) override;
    void StopCreeping();

    // Before the wizard, which finds typed program names through them.
    TWin32ProgramShell FShell;
    TWin32FolderLister FFolders;
    TWin32ProgramRegistry FRegistry;
    TWin32RunningProcesses FProcesses;
    TPrompts FPrompts;
    TAddWizard FWizard;
    TTabSheet* FActivePage = nullptr;
    std::unique_ptr<TCommonDialogs> FDialogs;
    std::vector<std::unique_ptr<TListPressHook>> FPressHooks;

    // The scan's stop check keeps this window's keys working like the modal loop does.
    TWin32MessagePump FPump{[](MSG& message) { return TfrmBase::IsShortCut(message); }};
    TScanStop FStop{FPump};
    bool FScanning = false;
};
