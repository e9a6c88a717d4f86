/*
 * The personal edition passes without calling the prompt at all.
 */
#include "settings/PasswordGate.h"

#include "storage/Options.h"

bool CheckEditPermission(const TOptions& options, IPasswordPrompt& prompt)
{
    return options.Edition() == TEdition::PersonalEdition || prompt.AskPassword();
}
