/*
 * Builds the reminder window for one day period, fills it from a TReminder, and turns every way
 * the window ends into a single action run. ShowReminder prepares the controls, stores the scanner
 * and runs the modal loop. The countdown, OK, "Give me 5 Minutes" and Escape all go through
 * EndReminder, which closes the window and calls StartAction at once. StartAction works at most
 * once per window, and only while a scanner is set, and it keeps any exception for ShowReminder to
 * raise after the loop returns. The three memos are read-only edit controls, painted in the field
 * colours through WM_CTLCOLORSTATIC.
 */
#include "reminders/ReminderFRM.h"

#include "platform/OSError_win.h"
#include "platform/WinText.h"
#include "skin/ComboSelection_win.h"
#include "skin/SkinArt.h"
#include "skin/SkinDrawing_win.h"
#include "skin/WindowText_win.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"

namespace {

using namespace ReminderDesign;

constexpr int Margin = TextLeft;
constexpr int MemoInset = 6;
// The well of the field picture, so a read-only memo looks like the field it stands in.
constexpr COLORREF MemoColor = RGB(250, 251, 252);
constexpr COLORREF MemoTextColor = RGB(32, 36, 40);
const TFont TimeValueFont{L"Arial", 18, true, false};

// The bottom row from left to right.
constexpr int FiveMinutesLeft = Margin, FiveMinutesWidth = 150;
constexpr int ActionLabelLeft = 186, ActionLabelWidth = 56;
constexpr int ComboLeft = 244, ComboWidth = 176, ComboHeight = 24;
constexpr int TimeLeftLabelLeft = 226, TimeLeftLabelWidth = 96;
constexpr int TimeValueLeft = 330, TimeValueWidth = 70;
constexpr int OkWidth = 85, OkLeft = ReminderDesign::ClientWidth - Margin - OkWidth;

// A text longer than its memo can be scrolled; a shorter one shows no scroll bar.
void SetMemoText(HWND memo, const std::string& text)
{
    // The bar is shown first so the line count is taken at the narrower width the text has beside
    // it. Only then is it decided whether the bar stays. Example: 6 lines of 16 pixels make 96,
    // against a client height of 80, so the bar stays.
    ShowScrollBar(memo, SB_VERT, TRUE);
    SetControlText(memo, text);
    RECT client{};
    GetClientRect(memo, &client);
    const auto lines = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
    ShowScrollBar(memo, SB_VERT, lines * FontLineHeight(memo) > client.bottom);
}

}  // namespace

// The day period is read once and passed on, so the window height and the TReminder are laid out
// for the same period.
TfrmReminder::TfrmReminder(HWND owner, ISystemActions& systemActions)
    : TfrmReminder(owner, systemActions, CurrentDayPeriod())
{
}

// The brush is created once and returned for each memo's WM_CTLCOLORSTATIC, so it has to live as
// long as the window.
TfrmReminder::TfrmReminder(HWND owner, ISystemActions& systemActions, TDayPeriod period)
    : TfrmBase(owner, "Reminder", ReminderDesign::ClientWidth, ReminderLayout(period).ClientHeight),
      FSystemActions(systemActions),
      FReminder(period),
      FMemoBrush(CreateSolidBrush(MemoColor))
{
    // It must not disappear behind the window that it is about to close.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The layout decides whether the morning and afternoon parts are shown, and how far the later
    // rows move down. The evening part is always shown.
    const TReminderLayout& layout = FReminder.Layout();

    lblReminderText = &AddLabel("", TextLeft, TextTop, TextWidth, TextHeight);
    lblReminderText->SetWordWrap(true);
    lblReminderText->SetVerticalCenter(true);

    AddPart("This Morning:", MorningTop, MorningFrameHeight, layout.MorningShown, lblReminderMorning,
            pnlReminderMorning, memReminderMorning);
    AddPart("This Afternoon:", AfternoonTop + layout.AfternoonOffset, AfternoonFrameHeight, layout.AfternoonShown,
            lblReminderAfternoon, pnlReminderAfternoon, memReminderAfternoon);
    AddPart("This Evening:", EveningTop + layout.EveningOffset, EveningFrameHeight, true, lblReminderEvening,
            pnlReminderEvening, memReminderEvening);

    // Every control of the bottom row shares this top: the designed one, moved by the layout's
    // offset.
    const int row = BottomRowTop + layout.BottomRowOffset;
    btnFiveMinutes = &AddButton("Give me 5 Minutes", FiveMinutesLeft, row, FiveMinutesWidth, BottomRowHeight,
                                [this] { btnFiveMinutesClick(); });
    lblAction = &AddLabel("Action:", ActionLabelLeft, row, ActionLabelWidth, BottomRowHeight);
    lblAction->SetVerticalCenter(true);
    lblTimeLeft = &AddLabel("Time Left:", TimeLeftLabelLeft, row, TimeLeftLabelWidth, BottomRowHeight);
    lblTimeLeft->SetVerticalCenter(true);
    lblTimeLeft->SetAlignment(TTextAlign::Right);
    lblTimeValue = &AddLabel("", TimeValueLeft, row, TimeValueWidth, BottomRowHeight);
    lblTimeValue->SetVerticalCenter(true);
    lblTimeValue->SetFont(TimeValueFont);
    btnOk = &AddButton("OK", OkLeft, row, OkWidth, BottomRowHeight, [this] { btnOkClick(); });
    SetDefaultButton(*btnOk);
}

