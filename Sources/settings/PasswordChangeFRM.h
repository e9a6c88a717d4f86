#pragma once
// "Change Password": the administrator replaces the settings password, proving the old one.
#include "settings/PasswordRules.h"
#include "skin/BaseFRM.h"

class TOptions;

class TfrmPasswordChange : public TfrmBase {
public:
    TfrmPasswordChange(HWND owner, TOptions& options);
    // True when the password was changed; the store is saved then.
    bool Execute();

    TLabel* lblOldPassword;
    HWND edOldPassword;
    TLabel* lblNewPassword;
    HWND edNewPassword;
    TLabel* lblConfirmPassword;
    HWND edConfirmPassword;
    TLabel* lblSavePasswordOnline;
    TImageButton* btnOk;
    TImageButton* btnCancel;

private:
    void btnOkClick();
    HWND FieldOf(TPasswordField field) const;

    TOptions& FOptions;
};
