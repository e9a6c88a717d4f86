/*
 * Builds and runs the program's main window. The constructor wires the header's buttons back to
 * the form, creates the scan cycle over the options, the policy and the program's files, adds the
 * desktop parts, restores the stored view and starts the timers. The body (sheets, lists, Back and
 * Next, list editor) is made at most once, either in the constructor or when the window is first
 * shown, so many methods check BodyAdded first and only record state until then. WindowProc routes
 * tray, hot key, session, power, setting and timer messages through GuardWindowEvent, and
 * TimerFired sends each tick to the cycle or to the form's own refreshers. The destructor clears
 * the lists before the cycle and its logger are freed.
 */
#include "main/MainFRM.h"

#include "core/CallbackGuard.h"
#include "core/ErrorLog.h"
#include "core/ProgramClock.h"
#include "main/ActivityRows_win.h"
#include "main/AltHotKey_win.h"
#include "main/MainLayout_win.h"
#include "main/SessionNotifications_win.h"
#include "main/ReminderSettingsFRM.h"
#include "main/RunningInstance_win.h"
#include "main/TimeUpSettings.h"
#include "main/ToolsMenu_win.h"
#include "main/TrayIcon_win.h"
#include "main/TrayMenu_win.h"
#include "main/UsageChart_win.h"
#include "main/UsageExport.h"
#include "main/UsageReport.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/UsageLogger.h"
#include "platform/SystemFileContents.h"
#include "platform/WinText.h"
#include "reminders/ReminderChangeFRM.h"
#include "reminders/ReminderFRM.h"
#include "settings/AppSiteAddWizardFRM.h"
#include "settings/DeleteConfirmFRM.h"
#include "settings/PasswordPrompt_win.h"
#include "settings/SettingsFRM.h"
#include "skin/Application_win.h"
#include "skin/ComboSelection_win.h"
#include "skin/CommonDialogs_win.h"
#include "skin/OpenWindows_win.h"
#include "skin/ProgramAppearance.h"
#include "skin/WindowText_win.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"
#include "storage/SQLiteTable3.h"

using namespace MainLayout;

namespace {

// Indexed by the TMainPage values 0 to 2, so a page casts straight to its slot; Back and Next wrap
// around in this order, and RestoreView assumes the non-lite views share these indexes.
constexpr std::array<TMainPage, 3> Pages = {TMainPage::All, TMainPage::Reminders, TMainPage::Usage};
// The Lite item's slot in miViews and the value stored as the view; SetView uses it instead of the
// page's index when lite is set.
constexpr std::size_t LiteViewItem = static_cast<std::size_t>(TMainView::Lite);

}  // namespace

TfrmMain::TfrmMain(HWND owner, ISystemActions& systemActions, const TProgramFiles& files, TMainBody body)
    : TfrmBase(owner, "Keldrami", FormWidth, FormHeight), FSystemActions(systemActions), FFiles(files),
      FBrowserReader(FAccessibility, systemActions), FTimers(Handle())
{
    // Raises the window to the topmost band in place, without moving, resizing or taking the
    // focus.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The lambdas capture this and only run on later clicks, after construction has finished.
    Header = std::make_unique<TMainHeader>(
        *this, TMainHeaderActions{[this] { actChangeTimeFormatExecute(); },
                                  [this] { actChangeFocusModeTimeFormatExecute(); }, [this] { btnFocusClick(); },
                                  [this] { actViewExecute(); }, [this] { actToolsExecute(); },
                                  [this] { actMinimizeExecute(); }});
    Reminders = std::make_unique<TMainReminders>(*this, Options());
    AddViewMenu();
    AddGlobalMenu();

    // Must come before LoadOptionsIntoControls, ApplyTimeFormat and UpdatePeriod below, which call
    // into FCycle.
    FCycle = std::make_unique<TScanCycle>(
        TScanCycleStores{Options(), ProgramPolicyInForce(), FFiles.LocalState, FFiles.ActivityDatabase,
                         FFiles.UninstallRequested},
        FDesktop, FTimers, *this, &FBrowserReader);
    // Created before LoadOptionsIntoControls, whose tmrReminderChangeTimer dereferences it.
    FReminderChange = std::make_unique<TReminderChangeSchedule>(Options(), static_cast<IReminderChangeWindow&>(*this));
    // Comes before RestoreView, because SetView can call PositionWindow, and before the
    // LoadAlignment call below; both dereference FDocking.
    AddDesktop();
    ApplyTimeFormat();
    LoadOptionsIntoControls();
    RestoreView();
    FDocking->LoadAlignment();
    FTimers.SetTimerEnabled(TMainTimer::ReminderChange, true);
    tmrUsageTimer();
    UpdatePeriod();
    FHotKeyPairing = std::make_unique<THotKeyPairing>(ProgramNow());
    FHotKey = std::make_unique<TAltHotKey>(Handle());
    // May return no purge; the ActivityPurge tick then finds none and stops its timer.
    FActivityPurge = Options().StartActivityPurge(PolicyApplicationNames(ProgramPolicy()));
    FTimers.SetTimerEnabled(TMainTimer::ActivityPurge, true);
    // Otherwise the body waits for WM_QUERYOPEN or WM_SHOWWINDOW in WindowProc.
    if (body == TMainBody::Now)
        AddBody();
    // Created minimised, then out of sight in the notification area until the icon or the hot key.
    ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
    Application().Minimize();
}