// The memo sits MemoInset pixels inside the frame on each side; for example, a frame 100 high
// gives a memo 88 high. The memo is hidden through its WS_VISIBLE style, while the label and the
// frame are hidden after they are created.
void TfrmReminder::AddPart(const char* caption, int top, int frameHeight, bool shown, TLabel*& label,
                           TImagePanel*& frame, HWND& memo)
{
    label = &AddLabel(caption, Margin, top, TextWidth, PartLabelHeight);
    frame = &Add<TImagePanel>(ResourcePicture(SkinArt::Field));
    frame->SetSides(SkinArt::FieldSide, SkinArt::FieldSide);
    const int frameTop = top + PartLabelHeight + PartFrameGap;
    frame->SetBounds(Margin, frameTop, TextWidth, frameHeight);
    memo = AddChildWindow(L"EDIT",
                          WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (shown ? WS_VISIBLE : 0),
                          Margin + MemoInset, frameTop + MemoInset, TextWidth - 2 * MemoInset,
                          frameHeight - 2 * MemoInset);
    label->SetVisible(shown);
    frame->SetVisible(shown);
}

TReminderEnd TfrmReminder::ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool allowFiveMinutes)
{
    PrepareReminder(inFocus, allowFiveMinutes);
    FScanner = &scanner;
    // Only TModalResult::Quit counts as the program ending; Cancel and every other result still
    // lead to the action.
    const bool programEnding = ShowModal() == TModalResult::Quit;
    // A program that is ending (uninstalled while the reminder counts down) starts no action on
    // its way out: no shutdown, no closing of other programs. A window closed otherwise (by the
    // system, say) still has its action.
    if (!programEnding)
        StartAction();
    FScanner = nullptr;
    // The stored failure is raised only after the scanner is cleared and the modal loop has
    // returned, so the window is already closed when the exception leaves.
    if (FActionFailure)
        std::rethrow_exception(FActionFailure);
    if (programEnding)
        return TReminderEnd::ProgramEnding;
    // When the program is not ending, the result depends only on whether "Give me 5 Minutes" was
    // chosen; Escape also reports Closed.
    return FReminder.FiveMinutesChosen() ? TReminderEnd::FiveMinutes : TReminderEnd::Closed;
}

void TfrmReminder::EndReminder(TModalResult result)
{
    // The action starts before the modal loop returns. When the loop does return, ShowReminder's
    // own call to StartAction finds FActionStarted set and does nothing.
    Close(result);
    StartAction();
}

void TfrmReminder::StartAction()
{
    // A second call, or a call before ShowReminder has set the scanner, does nothing.
    if (FActionStarted || !FScanner)
        return;
    // The flag is set before the work, so a Finish that throws is not tried again.
    FActionStarted = true;
    try {
        // The items that count, the policy's among them, as they stand when the reminder ends.
        TMonitoredList listed;
        EffectiveOptions().FillMonitoredList(listed);
        FReminder.Finish(*FScanner, listed, FSystemActions);
    } catch (...) {
        // The failure is kept instead of being raised inside the event handler that ended the
        // reminder; ShowReminder raises it later.
        FActionFailure = std::current_exception();
    }
}

