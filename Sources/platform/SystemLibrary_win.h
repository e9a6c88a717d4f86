#pragma once
// Functions of system libraries that only some windows or scans need, looked up on first use:
// a library imported at start costs every run its memory, also the runs that never show the
// window that needs it.
#include <windows.h>

// The function of the library in the system folder (the library is loaded once and stays);
// raises EOSError when either is missing.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

// SystemFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx")
template <class TFunction>
TFunction* SystemFunction(const wchar_t* library, const char* name)
{
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}
