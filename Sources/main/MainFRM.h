#pragma once
// The main window: the application's main form, a skinned, frameless, always-on-top side panel
// created minimised at start-up. Its header shows the time on the list, its pages the reminder
// texts, the listed items with today's times and the usage report; it owns the timers that drive
// the program and the scan cycle that they run. Closing it only hides it; the program ends
// through the cycle's Terminate.
#include <array>
#include <functional>
#include <memory>

#include "main/AutoHide.h"
#include "main/DockedWindow_win.h"
#include "main/Docking.h"
#include "main/FocusMode.h"
#include "main/HeaderTime.h"
#include "main/HotKeyPairing.h"
#include "main/LimitWarning.h"
#include "main/MainHeader_win.h"
#include "main/MainReminders_win.h"
#include "main/MainTimers_win.h"
#include "main/MonitoredListEditor.h"
#include "main/ScanCycle.h"
#include "main/SessionPower.h"
#include "main/UsageSelection.h"
#include "main/UsageSort.h"
#include "monitor/BrowserReader.h"
#include "platform/Accessible_win.h"
#include "platform/Desktop_win.h"
#include "platform/ProgramFiles.h"
#include "reminders/ReminderChange.h"
#include "skin/BaseFRM.h"
#include "skin/ListBox_win.h"
#include "skin/PopupMenu_win.h"

class ISystemActions;
class TMonitoredList;
class TActivityPurge;
class TAltHotKey;
class TSessionNotifications;
class TSkinCommonDialogs;
class TToolsMenu;
class TTrayHandlers;
class TTrayIcon;
class TUsageChart;
struct TUsageChartBar;
class TTrayMenu;

// The pages of the window, in the order Back and Next go through them.
enum class TMainPage : int { All = 0, Reminders = 1, Usage = 2 };

// When the window's body (its pages, their lists, fields and memos, Back and Next) is made: with
// the window, or when the window is first shown. A program started out of sight makes it later,
// so that until it is shown it does without the common controls library (a few MB under Wine).
enum class TMainBody { Now, OnFirstShow };

class TfrmMain : public TfrmBase, public IScanCycleView, private IListEditDialogs, private IReminderChangeWindow {
public:
    // Needs the settings store; works on the program's files it is given (the scan cycle, the
    // time-up values, the Tools menu and the settings wizard take theirs from them); purges old
    // activity rows. The reminders it shows shut the computer down through systemActions.
    TfrmMain(HWND owner, ISystemActions& systemActions, const TProgramFiles& files, TMainBody body = TMainBody::Now);
    ~TfrmMain() override;

    // Called when the Windows session ends (logoff, shutdown, also the program's own).
    std::function<void()> OnSessionEnd;

    TScanCycle& Cycle() { return *FCycle; }
    // Makes the body unless it is there, and shows in it what the window holds.
    void AddBody();
    bool BodyAdded() const { return FMainList != nullptr; }
    TWindowTimers& Timers() { return FTimers; }

    // Views: a page, in full height or (the All page only) as the compact lite view.
    void SetView(TMainPage page, bool lite);
    // Lite: down to the reminder memo's frame and a margin; otherwise the work area's height.
    int ViewClientHeight() const;
    TMainPage ActivePage() const { return FActivePage; }
    bool LiteView() const { return FLiteView; }
    void actViewExecute();
    void actViewMainExecute();
    void actViewRemindersOnlyExecute();
    void actViewUsageExecute();
    void actViewLiteExecute();
    void btnBackClick();
    void btnNextClick();

    // Header.
    TTimeDisplayMode TimeDisplayMode() const { return FTimeDisplayMode; }
    void actChangeTimeFormatExecute();
    void tmrTimeTimer();

    // Lists.
    void tmrUsageTimer();
    void cbxUsage_PeriodChange();
    // The day steps ‹ and › of the usage page.
    void btnUsage_DayBackClick();
    void btnUsage_DayForwardClick();
    // A click on a column header of the usage page sorts the report by that column.
    void UsageColumnClick(TUsageColumn column);
    // "Export…": the chosen period's per-day totals to a CSV file picked in the save dialog.
    void btnUsage_ExportClick();
    const TUsageSelection& UsageSelection() const { return FUsageSelection; }
    void btnApp_AddClick();
    void btnApp_DeleteClick();