void TfrmReminder::PrepareReminder(bool inFocus, bool allowFiveMinutes)
{
    // The memo texts come from Options(), while the expiration action comes from
    // EffectiveOptions().
    const TOptions& options = Options();
    FReminder.Prepare(inFocus, allowFiveMinutes, EffectiveOptions().ExpirationAction());
    lblReminderText->SetCaption(FReminder.Explanation());
    btnFiveMinutes->SetVisible(FReminder.FiveMinutesShown());

    lblAction->SetVisible(FReminder.ActionChoiceShown());
    // The combo is created only once, by the first preparation that offers the choice, and it is
    // kept afterwards.
    if (FReminder.ActionChoiceShown() && !cbxExpirationAction) {
        const int row = BottomRowTop + FReminder.Layout().BottomRowOffset;
        // The combo is centred in the row: (BottomRowHeight - 24) / 2 pixels down, which is 4 for
        // a row 32 high.
        cbxExpirationAction = AddComboBox(ComboLeft, row + (BottomRowHeight - ComboHeight) / 2, ComboWidth,
                                          ComboHeight, ReminderActionChoices(), [this] { cbxExpirationActionChange(); });
        SetComboItemIndex(cbxExpirationAction, FReminder.ChosenAction());
        // The choice stands between "Give me 5 Minutes" and OK, and Tab goes the same way.
        MoveToTabEnd(*btnOk);
    }
    lblTimeLeft->SetVisible(FReminder.TimeLeftShown());
    lblTimeValue->SetVisible(FReminder.TimeLeftShown());
    lblTimeValue->SetCaption(FReminder.TimeValue());

    SetMemoText(memReminderMorning, options.ReminderText(TReminderType::Morning));
    SetMemoText(memReminderAfternoon, options.ReminderText(TReminderType::Afternoon));
    SetMemoText(memReminderEvening, options.ReminderText(TReminderType::Evening));

    // The timer runs only while a countdown is on. If it cannot be created, the system error is
    // raised before the window is shown.
    if (FReminder.CountdownRunning() && !SetTimer(Handle(), CountdownTimerId, CountdownIntervalMilliseconds, nullptr))
        RaiseLastOSError();
}

LRESULT TfrmReminder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        // Only the countdown's timer is handled here; any other timer goes on to the base.
        if (wParam == CountdownTimerId) {
            tmrCountdownTimer();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC: {
        const HWND control = reinterpret_cast<HWND>(lParam);
        // Read-only edits ask for their colours through WM_CTLCOLORSTATIC. Only the three memos
        // get the field colours; every other control keeps the base handling.
        if (control == memReminderMorning || control == memReminderAfternoon || control == memReminderEvening) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, MemoTextColor);
            SetBkColor(dc, MemoColor);
            return reinterpret_cast<LRESULT>(FMemoBrush.Get());
        }
        break;
    }
    case WM_DESTROY:
        // The timer is killed here too, because the window can be destroyed while the countdown
        // still runs.
        KillTimer(Handle(), CountdownTimerId);
        break;
    }
    return TfrmBase::WindowProc(message, wParam, lParam);
}

void TfrmReminder::tmrCountdownTimer()
{
    // CountdownTick returns false once the countdown is over. Until then, only the shown time
    // changes.
    if (FReminder.CountdownTick()) {
        lblTimeValue->SetCaption(FReminder.TimeValue());
        return;
    }
    // The timer is stopped before EndReminder, so no further tick arrives while the window closes.
    KillTimer(Handle(), CountdownTimerId);
    EndReminder(TModalResult::Ok);
}

void TfrmReminder::btnOkClick()
{
    EndReminder(TModalResult::Ok);
}

void TfrmReminder::btnFiveMinutesClick()
{
    // The choice is recorded before EndReminder, so both the action it starts and ShowReminder's
    // result see it.
    FReminder.ChooseFiveMinutes();
    EndReminder(TModalResult::Ok);
}

void TfrmReminder::cbxExpirationActionChange()
{
    const int index = ComboItemIndex(cbxExpirationAction);
    // -1 means no row is selected; it leaves the chosen action as it was.
    if (index >= 0)
        FReminder.ChooseAction(index);
}

bool TfrmReminder::OnEscape()
{
    // Cancel still reaches StartAction, and ShowReminder reports it as Closed unless five minutes
    // were chosen.
    EndReminder(TModalResult::Cancel);
    return true;
}
