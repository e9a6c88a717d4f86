#include "platform/OSError_win.h"

#include <windows.h>

#include "core/Errors.h"
#include "platform/WinText.h"

void RaiseOSError(unsigned long code)
{
    throw EOSError::FromLastError(code, SystemErrorText(code));
}

void RaiseLastOSError()
{
    RaiseOSError(GetLastError());
}
