#pragma once
#include "platform/SystemActions.h"

// The flags for ExitWindowsEx that carry out the request.
unsigned ExitWindowsFlags(const TShutdownRequest& request);

class TWin32SystemActions : public ISystemActions {
public:
    void ShutdownComputer(int index, int timeoutSeconds) override;
    std::string CurrentUserName() override;
    std::string ComputerName() override;
    std::string WideToAnsi(const std::u16string& text, unsigned codePage) override;

private:
    std::string FComputerName;
    bool FComputerNameRead = false;
};

// The instance of the run, so the computer name is read once for the whole program.
TWin32SystemActions& Win32SystemActions();