// Runs at most once; the early return makes repeated show messages harmless.
void TfrmMain::AddBody()
{
    // BodyAdded tests FMainList, which the page building below is expected to set.
    if (BodyAdded())
        return;
    // Made in TMainPage order, which is the order Page maps back to.
    tsMain = &AddSheet();
    tsReminder = &AddSheet();
    tsUsage = &AddSheet();
    Reminders->AddControls(*tsMain, *tsReminder, BodyTop);
    AddAllPage();
    AddUsagePage();
    // Placed at the full form height for now; SetView moves them to the view's height and hides
    // them on the All page.
    btnBack = &AddButton("< Back", Margin, FormHeight - PageButtonsFromBottom, PageButtonWidth, PageButtonHeight,
                         [this] { btnBackClick(); });
    btnNext = &AddButton("Next >", FormWidth - Margin - PageButtonWidth, FormHeight - PageButtonsFromBottom,
                         PageButtonWidth, PageButtonHeight, [this] { btnNextClick(); });
    // Has to follow AddAllPage, because it dereferences FMainList.
    FListEditor = std::make_unique<TMonitoredListEditor>(Options(), *FMainList, static_cast<IListEditDialogs&>(*this),
                                                         ProgramPolicy());
    // Catches up on what was only recorded while there was no body: the settings in force, today's
    // rows, and the page and lite flag that ShowPage and SetView stored.
    ShowSettingsInForce();
    tmrUsageTimer();
    SetView(FActivePage, FLiteView);
}

TfrmMain::~TfrmMain()
{
    // Nothing from outside reaches the window any more before its parts go.
    FSessionNotifications.reset();
    FHotKey.reset();
    FTrayHandlers.reset();
    FTrayIcon.reset();
    // The lists let go of the logger's items before the cycle frees it, and the cycle goes before
    // the timers that call it.
    if (BodyAdded()) {
        FMainList->Clear();
        FUsageList->Clear();
    }
    // Reset here, not left to member order, so that the cycle goes while the desktop members
    // declared after it still exist.
    FCycle.reset();
}

void TfrmMain::AddViewMenu()
{
    // A disabled title and a divider, then the four view items.
    pmnView = &AddPopupMenu();
    TMenuItem& title = pmnView->Items.Add("Choose View:");
    title.Enabled = false;
    pmnView->Items.AddDivider();
    const std::array<std::pair<const char*, std::function<void()>>, 4> views = {{
        {"All", [this] { actViewMainExecute(); }},
        {"Reminders", [this] { actViewRemindersOnlyExecute(); }},
        {"Usage", [this] { actViewUsageExecute(); }},
        {"Lite", [this] { actViewLiteExecute(); }},
    }};
    // The loop index matches the view value, so miViews[view] in SetView finds the right item.
    for (std::size_t i = 0; i < views.size(); ++i) {
        TMenuItem& item = pmnView->Items.Add(views[i].first, views[i].second);
        // Radio items in one group: checking one item clears the check on the others.
        item.RadioItem = true;
        item.GroupIndex = 1;
        miViews[i] = &item;
    }
}

