// How the main window lives on the desktop: the notification icon and its menu, the hot key, the
// session and power messages, docking and auto-hide, the Tools menu, focus mode and the warning
// before the limit.
#include "core/ProgramClock.h"
#include "main/AltHotKey_win.h"
#include "main/FocusSettingsFRM.h"
#include "main/HeaderTime.h"
#include "main/MainFRM.h"
#include "main/SessionNotifications_win.h"
#include "main/ToolsMenu_win.h"
#include "main/TrayIcon_win.h"
#include "main/TrayMenu_win.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/UsageLogger.h"
#include "skin/Application_win.h"
#include "skin/CommonDialogs_win.h"
#include "skin/ProgramAppearance.h"
#include "skin/ShortCut.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"

namespace {

constexpr const char* ProgramName = "Keldrami";
constexpr const char* FirstRunBalloonText =
    "Keldrami lives here now. Click its icon, or press Alt twice, to show it.";

}  // namespace

void TfrmMain::AddGlobalMenu()
{
    pmnGlobal = &AddPopupMenu();
    TMenuItem& escape = pmnGlobal->Items.Add("Minimize", [this] { actMinimizeExecute(); });
    escape.ShortCut = MakeShortCut(ShortCutKey::Escape);
    escape.Visible = false;
}

void TfrmMain::AddDesktop()
{
    FSessionNotifications = std::make_unique<TSessionNotifications>(Handle());
    FSessionPower = std::make_unique<TSessionPower>(*FCycle, [] { Application().Minimize(); });
    FTrayHandlers = std::make_unique<TTrayHandlers>(Handle());
    FTrayIcon = std::make_unique<TTrayIcon>(Handle(), ProgramName);
    FTrayMenu = std::make_unique<TTrayMenu>(*this, [] { Application().Terminate(); });
    FDockedWindow = std::make_unique<TDockedWindow>(
        *this, FTimers, [this] { return FCycle->IsPaused(); }, [this] { return FLiteView; },
        [this] { FitClientHeight(); });
    FDocking = std::make_unique<TDocking>(*FDockedWindow, Appearance());
    FAutoHide = std::make_unique<TAutoHide>(*FDockedWindow, FTimers, *FDocking, Appearance());
    FCommonDialogs = std::make_unique<TSkinCommonDialogs>(*this);
    FToolsMenu = std::make_unique<TToolsMenu>(
        *this, Appearance(), *FCommonDialogs, FFiles.SkinsFolder,
        TToolsMenuCommands{[this] { actSettingsExecute(); }, [] { return Appearance().Autohide(); },
                           [] { Appearance().SetAutohide(!Appearance().Autohide()); }});
    FFocusMode = std::make_unique<TFocusMode>(
        *FCycle,
        [this]() -> std::unique_ptr<IFocusDialog> {
            return std::make_unique<TfrmFocusSettings>(Handle(), [this](TMonitoredList& work) { YourListClicked(work); });
        },
        [this](const TMonitoredList& work) {
            FListEditor->MergeWizardResult(work, CurrentLogger());
            PadListBox(lbxMain_Applications);
        });
    // Hidden as every scan tick outside focus mode hides it, so that a focus period started
    // before the first tick also opens at "Focus Started".
    ShowFocusDisplay(false);
}

// The notification icon and the hot key.

void TfrmMain::actMinimizeExecute()
{
    // A modal window of the program disables this one; hiding it would leave that window alone.
    if (IsWindowEnabled(Handle()))
        Application().Minimize();
}

void TfrmMain::TrayIconCallback(UINT mouseMessage)
{
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
        if (FDockedWindow->SlideState() == SlideParked) {
            Application().Restore();
            FTimers.SetTimerEnabled(TMainTimer::AutohideSlide, true);
        } else if (IsWindowVisible(Handle())) {
            actMinimizeExecute();
        } else {
            Application().Restore();
        }
        break;
    case WM_RBUTTONDOWN:
        FTrayMenu->Popup();
        break;
    default:
        break;
    }
}

void TfrmMain::ShowForAnotherStart()
{
    // Shown as a click on the tray icon shows it; one that is shown already is not hidden.
    if (!IsWindowVisible(Handle()) || FDockedWindow->SlideState() == SlideParked)
        TrayIconCallback(WM_LBUTTONDOWN);
    // A dialog of the program that is open comes forward with it.
    SetForegroundWindow(GetLastActivePopup(Handle()));
}

void TfrmMain::ShowAfterFirstRun()
{
    ShowForAnotherStart();
    FTrayIcon->ShowBalloon(ProgramName, FirstRunBalloonText);
}

void TfrmMain::HotKeyPressed()
{
    if (FHotKeyPairing->Press(ProgramNow()))
        SendMessageW(Handle(), TTrayIcon::CallbackMessage, 0, WM_LBUTTONDOWN);
}

// Docking and auto-hide.

bool TfrmMain::CanMoveTo(int left, int top)
{
    return FDocking->CanMoveTo(left, top);
}

void TfrmMain::AutoHideTimerFired(TMainTimer timer)
{
    switch (timer) {
    case TMainTimer::Deactivation:
        FAutoHide->tmrDeactivationTimer();
        break;
    case TMainTimer::Autohide:
        FAutoHide->tmrAutohideTimer();
        break;
    case TMainTimer::AutohideSlide:
        FAutoHide->tmrAutohideSlideTimer();
        break;
    default:
        break;
    }
}

// The Tools menu.

void TfrmMain::actToolsExecute()
{
    FToolsMenu->actToolsExecute(*Header->btnLinks);
}

// Focus mode.

void TfrmMain::btnFocusClick()
{
    FFocusMode->btnFocusClick();
    ShowFocusHeader();
}

void TfrmMain::actChangeFocusModeTimeFormatExecute()
{
    FFocusMode->actChangeFocusModeTimeFormatExecute();
    ShowFocusHeader();
}

void TfrmMain::ShowFocusHeader()
{
    Header->ShowFocus(FFocusMode->Header());
}

void TfrmMain::YourListClicked(TMonitoredList& work)
{
    if (FListEditor->EditAllowed())
        RunAddWizard(work);
}

// After each scan tick.

void TfrmMain::ScanTickDone()
{
    const std::int32_t total = FCycle->Logger().Total;
    FTrayIcon->UpdateTip(TrayTipText(total, EffectiveOptions().TimeLimitSeconds()), ProgramNow());
    // At the scan tick, since that is when the total grows: the warning comes with the second
    // that brings the total within reach of the limit.
    if (const std::optional<std::string> warning = FLimitWarning.Check(
            Options().ResetDateTime, total, EffectiveOptions().TimeLimitSeconds(), FCycle->InFocusMode()))
        FTrayIcon->ShowBalloon(ProgramName, *warning);
}