    // The "Edit" button: the "Time-Up Settings" dialog, then the fields show what is in force.
    void actTimeEditExecute();
    // Asks the user to renew the reminder texts when that is due.
    void tmrReminderChangeTimer();

    // What follows the settings wizard's OK: the reminder texts, the limit and the action, today's
    // list reloaded and the appearance values applied.
    void SettingsAccepted();
    void actSettingsExecute();

    // The Minimize button and Escape: to the notification area, unless a modal window of the
    // program is open.
    void actMinimizeExecute();
    // The notification icon's callback with the mouse message it carries: a left press shows or
    // hides the window (or slides a parked one in), a right press pops the tray menu up.
    void TrayIconCallback(UINT mouseMessage);
    // Another start of the program was refused: this one shows its window instead.
    void ShowForAnotherStart();
    // The first run's wizard has closed: the window shows, and the icon's balloon says once that
    // the program lives in the notification area from now on.
    void ShowAfterFirstRun();

    // Docking: to the stored side of the work area; a header drag only picks the side.
    TDocking& Docking() { return *FDocking; }
    // Keeps auto-hide's slide state.
    TDockedWindow& DockedWindow() { return *FDockedWindow; }
    TAutoHide& AutoHide() { return *FAutoHide; }
    TToolsMenu& ToolsMenu() { return *FToolsMenu; }
    TTrayIcon& TrayIcon() { return *FTrayIcon; }

    // The "Focus" button: the "Block Mode" dialog, then focus mode for the chosen time.
    void btnFocusClick();
    void actChangeFocusModeTimeFormatExecute();
    const TFocusMode& FocusMode() const { return *FFocusMode; }

    // IScanCycleView
    void UpdatePeriod() override;
    void ShowFocusDisplay(bool show) override;
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed) override;
    void DayChanged(TZadoviZeroZirizudovarLogger& logger) override;
    void TodayReloaded() override;
    void Terminate() override;
    void ShowSaveFailure() override;
    void SettingsChanged() override;

    std::unique_ptr<TMainHeader> Header;
    std::unique_ptr<TMainReminders> Reminders;
    TTabSheet* tsMain = nullptr;
    TTabSheet* tsReminder = nullptr;
    TTabSheet* tsUsage = nullptr;
    TImagePanel* pnlApp_Name = nullptr;
    TImagePanel* pnlApp_Type = nullptr;
    TImagePanel* pnlApp_Time = nullptr;
    TImageButton* btnApp_Add = nullptr;
    TImageButton* btnApp_Delete = nullptr;
    HWND lbxMain_Applications = nullptr;
    HWND edtAction = nullptr;
    HWND edtTimeLimit = nullptr;
    // Under the limit: a raise that waits for 04:00, or "Set by your administrator".
    TLabel* lblTimeUpNote = nullptr;
    TImageButton* btnTimeEdit = nullptr;
    HWND cbxUsage_Period = nullptr;
    HWND lbxUsage_Applications = nullptr;
    TImageButton* btnUsage_DayBack = nullptr;
    TImageButton* btnUsage_DayForward = nullptr;
    // The chosen day, "Sat 2026-12-05"; empty for a period of the list.
    TLabel* lblUsage_Day = nullptr;
    TUsageChart* chtUsage = nullptr;
    // Name, Type and Time over the report.
    std::array<TLabel*, 3> lblUsage_Columns{};
    // "Total: hh:nn", with the average per day for a period of several days.
    TLabel* lblUsage_Total = nullptr;
    TImageButton* btnUsage_Export = nullptr;
    TImageButton* btnBack = nullptr;
    TImageButton* btnNext = nullptr;
    TPopupMenu* pmnView = nullptr;
    // The window's context menu, with the hidden Escape item.
    TPopupMenu* pmnGlobal = nullptr;
    // "All", "Reminders", "Usage", "Lite", by view.
    std::array<TMenuItem*, 4> miViews{};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool CanMoveTo(int left, int top) override;

