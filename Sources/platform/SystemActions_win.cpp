#include "platform/SystemActions_win.h"

#include <windows.h>

#include <algorithm>

#include "platform/OSError_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

void EnableShutdownPrivilege()
{
    TScopedKernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive()))
        RaiseLastOSError();
    TOKEN_PRIVILEGES privileges{};
    if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        RaiseLastOSError();
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr))
        RaiseLastOSError();
}

}  // namespace

unsigned ExitWindowsFlags(const TShutdownRequest& request)
{
    unsigned flags = request.Restart ? EWX_REBOOT : EWX_SHUTDOWN;
    if (request.Force)
        flags |= EWX_FORCE;
    if (request.ForceIfHung)
        flags |= EWX_FORCEIFHUNG;
    return flags;
}

void TWin32SystemActions::ShutdownComputer(int index, int timeoutSeconds)
{
    const TShutdownRequest request = ShutdownRequestFor(index, timeoutSeconds);
    EnableShutdownPrivilege();
    if (!ExitWindowsEx(ExitWindowsFlags(request), request.Reason))
        RaiseLastOSError();
    wchar_t noMessage[] = L"";
    if (!InitiateSystemShutdownW(nullptr, noMessage, static_cast<DWORD>(request.TimeoutSeconds), request.Force,
                                 request.Restart))
        RaiseLastOSError();
}

std::string TWin32SystemActions::CurrentUserName()
{
    // The first call only reports the size the name needs, terminator included.
    DWORD size = 0;
    GetUserNameW(nullptr, &size);
    std::wstring name(size, L'\0');
    if (!GetUserNameW(name.data(), &size))
        RaiseLastOSError();
    name.resize(size > 0 ? size - 1 : 0);
    return Narrow(name);
}

std::string TWin32SystemActions::ComputerName()
{
    if (!FComputerNameRead) {
        wchar_t buffer[129];
        DWORD length = 129;
        if (!GetComputerNameW(buffer, &length))
            RaiseLastOSError();
        FComputerName = Narrow(buffer, static_cast<int>(length));
        FComputerNameRead = true;
    }
    return FComputerName;
}

std::string TWin32SystemActions::WideToAnsi(const std::u16string& text, unsigned)
{
    // The program's 8-bit text is UTF-8 whatever code page the caller names, so that text outside
    // the user's code page survives. Like a terminated string, the text ends at its first zero.
    const std::size_t length = std::min(text.find(u'\0'), text.size());
    return Narrow(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(length));
}

TWin32SystemActions& Win32SystemActions()
{
    static TWin32SystemActions actions;
    return actions;
}
