#include "core/ApplicationErrorMessage.h"

#include <memory>

#include "core/ErrorLog.h"
#include "core/Errors.h"

namespace {

std::unique_ptr<TApplicationErrorMessage>& Handler()
{
    static std::unique_ptr<TApplicationErrorMessage> handler;
    return handler;
}

}  // namespace

TApplicationErrorMessage::TApplicationErrorMessage(IErrorWindow& window, TLogSink logSink)
    : FWindow(window), FLogSink(logSink ? std::move(logSink) : TLogSink(WriteLogLine))
{
}

void TApplicationErrorMessage::OnException(const Exception& error) noexcept
{
    try {
        FLogSink(DiagnosticLine(error, OpApplicationOnException));
    } catch (...) {
        // The window still tells the user.
    }
    try {
        FWindow.ShowErrorWindow(error.Message());
    } catch (...) {
        // Nothing is left to report a failing error window to.
    }
}

void CreateApplicationErrorMessage(IErrorWindow& window)
{
    Handler() = std::make_unique<TApplicationErrorMessage>(window);
}

void FreeApplicationErrorMessage()
{
    Handler().reset();
}

TApplicationErrorMessage* ApplicationErrorMessage()
{
    return Handler().get();
}

void HandleApplicationException(const Exception& error) noexcept
{
    if (TApplicationErrorMessage* handler = ApplicationErrorMessage())
        handler->OnException(error);
    else
        LogException(error, OpApplicationOnException);
}
