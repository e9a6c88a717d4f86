#pragma once
// The password prompt as a window: "Enter Password" over the window that asks.
#include <windows.h>

#include "settings/PasswordGate.h"

class TOptions;

class TPasswordPrompt : public IPasswordPrompt {
public:
    TPasswordPrompt(HWND owner, TOptions& options) : FOwner(owner), FOptions(options) {}
    bool AskPassword() override;

private:
    HWND FOwner;
    TOptions& FOptions;
};

// The gate for the windows that protect a change (focus settings, add wizard): true at once in the
// personal edition, else after the password was entered in the prompt over owner.
bool CheckEditPermission(HWND owner, TOptions& options);
