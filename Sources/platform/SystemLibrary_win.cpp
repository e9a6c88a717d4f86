#include "platform/SystemLibrary_win.h"

#include "platform/OSError_win.h"

FARPROC SystemLibraryFunction(const wchar_t* library, const char* name)
{
    // Loaded for the rest of the run: the functions are kept by their callers. The program's
    // manifest still chooses the library's version (common controls 6).
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        RaiseLastOSError();
    const FARPROC function = GetProcAddress(module, name);
    if (!function)
        RaiseLastOSError();
    return function;
}
