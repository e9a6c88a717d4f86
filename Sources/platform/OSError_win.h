#pragma once
// A failed Win32 call becomes an EOSError that carries the code and the system's text for it.

// For a code read before a clean-up call that may overwrite the last error.
[[noreturn]] void RaiseOSError(unsigned long code);
// For the calling thread's last error, read at once.
[[noreturn]] void RaiseLastOSError();
