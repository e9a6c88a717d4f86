#include "settings/PasswordCheckFRM.h"

#include "core/VendorSite.h"
#include "settings/PasswordAnswer_win.h"
#include "settings/PasswordRules.h"

namespace {

constexpr int FormWidth = 420, FormHeight = 186;
constexpr int ButtonWidth = 85, ButtonHeight = 32;
constexpr int FieldLeft = 100, FieldHeight = 22;

}  // namespace

TfrmPasswordCheck::TfrmPasswordCheck(HWND owner, TOptions& options)
    : TfrmBase(owner, "Enter Password", FormWidth, FormHeight), FOptions(options)
{
    lblDescription = &AddLabel("Please enter your Administrator password to continue", 16, 50, FormWidth - 32, 18);
    lblPassword = &AddLabel("Password:", 16, 80, FieldLeft - 24, FieldHeight);
    lblPassword->SetVerticalCenter(true);
    edPassword = AddPasswordEdit(FieldLeft, 80, FormWidth - FieldLeft - 16, FieldHeight);
    lblForgotPassword = &AddLabel("Forgot Password", FieldLeft, 108, 110, 16);
    lblForgotPassword->SetLink(true);
    lblForgotPassword->OnClick = [] { OpenWebPage(VendorPage("/login")); };
    const int top = FormHeight - ButtonHeight - 14;
    btnOk = &AddButton("OK", FormWidth / 2 - ButtonWidth - 6, top, ButtonWidth, ButtonHeight, [this] { btnOkClick(); });
    btnCancel = &AddButton("Cancel", FormWidth / 2 + 6, top, ButtonWidth, ButtonHeight,
                           [this] { Close(TModalResult::Cancel); });
    // Enter checks like OK; Esc cancels.
    SetDialogKeys(TModalResult::None, TModalResult::Cancel);
}

bool TfrmPasswordCheck::Execute()
{
    return ShowModal() == TModalResult::Ok;
}

bool TfrmPasswordCheck::OnEnter()
{
    btnOkClick();
    return true;
}

void TfrmPasswordCheck::btnOkClick()
{
    ApplyPasswordAnswer(*this, CheckEnteredPassword(FOptions, WindowText(edPassword)), edPassword);
}