LRESULT TfrmMain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A true result from TaskbarCreated consumes the message.
    if (FTrayIcon && FTrayIcon->TaskbarCreated(message))
        return 0;
    // Sent when another start of the program was refused.
    if (IsShowRunningInstanceMessage(message)) {
        GuardWindowEvent([&] { ShowForAnotherStart(); });
        return 0;
    }
    switch (message) {
    case TTrayIcon::CallbackMessage:
        // lParam carries the mouse message for the icon.
        GuardWindowEvent([&] { TrayIconCallback(static_cast<UINT>(lParam)); });
        return 0;
    case WM_HOTKEY:
        // Hot keys this window does not own go on to the base procedure.
        if (FHotKey && FHotKey->IsOwn(wParam)) {
            GuardWindowEvent([&] { HotKeyPressed(); });
            return 0;
        }
        break;
    case WM_WTSSESSION_CHANGE:
        // Answered with 0 even before the session part exists.
        if (FSessionPower)
            GuardWindowEvent([&] { FSessionPower->SessionChanged(wParam); });
        return 0;
    case WM_POWERBROADCAST:
        if (FSessionPower)
            GuardWindowEvent([&] { FSessionPower->PowerChanged(wParam); });
        // TRUE grants any request the system makes in this message.
        return TRUE;
    case WM_SETTINGCHANGE: {
        // The base procedure runs first, and its result is returned after docking and policy have
        // reacted.
        const LRESULT result = TfrmBase::WindowProc(message, wParam, lParam);
        if (FDocking)
            GuardWindowEvent([&] { FDocking->SettingChanged(wParam); });
        // Windows has applied a refresh of Group Policy.
        if (FCycle && lParam && wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"Policy") == 0)
            GuardWindowEvent([&] { FCycle->ReadPolicy(); });
        return result;
    }
    case WM_MOUSEMOVE:
        // The body of a parked window: its two pixels on the screen.
        if (FAutoHide)
            GuardWindowEvent([&] { FAutoHide->pnlBodyMouseMove(); });
        break;
    case WM_TIMER:
        // Ids that are not program timers fall through to the base procedure.
        if (const std::optional<TMainTimer> timer = TWindowTimers::FromId(wParam)) {
            TimerFired(*timer);
            return 0;
        }
        break;
    // The body comes before the window shows: restored from minimised, as it leaves the
    // notification area, or shown from hidden.
    case WM_QUERYOPEN:
        // Breaks rather than returns, so the base procedure still gives the answer to the restore
        // request.
        GuardWindowEvent([&] { AddBody(); });
        break;
    case WM_SHOWWINDOW:
        // Only a real showing counts; a minimised window gets its body on WM_QUERYOPEN instead.
        if (wParam && !IsIconic(Handle()))
            GuardWindowEvent([&] { AddBody(); });
        break;
    case WM_CLOSE:
        // Closing the main window does not end the program.
        GuardWindowEvent([&] { actMinimizeExecute(); });
        return 0;
    case WM_QUERYENDSESSION:
        // Lets the session end.
        return TRUE;
    case WM_ENDSESSION:
        // False when the end of the session was called off.
        if (wParam && OnSessionEnd)
            GuardWindowEvent([&] { OnSessionEnd(); });
        return 0;
    }
    return TfrmBase::WindowProc(message, wParam, lParam);
}

