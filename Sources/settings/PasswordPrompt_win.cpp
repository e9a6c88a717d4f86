/*
 * Each request builds a fresh check dialog over the owner, shows it modally and discards it.
 */
#include "settings/PasswordPrompt_win.h"

#include "settings/PasswordCheckFRM.h"

bool TPasswordPrompt::AskPassword()
{
    return TfrmPasswordCheck(FOwner, FOptions).Execute();
}

bool CheckEditPermission(HWND owner, TOptions& options)
{
    TPasswordPrompt prompt(owner, options);
    return CheckEditPermission(options, prompt);
}
