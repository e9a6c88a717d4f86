#pragma once
// What the program asks of the system beyond its own windows: shutting the computer down, the
// user's and the computer's names, and wide text in 8-bit form.
#include <string>

// The shutdown that ShutdownComputer asks for, worked out from its arguments.
struct TShutdownRequest {
    bool Restart = false;       // restart rather than power off
    bool Force = true;          // applications are closed without asking them
    bool ForceIfHung = true;    // also the ones that do not answer
    unsigned long Reason = 0;   // no recorded shutdown reason
    int TimeoutSeconds = 0;
};

// Action index 0 restarts, 1 shuts down; the time-out is at least 0. Other values are programming
// errors.
TShutdownRequest ShutdownRequestFor(int index, int timeoutSeconds);

class ISystemActions {
public:
    virtual ~ISystemActions() = default;
    // Shuts the computer down or restarts it (see ShutdownRequestFor); raises the system's last
    // error when a step fails, and attempts nothing further.
    virtual void ShutdownComputer(int index, int timeoutSeconds) = 0;
    virtual std::string CurrentUserName() = 0;
    // Read once, then kept.
    virtual std::string ComputerName() = 0;
    // Wide text as the program's 8-bit text. The program's text is UTF-8 throughout, so the result is
    // UTF-8 whatever the code page; the code page stays in the call for the callers that name one.
    virtual std::string WideToAnsi(const std::u16string& text, unsigned codePage) = 0;
};