void TfrmMain::TimerFired(TMainTimer timer)
{
    // A tick the system had queued before the timer was stopped.
    if (!FTimers.Enabled(timer))
        return;
    // Such timers stay enabled while paused; their ticks are just dropped until the cycle resumes.
    if (MainTimerDesign(timer).StopsWhilePaused && FCycle->IsPaused())
        return;
    // A failure shows the error window, and the timers go on.
    GuardWindowEvent([&] {
        switch (timer) {
        case TMainTimer::Scan:
            FCycle->tmrScanTimer();
            // Runs after every scan tick, once the cycle has updated the logger.
            ScanTickDone();
            break;
        case TMainTimer::Time:
            tmrTimeTimer();
            break;
        case TMainTimer::Usage:
            tmrUsageTimer();
            break;
        case TMainTimer::ReminderOnly:
            FCycle->tmrReminderOnlyTimer();
            break;
        case TMainTimer::SaveOptions:
            FCycle->tmrSaveOptionsTimer();
            break;
        case TMainTimer::SaveRetry:
            FCycle->tmrSaveRetryTimer();
            break;
        case TMainTimer::TimeSynchronization:
            FCycle->tmrTimeSynchronizationTimer();
            break;
        case TMainTimer::Shutdown:
            FCycle->tmrShutdownTimer();
            break;
        case TMainTimer::ReminderChange:
            tmrReminderChangeTimer();
            break;
        case TMainTimer::Deactivation:
        case TMainTimer::Autohide:
        case TMainTimer::AutohideSlide:
            AutoHideTimerFired(timer);
            break;
        case TMainTimer::ActivityPurge:
            // Step returns false once the purge is done, which stops the timer and frees the
            // purge. A purge that answers true twice and then false uses three ticks.
            if (!FActivityPurge || !FActivityPurge->Step()) {
                FTimers.SetTimerEnabled(TMainTimer::ActivityPurge, false);
                FActivityPurge.reset();
            }
            break;
        }
    });
}

void TfrmMain::LoadOptionsIntoControls()
{
    // Does nothing until the body exists; AddBody calls it again then.
    ShowSettingsInForce();
    Reminders->Texts().LoadAtConstruction();
    FCycle->LoadScanPeriod();
    // The header, the list and the reminder-change check are refreshed at once rather than at each
    // timer's first tick.
    tmrTimeTimer();
    tmrUsageTimer();
    tmrReminderChangeTimer();
}

void TfrmMain::ShowSettingsInForce()
{
    if (!BodyAdded())
        return;
    const TEffectiveSettings effective = EffectiveOptions();
    // The waiting limit comes from the options and the local state, so the fields can show a
    // pending raise.
    const TTimeUpFields fields = TimeUpFields(effective, WaitingTimeLimitSeconds(Options(), FFiles.LocalState));
    SetControlText(edtTimeLimit, fields.TimeLimit);
    SetControlText(edtAction, fields.Action);
    // What the administrator set is shown, but not offered for a change.
    EnableWindow(edtTimeLimit, !effective.TimeLimitByPolicy());
    EnableWindow(edtAction, !effective.ExpirationActionByPolicy());
    // Greyed only when policy fixes both values. If only the limit is fixed, Edit stays enabled
    // for the action.
    btnTimeEdit->SetEnabled(!(effective.TimeLimitByPolicy() && effective.ExpirationActionByPolicy()));
    lblTimeUpNote->SetCaption(fields.Note);
    lblTimeUpNote->SetVisible(!fields.Note.empty());
    // Adding and deleting follow separate policy rules, so either button can be greyed alone.
    btnApp_Add->SetEnabled(effective.UserMayAddItems());
    btnApp_Delete->SetEnabled(!effective.ChangesForbiddenByPolicy());
}

// Views.

TTabSheet& TfrmMain::Page(TMainPage page) const
{
    // All, and any value outside the three cases, map to tsMain.
    switch (page) {
    case TMainPage::Reminders:
        return *tsReminder;
    case TMainPage::Usage:
        return *tsUsage;
    case TMainPage::All:
        break;
    }
    return *tsMain;
}

void TfrmMain::ShowPage(TMainPage page)
{
    // Before the body exists only the page is remembered; AddBody's SetView enters it later.
    if (!BodyAdded()) {
        FActivePage = page;
        return;
    }
    // Re-entering the current page is skipped, and FPageEntered keeps the very first entry from
    // leaving a page that was never entered.
    if (FPageEntered && page == FActivePage)
        return;
    if (FPageEntered)
        LeavePage(Page(FActivePage));
    FActivePage = page;
    FPageEntered = true;
    EnterPage(Page(page));
}

void TfrmMain::RestoreView()
{
    const TMainView view = Appearance().View();
    // Lite is stored as its own view, but it always shows the All page.
    if (view == TMainView::Lite)
        SetView(TMainPage::All, true);
    else
        SetView(Pages[static_cast<std::size_t>(view)], false);
}

