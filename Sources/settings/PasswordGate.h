#pragma once
// The question in front of every protected change of the list or the limit: the personal edition
// lets it pass, the administered edition asks for the settings password.
class TOptions;

class IPasswordPrompt {
public:
    virtual ~IPasswordPrompt() = default;
    // The settings password prompt; true when the user entered the password.
    virtual bool AskPassword() = 0;
};

// True at once in the personal edition; otherwise whether the prompt was answered with the password.
bool CheckEditPermission(const TOptions& options, IPasswordPrompt& prompt);
