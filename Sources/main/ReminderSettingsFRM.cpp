#include "main/ReminderSettingsFRM.h"

#include "platform/WinText.h"
#include "skin/ComboSelection_win.h"
#include "skin/MaskEdit_win.h"
#include "skin/WindowText_win.h"

namespace {

constexpr int FormWidth = 380, FormHeight = 320;
constexpr int Margin = 16;
constexpr int FieldLeft = 130, RowHeight = 24;
constexpr int LimitTop = 194, ActionTop = 228;
constexpr int LimitWidth = 60, ActionWidth = 200;

}  // namespace

TfrmReminderSettings::TfrmReminderSettings(HWND owner)
    : TfrmBase(owner, TimeUpSettingsCaption, FormWidth, FormHeight)
{
    lblExplanation = &AddLabel(TimeUpExplanation(), Margin, 50, FormWidth - 2 * Margin, 134);
    lblExplanation->SetWordWrap(true);

    lblTimeLimit = &AddLabel(TimeUpLimitLabel, Margin, LimitTop, FieldLeft - Margin, RowHeight);
    lblTimeLimit->SetVerticalCenter(true);
    medTimeLimit = AddMaskEdit(TimeLimitEditMask, FieldLeft, LimitTop + 1, LimitWidth, RowHeight - 2);
    SendMessageW(medTimeLimit, EM_LIMITTEXT, TimeLimitMaxLength, 0);
    lblTimeLimitUnit = &AddLabel(TimeUpLimitUnitLabel, FieldLeft + LimitWidth + 8, LimitTop, 120, RowHeight);
    lblTimeLimitUnit->SetVerticalCenter(true);

    lblExpirationAction = &AddLabel(TimeUpActionLabel, Margin, ActionTop, FieldLeft - Margin, RowHeight);
    lblExpirationAction->SetVerticalCenter(true);
    cbxExpirationAction = AddComboBox(FieldLeft, ActionTop, ActionWidth, RowHeight, ExpirationActionItems());
    lblPolicyNote = &AddLabel(SetByAdministratorNote, FieldLeft, ActionTop + RowHeight + 4, ActionWidth, RowHeight);
    lblPolicyNote->SetVisible(false);

    const TOkCancelButtons buttons = AddOkCancelButtons(FormWidth, FormHeight, [this] { btnOkClick(); });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
}

bool TfrmReminderSettings::ShowModal(TTimeUpValues& values)
{
    SetControlText(medTimeLimit, values.TimeLimit);
    SetComboItemIndex(cbxExpirationAction, values.Action);
    EnableWindow(medTimeLimit, !values.LimitByPolicy);
    EnableComboBox(cbxExpirationAction, !values.ActionByPolicy);
    lblPolicyNote->SetVisible(values.LimitByPolicy || values.ActionByPolicy);
    FAccepted = values;
    if (TfrmBase::ShowModal() != TModalResult::Ok)
        return false;
    values = FAccepted;
    return true;
}

void TfrmReminderSettings::btnOkClick()
{
    // The policy's limit is not an entry of the user's: 00:00 is a limit it may set.
    if (!FAccepted.LimitByPolicy) {
        if (!CheckTimeLimit(medTimeLimit))
            return;
        FAccepted.TimeLimit = FieldValue(medTimeLimit);
    }
    if (!FAccepted.ActionByPolicy)
        FAccepted.Action = ComboItemIndex(cbxExpirationAction);
    Close(TModalResult::Ok);
}
