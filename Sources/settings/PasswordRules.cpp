/*
 * Turns typed passwords into answers for the dialogs. Each refusal carries its message, the
 * refusal caption and the field to refocus, and an accepted change also reports whether the store
 * was written.
 */
#include "settings/PasswordRules.h"

#include "storage/Options.h"

namespace {

TPasswordAnswer Refused(const char* message, TPasswordField focus)
{
    // Fills the answer's fields in the order they are declared: not accepted, message, caption,
    // focus.
    return {false, message, RefusedCaption, focus};
}

}  // namespace

TPasswordAnswer CheckEnteredPassword(TOptions& options, const std::string& password)
{
    if (!options.CheckPassword(password))
        return Refused(InvalidPasswordText, TPasswordField::Password);
    return {true, "", "", TPasswordField::None};
}

TPasswordAnswer ChangePassword(TOptions& options, const std::string& oldPassword, const std::string& newPassword,
                               const std::string& confirmation)
{
    // The old password is checked first, so a wrong one is reported even when the new entries also
    // disagree.
    if (!options.CheckPassword(oldPassword))
        return Refused(InvalidOldPasswordText, TPasswordField::OldPassword);
    // The password is case-sensitive, so a confirmation that differs in case would store a
    // password the administrator may not know.
    if (newPassword != confirmation)
        return Refused(PasswordsDoNotMatchText, TPasswordField::NewPassword);
    options.SetPassword(newPassword);
    // The new password is already set when saving fails, so the answer is still accepted. The "not
    // saved" text appears only while a save is still pending.
    if (!options.Save() && options.SavePending())
        return {true, PasswordNotSavedText, RefusedCaption, TPasswordField::None};
    return {true, PasswordChangedText, ChangedCaption, TPasswordField::None};
}
