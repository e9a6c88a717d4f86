#include "core/Errors.h"

void Require(bool condition, const char* module, const char* what)
{
    if (!condition)
        throw EAssertionFailed(std::string("Assertion failed: ") + what + " (" + module + ")");
}

EOSError EOSError::FromLastError(unsigned long code, const std::string& text)
{
    return EOSError("System Error.  Code: " + std::to_string(code) + ".\r\n" + text, code);
}