private:
    void AddAllPage();
    void AddUsagePage();
    void AddViewMenu();
    // The caption labels go into labels when it is given.
    void AddColumnHeaders(TTabSheet& page, int top, std::array<TImagePanel*, 3>& panels,
                          std::array<TLabel*, 3>* labels = nullptr);
    HWND AddReadOnlyField(TTabSheet& page, int left, int top, int width);
    TTabSheet& Page(TMainPage page) const;
    void ShowPage(TMainPage page);
    // The view stored at the last change, as the window is built.
    void RestoreView();
    void LoadOptionsIntoControls();
    // The limit and action in force, and what the policy leaves the user to change greyed or not.
    void ShowSettingsInForce();
    void ApplyTimeFormat();
    std::string TimeValue() const;
    void UpdateHeaderTime(std::int32_t secondsOnList);
    void RefillMainList();
    // The report of the chosen period or day in its order, with the controls that say which.
    // The list, its total and headers, the chosen days and the steps, and the chart.
    void RefreshUsageReport();
    void RefreshUsageList(TDateTime now);
    void RefreshUsageChart(TDateTime now);
    void UsageBarClick(const TUsageChartBar& bar);
    // The cycle's logger at each call: a day change inside a dialog replaces it.
    TLoggerSource CurrentLogger();
    void DrawActivityRow(const DRAWITEMSTRUCT& row) const;
    void TimerFired(TMainTimer timer);
    // Docks the window to its side of the work area.
    void PositionWindow();
    // The client area takes the view's height, with the rounded shape renewed.
    void FitClientHeight();

    // The desktop: the notification icon, the hot key, the session, docking and auto-hide.
    void AddDesktop();
    void AddGlobalMenu();
    void HotKeyPressed();
    // Deactivation, Autohide and AutohideSlide.
    void AutoHideTimerFired(TMainTimer timer);
    // After a scan tick: the tip with the time on the list, and the warning before the limit.
    void ScanTickDone();
    void ShowFocusHeader();
    void YourListClicked(TMonitoredList& work);

    // What the Tools button and the add wizard open: windows of their own, connected here.
    void actToolsExecute();
    bool RunAddWizard(TMonitoredList& work);
    bool RunSettingsWizard();

    // IListEditDialogs
    bool AskPassword() override;
    bool ConfirmDelete(const std::string& text) override;
    void ShowNotice(const std::string& text, const std::string& caption) override;
    // IReminderChangeWindow: a prompt window owned by this one for each showing.
    bool ShowChangePrompt(TReminderChangePrompt& prompt) override;

    ISystemActions& FSystemActions;
    const TProgramFiles FFiles;
    TWin32Desktop FDesktop;
    TWin32Accessibility FAccessibility;
    TBrowserReader FBrowserReader;
    TWindowTimers FTimers;
    std::unique_ptr<TScanCycle> FCycle;
    std::unique_ptr<TWin32ListBox> FMainList;
    std::unique_ptr<TWin32ListBox> FUsageList;
    std::unique_ptr<TMonitoredListEditor> FListEditor;
    std::unique_ptr<TReminderChangeSchedule> FReminderChange;
    TTimeDisplayMode FTimeDisplayMode = TTimeDisplayMode::TimeOnList;
    TUsageSelection FUsageSelection;
    TUsageSort FUsageSort;
    TMainPage FActivePage = TMainPage::All;
    bool FPageEntered = false;
    bool FLiteView = false;
    // The desktop, in the order of construction; the destructor lets them go in reverse.
    std::unique_ptr<TSessionNotifications> FSessionNotifications;
    std::unique_ptr<TSessionPower> FSessionPower;
    std::unique_ptr<TTrayHandlers> FTrayHandlers;
    std::unique_ptr<TTrayIcon> FTrayIcon;
    std::unique_ptr<TTrayMenu> FTrayMenu;
    std::unique_ptr<TDockedWindow> FDockedWindow;
    std::unique_ptr<TDocking> FDocking;
    std::unique_ptr<TAutoHide> FAutoHide;
    std::unique_ptr<TSkinCommonDialogs> FCommonDialogs;
    std::unique_ptr<TToolsMenu> FToolsMenu;
    std::unique_ptr<TFocusMode> FFocusMode;
    std::unique_ptr<THotKeyPairing> FHotKeyPairing;
    std::unique_ptr<TAltHotKey> FHotKey;
    // Until the start's purge of the activity log is done.
    std::unique_ptr<TActivityPurge> FActivityPurge;
    TLimitWarning FLimitWarning;
};