void TfrmMain::SetView(TMainPage page, bool lite)
{
    // The menu and the next start follow, also after "< Back" and "Next >".
    const std::size_t view = lite ? LiteViewItem : static_cast<std::size_t>(page);
    // Checking the radio item clears the check on the other views.
    miViews[view]->SetChecked(true);
    Appearance().SetView(static_cast<TMainView>(view));
    ShowPage(page);
    // Entering the Usage page rereads the period and refreshes the report.
    if (page == TMainPage::Usage && BodyAdded())
        cbxUsage_PeriodChange();
    // Set before ViewClientHeight, which reads it, but after ShowPage, which does not.
    FLiteView = lite;
    const int height = ViewClientHeight();
    // The height changes only when switching to or from lite, or when the work area has changed.
    if (height != ClientHeight()) {
        FitClientHeight();
        PositionWindow();
    }
    const bool offFirstPage = page != TMainPage::All;
    if (BodyAdded()) {
        for (TImageButton* button : {btnBack, btnNext}) {
            // The buttons keep their column and move to the new bottom, since the client height
            // changes between views.
            button->SetBounds(button->Left(), height - PageButtonsFromBottom, button->Width(), button->Height());
            button->SetVisible(offFirstPage);
        }
    }
    Invalidate();
}

int TfrmMain::ViewClientHeight() const
{
    // The lite view ends just under the reminder memo, plus LiteMargin.
    if (FLiteView)
        return TMainReminders::PeriodMemoBottom(BodyTop) + LiteMargin;
    const RECT area = WorkArea();
    // The work area's pixels are converted back to design units by Scale.
    return Scale().ToDesigned(area.bottom - area.top);
}

void TfrmMain::actViewExecute()
{
    pmnView->PopupBelow(*Header->btnView);
}

void TfrmMain::actViewMainExecute()
{
    SetView(TMainPage::All, false);
}

void TfrmMain::actViewRemindersOnlyExecute()
{
    SetView(TMainPage::Reminders, false);
}

void TfrmMain::actViewUsageExecute()
{
    SetView(TMainPage::Usage, false);
}

void TfrmMain::actViewLiteExecute()
{
    SetView(TMainPage::All, true);
}

void TfrmMain::btnNextClick()
{
    // From Usage (2): (2 + 1) % 3 = 0 gives All, so Next wraps around.
    const auto next = (static_cast<std::size_t>(FActivePage) + 1) % Pages.size();
    SetView(Pages[next], false);
}

void TfrmMain::btnBackClick()
{
    // Adding Pages.size() first keeps the value positive: from All (0), (0 + 3 - 1) % 3 = 2 gives
    // Usage.
    const auto previous = (static_cast<std::size_t>(FActivePage) + Pages.size() - 1) % Pages.size();
    SetView(Pages[previous], false);
}

void TfrmMain::PositionWindow()
{
    FDocking->PositionWindow();
}

void TfrmMain::FitClientHeight()
{
    const int height = ViewClientHeight();
    // A second check, for callers other than SetView; an unchanged height keeps the current window
    // shape.
    if (height == ClientHeight())
        return;
    SetClientSize(FormWidth, height);
    ApplyWindowShape();
}

// Header.

std::string TfrmMain::TimeValue() const
{
    // With no cycle yet the time on the list counts as 0.
    return HeaderTimeValue(FTimeDisplayMode, FCycle ? FCycle->Logger().Total : 0, EffectiveOptions().TimeLimitSeconds(),
                           ProgramNow());
}

void TfrmMain::ApplyTimeFormat()
{
    Header->ShowTime(FTimeDisplayMode, TimeValue());
}

void TfrmMain::actChangeTimeFormatExecute()
{
    // Moves to the next mode, then redraws the time in that mode.
    FTimeDisplayMode = NextTimeDisplayMode(FTimeDisplayMode);
    ApplyTimeFormat();
}

