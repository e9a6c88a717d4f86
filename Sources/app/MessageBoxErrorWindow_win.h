#pragma once
#include "app/ApplicationErrorMessage.h"

// The error window until the skinned one exists: the system's message box with the caption
// "Application Error", modal for the whole program, without an owner.
class TMessageBoxErrorWindow : public IErrorWindow {
public:
    void ShowErrorWindow(const std::string& message) override;
};
