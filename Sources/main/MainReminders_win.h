#pragma once
// The "things to do" controls of the main window: on the All page the period list and the memo of
// the selected period, on the Reminders page one memo per period. They show the store's texts
// through TReminderTexts and hand the user's edits to it.
#include <windows.h>

#include <array>
#include <string>

#include "reminders/ReminderTexts.h"
#include "skin/BaseFRM.h"

class TMainReminders : public IReminderTextsView {
public:
    // The controls go on the two pages from the top given.
    TMainReminders(TfrmBase& form, TOptions& options, TTabSheet& allPage, TTabSheet& remindersPage, int top);
    TMainReminders(const TMainReminders&) = delete;
    TMainReminders& operator=(const TMainReminders&) = delete;

    TReminderTexts& Texts() { return FTexts; }

    // IReminderTextsView
    int SelectedPeriod() const override;
    void SelectPeriod(int row) override;
    void SetPeriodText(const std::string& text) override;
    void SetTypeText(TReminderType type, const std::string& text) override;
    void SetPeriodMarks(const std::array<bool, 3>& marks) override;

    const std::array<bool, 3>& PeriodMarks() const { return FMarks; }

    TLabel* lblReminder;
    HWND cbxReminder;
    TImagePanel* pnlReminder;
    HWND mmReminder;
    std::array<TLabel*, 3> lblReminderTypes{};
    std::array<HWND, 3> mmReminderTypes{};  // mmReminderMorning, mmReminderAfrernoon, mmReminderEvening

private:
    HWND AddFramedMemo(TTabSheet& page, int top, int height, TImagePanel*& frame, std::function<void()> onChange);
    void cbxReminderDrawItem(const DRAWITEMSTRUCT& row) const;

    TfrmBase& FForm;
    TReminderTexts FTexts;
    std::array<bool, 3> FMarks{};
};