// The header has no room for the limit beside the time; the pointer on the time shows both.
void TfrmMain::UpdateHeaderTime(std::int32_t secondsOnList)
{
    const std::int32_t limit = EffectiveOptions().TimeLimitSeconds();
    Header->UpdateTimeLabel(HeaderTimeValue(FTimeDisplayMode, secondsOnList, limit, ProgramNow()));
    // The hint carries the time on the list against the limit, which the label has no room for.
    Header->pnlMain_TimeOnline->SetHint(LimitStatusText(secondsOnList, limit));
}

void TfrmMain::tmrTimeTimer()
{
    UpdateHeaderTime(FCycle ? FCycle->Logger().Total : 0);
    // Focus mode may be absent; then only the main time is updated.
    if (FFocusMode) {
        FFocusMode->UpdateFocusTime();
        ShowFocusHeader();
    }
}

// Lists.

void TfrmMain::DrawActivityRow(const DRAWITEMSTRUCT& row) const
{
    ::DrawActivityRow(row, TActivityColumns{pnlApp_Name->Width(), pnlApp_Type->Width()}, Scale());
}

void TfrmMain::RefillMainList()
{
    if (!BodyAdded())
        return;
    // BeginUpdate and EndUpdate enclose the refill, and PadListBox runs inside them.
    FMainList->BeginUpdate();
    FillListBox(*FMainList, &FCycle->Logger().TodayList(), ItemTypeAll);
    PadListBox(lbxMain_Applications);
    FMainList->EndUpdate();
}

void TfrmMain::tmrUsageTimer()
{
    if (!BodyAdded())
        return;
    // The row's index is restored after the refill only while that row still exists; if row 4 was
    // chosen and 3 rows remain, nothing is selected.
    const int selected = FMainList->ItemIndex();
    RefillMainList();
    if (selected >= 0 && selected < FMainList->Count())
        FMainList->SetItemIndex(selected);
}

void TfrmMain::cbxUsage_PeriodChange()
{
    // None is selected while an earlier day is shown; that day stays chosen.
    const int period = ComboItemIndex(cbxUsage_Period);
    if (period >= 0)
        FUsageSelection.ChoosePeriod(period);
    RefreshUsageReport();
}

void TfrmMain::btnUsage_DayBackClick()
{
    FUsageSelection.StepBack();
    RefreshUsageReport();
}

void TfrmMain::btnUsage_DayForwardClick()
{
    FUsageSelection.StepForward();
    RefreshUsageReport();
}

void TfrmMain::UsageColumnClick(TUsageColumn column)
{
    FUsageSort.ColumnClicked(column);
    // The same days: the chart stays as it is.
    RefreshUsageList(ProgramNow());
}

void TfrmMain::UsageBarClick(const TUsageChartBar& bar)
{
    // The bar's last day back and day count become the chosen days.
    FUsageSelection.ChooseDays(bar.LastDaysBack, bar.DayCount);
    RefreshUsageReport();
}

void TfrmMain::RefreshUsageReport()
{
    const TDateTime now = ProgramNow();
    RefreshUsageList(now);
    RefreshUsageChart(now);
}

void TfrmMain::RefreshUsageList(TDateTime now)
{
    FUsageList->BeginUpdate();
    // The list is rebuilt from the logger for the selection's range in the current sort.
    ShowUsageReport(FCycle->Logger(), *FUsageList, FUsageSelection.Range(now), FUsageSort);
    PadListBox(lbxUsage_Applications);
    FUsageList->EndUpdate();
    // Reselects the period, or shows none when single days are chosen.
    SetComboItemIndex(cbxUsage_Period, FUsageSelection.PeriodIndex());
    lblUsage_Day->SetCaption(FUsageSelection.DayText(now));
    btnUsage_DayBack->SetEnabled(FUsageSelection.CanStepBack());
    btnUsage_DayForward->SetEnabled(FUsageSelection.CanStepForward());
    // The average uses the number of days chosen, so a one-day choice shows only the total.
    lblUsage_Total->SetCaption(UsageTotalText(FCycle->Logger().ReportList(), FUsageSelection.AverageDays()));
    static constexpr std::array<std::pair<TUsageColumn, const char*>, 3> columns = {
        {{TUsageColumn::Name, "Name"}, {TUsageColumn::Type, "Type"}, {TUsageColumn::Time, "Time"}}};
    for (std::size_t i = 0; i < columns.size(); ++i)
        lblUsage_Columns[i]->SetCaption(FUsageSort.HeaderCaption(columns[i].first, columns[i].second));
}

