#pragma once
// The main window's dialogs for its list commands, answered from fields: the password right or
// not, the delete confirmation given or declined; every question and notice recorded.
// Header-only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "main/MonitoredListEditor.h"

class TFakeListEditDialogs : public IListEditDialogs {
public:
    bool PasswordRight = false;
    bool Confirm = true;
    int PasswordsAsked = 0;
    std::vector<std::string> Confirmations;
    std::vector<std::pair<std::string, std::string>> Notices;
    // What a right password does besides: the real prompt unlocks the settings.
    std::function<void()> OnRightPassword = [] {};
    // What the main window's timers do while a dialog is open: a day change, for one.
    std::function<void()> WhileOpen = [] {};

    bool AskPassword() override
    {
        ++PasswordsAsked;
        WhileOpen();
        if (PasswordRight)
            OnRightPassword();
        return PasswordRight;
    }
    bool ConfirmDelete(const std::string& text) override
    {
        Confirmations.push_back(text);
        WhileOpen();
        return Confirm;
    }
    void ShowNotice(const std::string& text, const std::string& caption) override
    {
        Notices.emplace_back(text, caption);
        WhileOpen();
    }
};
