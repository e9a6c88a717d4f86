/*
 * Lets the administrator replace the settings password. Three password rows are stacked 30 pixels
 * apart. OK hands the three texts to ChangePassword, and ApplyPasswordAnswer either closes the
 * dialog or sends the focus back to the field the refusal names.
 */
#include "settings/PasswordChangeFRM.h"

#include "core/VendorSite.h"
#include "settings/PasswordAnswer_win.h"
#include "settings/PasswordRules.h"
#include "skin/WindowText_win.h"

namespace {

constexpr int FormWidth = 380, FormHeight = 230;
constexpr int LabelWidth = 120, FieldLeft = 144, FieldHeight = 22, RowHeight = 30;

}  // namespace

TfrmPasswordChange::TfrmPasswordChange(HWND owner, TOptions& options)
    : TfrmBase(owner, "Change Password", FormWidth, FormHeight), FOptions(options)
{
    // Each row places its label at the left and returns the edit's handle, filling the label
    // pointer through the reference. Rows 0 to 2 sit at tops 50, 80 and 110.
    const auto addRow = [this](const char* caption, int row, TLabel*& label) {
        const int top = 50 + row * RowHeight;
        label = &AddLabel(caption, 16, top, LabelWidth, FieldHeight);
        label->SetVerticalCenter(true);
        return AddPasswordEdit(FieldLeft, top, FormWidth - FieldLeft - 16, FieldHeight);
    };
    edOldPassword = addRow("Old Password:", 0, lblOldPassword);
    edNewPassword = addRow("New Password:", 1, lblNewPassword);
    edConfirmPassword = addRow("Confirm Password:", 2, lblConfirmPassword);
    // Sits below the third row, at 50 + 3 × 30 = 140, aligned with the edits.
    lblSavePasswordOnline = &AddLabel("Save Password Online", FieldLeft, 50 + 3 * RowHeight, 140, 16);
    lblSavePasswordOnline->SetLink(true);
    lblSavePasswordOnline->OnClick = [] { OpenWebPage(VendorPage("/login")); };
    // Enter changes like OK; Esc cancels.
    const TOkCancelButtons buttons = AddOkCancelButtons(FormWidth, FormHeight, [this] { btnOkClick(); });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
}

bool TfrmPasswordChange::Execute()
{
    return ShowModal() == TModalResult::Ok;
}

void TfrmPasswordChange::btnOkClick()
{
    const TPasswordAnswer answer = ChangePassword(FOptions, WindowText(edOldPassword), WindowText(edNewPassword),
                                                  WindowText(edConfirmPassword));
    // The dialog closes only through an accepted answer, so Execute's result is true only after
    // the password was set.
    ApplyPasswordAnswer(*this, answer, FieldOf(answer.Focus));
}

HWND TfrmPasswordChange::FieldOf(TPasswordField field) const
{
    // A wrong old password returns to its own field. Every other refusal, the mismatch included,
    // goes to the new-password field.
    return field == TPasswordField::OldPassword ? edOldPassword : edNewPassword;
}