void TfrmMain::RefreshUsageChart(TDateTime now)
{
    const TUsageRange chosen = FUsageSelection.Range(now);
    // The chosen range is passed only when days, not a listed period, are chosen.
    std::vector<TUsageChartBar> bars =
        UsageChartBars(FUsageSelection.ChartRange(now), FUsageSelection.DaysChosen() ? &chosen : nullptr, now);
    try {
        // A failure to open or read the totals is logged, and the bars keep whatever they held
        // before the failure.
        ReadBarSeconds(*FCycle->Logger().OpenTotals(), bars);
    } catch (const Exception& error) {
        // The chart stays empty; the report beneath tells what it could read.
        LogException(error, OpMainUsageChart);
    }
    // The bars are moved into the chart along with the limit in force.
    chtUsage->SetBars(std::move(bars), EffectiveOptions().TimeLimitSeconds());
}

void TfrmMain::btnUsage_ExportClick()
{
    // The totals are opened only through the lambda, when the export needs them.
    const TUsageExportOutcome outcome =
        ExportUsage(*FCommonDialogs, SystemFileContents(), FUsageSelection.Range(ProgramNow()),
                    [this] { return FCycle->Logger().OpenTotals(); });
    // Only a failure is reported; other outcomes return silently.
    if (outcome.Result == TUsageExportOutcome::Failed)
        ShowMessage(Handle(), outcome.Message, "Please Note");
}

void TfrmMain::btnApp_AddClick()
{
    if (!FListEditor->AddAllowed())
        return;
    // The wizard fills a separate list, which is merged afterwards through the editor.
    TMonitoredList work;
    RunAddWizard(work);
    // CurrentLogger is passed so that a day change inside the wizard merges into the new logger.
    FListEditor->MergeWizardResult(work, CurrentLogger());
    PadListBox(lbxMain_Applications);
}

void TfrmMain::btnApp_DeleteClick()
{
    const int selected = FMainList->ItemIndex();
    // Nothing selected: nothing to delete.
    if (selected < 0)
        return;
    const TDeleteOutcome outcome =
        FListEditor->DeleteItem(FMainList->Text(selected), FMainList->Item(selected), CurrentLogger());
    // A refused or cancelled delete leaves the list and its selection as they were.
    if (outcome == TDeleteOutcome::Removed || outcome == TDeleteOutcome::Deferred) {
        PadListBox(lbxMain_Applications);
        FMainList->SetItemIndex(-1);
    }
}

void TfrmMain::actTimeEditExecute()
{
    TfrmReminderSettings dialog(Handle());
    // The fields are refreshed only when the dialog's change was applied.
    if (TTimeUpSettings(Options(), FFiles.LocalState, ProgramPolicy()).actTimeEditExecute(*FListEditor, dialog))
        ShowSettingsInForce();
}

void TfrmMain::tmrReminderChangeTimer()
{
    // Gets whether the cycle is paused, and whether this thread shows another window besides the
    // main and application windows.
    FReminderChange->tmrReminderChangeTimer(FCycle->IsPaused(),
                                            ThreadShowsWindowBesides({Handle(), Application().Handle()}));
}

bool TfrmMain::ShowChangePrompt(TReminderChangePrompt& prompt)
{
    // A new modal prompt owned by this window for each showing.
    TfrmReminderChange window(Handle());
    return window.ShowChangePrompt(prompt);
}

bool TfrmMain::AskPassword()
{
    return TPasswordPrompt(Handle(), Options()).AskPassword();
}

bool TfrmMain::ConfirmDelete(const std::string& text)
{
    return TfrmDeleteConfirm(Handle()).Execute(text);
}

void TfrmMain::ShowNotice(const std::string& text, const std::string& caption)
{
    ShowMessage(Handle(), text, caption);
}

