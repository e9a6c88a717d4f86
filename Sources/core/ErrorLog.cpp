#include "core/ErrorLog.h"

#include "core/Errors.h"

std::string DiagnosticLine(const Exception& error, const std::string& operation)
{
    return "ErrorClassName: " + std::string(error.ClassName()) + operation + error.Message();
}

void WriteLogLine(const std::string&)
{
}

void LogException(const Exception& error, const char* operation) noexcept
{
    try {
        WriteLogLine(DiagnosticLine(error, operation));
    } catch (...) {
        // Only running out of memory gets here, and there is nowhere further to report it.
    }
}
