#pragma once
// The reminder window: shown modally by the scan tick when the day's time on listed items is used
// up or a listed item comes to the front in focus mode. It explains why, lists the reminder texts
// for the rest of the day, counts down or lets the user choose, and starts the action once closed.
#include <exception>
#include <string>

#include "reminders/Reminder.h"
#include "skin/BaseFRM.h"

class ISystemActions;
class TZadoviZeroZirizudovar;

class TfrmReminder : public TfrmBase {
public:
    // Laid out for the day period of the program clock now. The shutdown goes to systemActions.
    TfrmReminder(HWND owner, ISystemActions& systemActions);

    // The window timer of the countdown.
    static constexpr UINT_PTR CountdownTimerId = 1;

    // Shows the window modally, the owner disabled meanwhile, and starts the action as soon as
    // the reminder ends (its countdown, OK, Enter or Escape), also while another window is open
    // over it: closing every listed window through the scanner, or shutting the computer down.
    // Nothing is done after "Give me 5 Minutes" or when the program ends before the reminder
    // does. Raises what the shutdown raises, once the window is gone.
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool allowFiveMinutes);

    const TReminder& Reminder() const { return FReminder; }

    TLabel* lblReminderText;
    TLabel* lblReminderMorning;
    TLabel* lblReminderAfternoon;
    TLabel* lblReminderEvening;
    TImagePanel* pnlReminderMorning;
    TImagePanel* pnlReminderAfternoon;
    TImagePanel* pnlReminderEvening;
    HWND memReminderMorning;
    HWND memReminderAfternoon;
    HWND memReminderEvening;
    TImageButton* btnFiveMinutes;
    TLabel* lblAction;
    // Exists only while the action choice is offered.
    HWND cbxExpirationAction = nullptr;
    TLabel* lblTimeLeft;
    TLabel* lblTimeValue;
    TImageButton* btnOk;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Esc closes the window as Enter does (OK is the default button); the action follows either way.
    bool OnEscape() override;

private:
    TfrmReminder(HWND owner, ISystemActions& systemActions, TDayPeriod period);
    // One part of the day: its label, its frame and the memo in the frame, at the designed top.
    void AddPart(const char* caption, int top, int frameHeight, bool shown, TLabel*& label, TImagePanel*& frame,
                 HWND& memo);
    void PrepareReminder(bool inFocus, bool allowFiveMinutes);
    // Closes the window and starts the action at once: a window opened over the reminder keeps
    // its modal loop from returning, but must not hold the action back.
    void EndReminder(TModalResult result);
    // Once per reminder; a failure is kept for ShowReminder to raise.
    void StartAction();
    void btnOkClick();
    void btnFiveMinutesClick();
    void cbxExpirationActionChange();
    void tmrCountdownTimer();

    ISystemActions& FSystemActions;
    TReminder FReminder;
    // While ShowReminder runs: the scan cycle's scanner, which lives as long as the main window.
    TZadoviZeroZirizudovar* FScanner = nullptr;
    bool FActionStarted = false;
    std::exception_ptr FActionFailure;
    TScopedBrush FMemoBrush;
};
