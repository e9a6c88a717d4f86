#pragma once
// The "Time-Up Settings" dialog: the daily limit in a masked entry and the action taken when it is
// reached, with the explanation of when changes take effect.
#include "main/TimeUpSettings.h"
#include "skin/BaseFRM.h"

class TfrmReminderSettings : public TfrmBase, public ITimeUpDialog {
public:
    explicit TfrmReminderSettings(HWND owner);

    // The base window's modal run stays reachable beside the dialog's own.
    using TfrmBase::ShowModal;
    // Shows the values; on OK they take the entry and the action chosen, otherwise they stay.
    bool ShowModal(TTimeUpValues& values) override;

    TLabel* lblExplanation;
    TLabel* lblTimeLimit;
    HWND medTimeLimit;
    TLabel* lblTimeLimitUnit;
    TLabel* lblExpirationAction;
    HWND cbxExpirationAction;
    // Shown when the administrator's policy sets the limit or the action.
    TLabel* lblPolicyNote;
    TImageButton* btnOk;
    TImageButton* btnCancel;

private:
    void btnOkClick();

    // What OK accepted, kept because the controls are gone once the modal loop ends; it starts as
    // the values shown, which keeps what the policy sets.
    TTimeUpValues FAccepted;
};