bool TfrmMain::RunAddWizard(TMonitoredList& work)
{
    TOptions& store = Options();
    // The wizard gets both the store and the store's current list, besides the work list it fills.
    return TfrmAppSiteAddWizard::Run(Handle(), store, store.MonitoredList(), work);
}


// Settings.

bool TfrmMain::RunSettingsWizard()
{
    return TfrmSettings(Handle(), Options(), FFiles).ShowWizard(false);
}

void TfrmMain::actSettingsExecute()
{
    bool accepted = false;
    {
        // The timed save waits while the wizard has the settings open.
        FTimers.SetTimerEnabled(TMainTimer::SaveOptions, false);
        // Its destructor turns the timed save back on and clears AdminUnlocked even when the
        // wizard throws.
        struct TRestore {
            TfrmMain& Form;
            ~TRestore()
            {
                Form.FTimers.SetTimerEnabled(TMainTimer::SaveOptions, true);
                Options().AdminUnlocked = false;
            }
        } restore{*this};
        accepted = RunSettingsWizard();
    }
    // Runs after the scope ends, so the save timer is already back on.
    if (accepted)
        SettingsAccepted();
}

void TfrmMain::SettingsAccepted()
{
    Reminders->Texts().LoadAfterSettings();
    ShowSettingsInForce();
    // Today's rows are reloaded, since the settings can change which items are monitored.
    FCycle->Logger().LoadToday(false);
    RefillMainList();
    const TAppearance& appearance = Appearance();
    ApplyOpacity(appearance.Transparency());
    SetColor(static_cast<COLORREF>(appearance.Color()));
    ApplyTextColor(static_cast<COLORREF>(appearance.TextColor()));
    Invalidate();
}

// IScanCycleView.

void TfrmMain::UpdatePeriod()
{
    Reminders->Texts().UpdatePeriod();
    // The cycle then takes the period that the reminder texts now select.
    FCycle->SetCurrentPeriod(Reminders->Texts().CurrentPeriod());
}

void TfrmMain::ShowFocusDisplay(bool show)
{
    // Dereferences FFocusMode without a check.
    FFocusMode->ShowFocusDisplay(show);
    ShowFocusHeader();
}

TReminderEnd TfrmMain::ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed)
{
    TfrmReminder reminder(Handle(), FSystemActions);
    // Modal; how the reminder ended goes back to the cycle.
    return reminder.ShowReminder(scanner, inFocus, fiveMinutesAllowed);
}

void TfrmMain::DayChanged(TZadoviZeroZirizudovarLogger& logger)
{
    if (BodyAdded()) {
        // The rows still point at the previous logger's items, which go once this returns.
        FMainList->Clear();
        FUsageList->Clear();
    }
    ShowSettingsInForce();
    if (BodyAdded()) {
        FMainList->BeginUpdate();
        // Filled from the logger passed in, not from FCycle->Logger().
        FillListBox(*FMainList, &logger.TodayList(), ItemTypeAll);
        PadListBox(lbxMain_Applications);
        FMainList->EndUpdate();
        FUsageList->BeginUpdate();
        FillListBox(*FUsageList, &logger.ReportList(), ItemTypeAll);
        PadListBox(lbxUsage_Applications);
        FUsageList->EndUpdate();
        lblUsage_Total->SetCaption(UsageTotalText(logger.ReportList(), FUsageSelection.AverageDays()));
    }
    // The header shows the new day's total from that logger.
    UpdateHeaderTime(logger.Total);
}

TLoggerSource TfrmMain::CurrentLogger()
{
    // FCycle is read on each call, so the logger is never held across a day change.
    return [this]() -> TZadoviZeroZirizudovarLogger& { return FCycle->Logger(); };
}

void TfrmMain::TodayReloaded()
{
    // Refreshes the list and the header from the reloaded day.
    tmrUsageTimer();
    tmrTimeTimer();
}

void TfrmMain::Terminate()
{
    Application().Terminate();
}

void TfrmMain::SettingsChanged()
{
    ShowSettingsInForce();
    // Without a cycle, only the fields are refreshed.
    if (FCycle)
        UpdateHeaderTime(FCycle->Logger().Total);
}

void TfrmMain::ShowSaveFailure()
{
    ShowMessage(Handle(), SaveFailureText, "Please Note");
}
