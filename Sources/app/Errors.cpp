/*
 * Turns a false condition into an EAssertionFailed naming it and its module.
 */
#include "app/Errors.h"

void Require(bool condition, const char* module, const char* what)
{
    if (!condition)
        throw EAssertionFailed(std::string("Assertion failed: ") + what + " (" + module + ")");
}
