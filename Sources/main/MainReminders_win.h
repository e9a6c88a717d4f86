#pragma once
// The "things to do" controls of the main window: on the All page the period list and the memo of
// the selected period, on the Reminders page one memo per period. They show the store's texts
// through TReminderTexts and hand the user's edits to it. The texts follow the time of day from
// the start; the controls come when the window is first shown, and until then this view keeps
// what they would show.
#include <windows.h>

#include <array>
#include <string>

#include "reminders/ReminderTexts.h"
#include "skin/BaseFRM.h"

class TMainReminders : public IReminderTextsView {
public:
    TMainReminders(TfrmBase& form, TOptions& options);
    TMainReminders(const TMainReminders&) = delete;
    TMainReminders& operator=(const TMainReminders&) = delete;

    // The controls, on the two pages from the top given, showing what the view holds.
    void AddControls(TTabSheet& allPage, TTabSheet& remindersPage, int top);
    // The bottom of the period memo's frame, for controls put on the pages from the top given.
    static int PeriodMemoBottom(int top);

    TReminderTexts& Texts() { return FTexts; }

    // IReminderTextsView
    int SelectedPeriod() const override;
    void SelectPeriod(int row) override;
    void SetPeriodText(const std::string& text) override;
    void SetTypeText(TReminderType type, const std::string& text) override;
    void SetPeriodMarks(const std::array<bool, 3>& marks) override;

    const std::array<bool, 3>& PeriodMarks() const { return FMarks; }

    TLabel* lblReminder = nullptr;
    HWND cbxReminder = nullptr;
    TImagePanel* pnlReminder = nullptr;
    HWND mmReminder = nullptr;
    std::array<TLabel*, 3> lblReminderTypes{};
    std::array<HWND, 3> mmReminderTypes{};  // mmReminderMorning, mmReminderAfrernoon, mmReminderEvening

private:
    HWND AddFramedMemo(TTabSheet& page, int top, int height, TImagePanel*& frame, std::function<void()> onChange);
    void cbxReminderDrawItem(const DRAWITEMSTRUCT& row) const;

    TfrmBase& FForm;
    TReminderTexts FTexts;
    std::array<bool, 3> FMarks{};
    // What the controls show, kept while there are none.
    int FSelectedPeriod = -1;
    std::string FPeriodText;
    std::array<std::string, 3> FTypeTexts;
};
