#pragma once
// The application-wide handler for an exception that nobody caught: one diagnostic line for the
// log sink, then the error window "Application Error" with the exception's message.
#include <functional>
#include <string>

class Exception;

// Shows the error window modally with the error text; the skinned window fills this in.
class IErrorWindow {
public:
    virtual ~IErrorWindow() = default;
    virtual void ShowErrorWindow(const std::string& message) = 0;
};

using TLogSink = std::function<void(const std::string& line)>;

class TApplicationErrorMessage {
public:
    explicit TApplicationErrorMessage(IErrorWindow& window, TLogSink logSink = nullptr);
    // Never raises: this is where failures end.
    void OnException(const Exception& error) noexcept;

private:
    IErrorWindow& FWindow;
    TLogSink FLogSink;
};

// The handler of the run: created at load, after the paths, and freed at the end.
void CreateApplicationErrorMessage(IErrorWindow& window);
void FreeApplicationErrorMessage();
// Null outside the run.
TApplicationErrorMessage* ApplicationErrorMessage();

// Hands an uncaught exception to the handler of the run; outside the run only its line is logged.
void HandleApplicationException(const Exception& error) noexcept;
