/*
 * Asks for the administrator's password. OK passes the typed text to CheckEnteredPassword and
 * applies the answer, so a wrong entry keeps the dialog open for another try. The label column
 * ends 24 pixels before the edit at 100.
 */
#include "settings/PasswordCheckFRM.h"

#include "core/VendorSite.h"
#include "settings/PasswordAnswer_win.h"
#include "settings/PasswordRules.h"
#include "skin/WindowText_win.h"

namespace {

constexpr int FormWidth = 420, FormHeight = 186;
constexpr int FieldLeft = 100, FieldHeight = 22;

}  // namespace

TfrmPasswordCheck::TfrmPasswordCheck(HWND owner, TOptions& options)
    : TfrmBase(owner, "Enter Password", FormWidth, FormHeight), FOptions(options)
{
    lblDescription = &AddLabel("Please enter your Administrator password to continue", 16, 50, FormWidth - 32, 18);
    lblPassword = &AddLabel("Password:", 16, 80, FieldLeft - 24, FieldHeight);
    lblPassword->SetVerticalCenter(true);
    // The edit runs from 100 to 404, leaving a 16-pixel right margin on the 420-wide form.
    edPassword = AddPasswordEdit(FieldLeft, 80, FormWidth - FieldLeft - 16, FieldHeight);
    lblForgotPassword = &AddLabel("Forgot Password", FieldLeft, 108, 110, 16);
    lblForgotPassword->SetLink(true);
    lblForgotPassword->OnClick = [] { OpenWebPage(VendorPage("/login")); };
    // Enter checks like OK; Esc cancels.
    const TOkCancelButtons buttons = AddOkCancelButtons(FormWidth, FormHeight, [this] { btnOkClick(); });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
}

bool TfrmPasswordCheck::Execute()
{
    return ShowModal() == TModalResult::Ok;
}

void TfrmPasswordCheck::btnOkClick()
{
    // There is only one field, so a refusal always returns the focus to it, whatever field the
    // answer names.
    ApplyPasswordAnswer(*this, CheckEnteredPassword(FOptions, WindowText(edPassword)), edPassword);
}
