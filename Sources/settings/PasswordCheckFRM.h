#pragma once
// "Enter Password": the administrator's password before a protected change. A wrong entry is
// answered and the dialog stays, as often as the user tries.
#include "skin/BaseFRM.h"

class TOptions;

class TfrmPasswordCheck : public TfrmBase {
public:
    TfrmPasswordCheck(HWND owner, TOptions& options);
    // True when the password was entered; the store's AdminUnlocked then is set.
    bool Execute();

    TLabel* lblDescription;
    TLabel* lblPassword;
    HWND edPassword;
    TLabel* lblForgotPassword;
    TImageButton* btnOk;
    TImageButton* btnCancel;

private:
    void btnOkClick();

    TOptions& FOptions;
};
