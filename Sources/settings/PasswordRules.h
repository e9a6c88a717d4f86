#pragma once
// What the two password dialogs do with what was typed, apart from their windows: the answer to
// show, and the field that takes the focus back when the entry is refused.
#include <string>

class TOptions;

inline constexpr char InvalidPasswordText[] = "Invalid password";
inline constexpr char InvalidOldPasswordText[] = "Invalid old password";
inline constexpr char PasswordsDoNotMatchText[] = "Passwords do not match";
inline constexpr char PasswordChangedText[] = "Password was successfully changed";
inline constexpr char PasswordNotSavedText[] =
    "The new password is in use, but Keldrami could not save it just now. It is kept and will be saved as soon "
    "as the settings file can be written.";
inline constexpr char RefusedCaption[] = "Please Note";
inline constexpr char ChangedCaption[] = "Information";

// The fields of the two dialogs that a refusal sends the user back to.
enum class TPasswordField { None, Password, OldPassword, NewPassword };

struct TPasswordAnswer {
    // The dialog closes with OK.
    bool Accepted = false;
    // Shown in the message box when not empty.
    std::string Message;
    std::string Caption;
    // Where the focus goes after a refusal.
    TPasswordField Focus = TPasswordField::None;
};

// The prompt's OK: the store's password check, which also sets or clears AdminUnlocked. With no
// password stored every entry is refused.
TPasswordAnswer CheckEnteredPassword(TOptions& options, const std::string& password);

// The change dialog's OK: the old password must pass the check, the confirmation must repeat the
// new password exactly; then the new one (also an empty one) is set and the whole store saved.
// A save that did not write is said so, not shown as success.
TPasswordAnswer ChangePassword(TOptions& options, const std::string& oldPassword, const std::string& newPassword,
                               const std::string& confirmation);
