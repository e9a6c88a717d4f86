#pragma once
// The "Please change reminders" prompt: how long the reminder texts have stayed the same, and how
// often to ask again. It stays above every other window.
#include "reminders/ReminderChange.h"
#include "skin/BaseFRM.h"

class TfrmReminderChange : public TfrmBase, public IReminderChangeWindow {
public:
    explicit TfrmReminderChange(HWND owner);

    bool ShowChangePrompt(TReminderChangePrompt& prompt) override;

    TLabel* lblWarningText;
    TLabel* lblReminderChangeFrequency;
    HWND cbxReminderChangeFrequency;
    TImageButton* btnOk;

protected:
    // Escape ends the prompt as OK does, and so does Enter (OK is the default button).
    bool OnEscape() override;

private:
    void CommonOkClick();
    int SelectedFrequency() const;

    // The row chosen, kept because the list is gone once the modal loop ends.
    int FChosen = 0;
};
