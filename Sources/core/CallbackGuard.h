#pragma once
// No exception may leave a window procedure, a timer callback or an enumeration callback: the
// system's frames between the callback and the program cannot carry one. These wrappers keep every
// failure inside and say whether the code ran to its end.
#include <exception>
#include <utility>

#include "core/ApplicationErrorMessage.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"

// For code that runs by itself (a timer tick, an enumeration step): the failure becomes a diagnostic
// line with the operation text of this place, for the log sink, and the program carries on.
template <class Fn>
bool GuardCallback(const char* operation, Fn&& fn) noexcept
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const Exception& error) {
        LogException(error, operation);
    } catch (const std::exception& error) {
        LogException(Exception(error.what()), operation);
    } catch (...) {
        LogException(Exception("Unknown exception"), operation);
    }
    return false;
}

// For the user's actions in a window (a message, a click): the failure goes to the application-wide
// handler, which shows the error window, and the message loop carries on.
template <class Fn>
bool GuardWindowEvent(Fn&& fn) noexcept
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const Exception& error) {
        HandleApplicationException(error);
    } catch (const std::exception& error) {
        HandleApplicationException(Exception(error.what()));
    } catch (...) {
        HandleApplicationException(Exception("Unknown exception"));
    }
    return false;
}
