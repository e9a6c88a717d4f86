#include "platform/Desktop_win.h"

#include <windows.h>
#include <psapi.h>

#include <cwchar>
#include <exception>
#include <set>

#include "core/CallbackGuard.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

HWND ToHwnd(TWindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

// The visitor and whatever it threw, carried through the system's enumeration.
struct TEnumeration {
    const TWindowVisitor* visit;
    std::exception_ptr failure;
};

// No exception may unwind through the system's frames: keep it and stop the enumeration.
BOOL CALLBACK VisitWindow(HWND window, LPARAM value)
{
    auto* enumeration = reinterpret_cast<TEnumeration*>(value);
    try {
        return (*enumeration->visit)(reinterpret_cast<TWindowHandle>(window)) ? TRUE : FALSE;
    } catch (...) {
        enumeration->failure = std::current_exception();
        return FALSE;
    }
}

void RethrowFailure(const TEnumeration& enumeration)
{
    if (enumeration.failure)
        std::rethrow_exception(enumeration.failure);
}

// Windows whose probe came back and has not been asked about yet. The system calls a probe's
// callback on the thread that sent it, so each thread keeps its own.
std::set<TWindowHandle>& AnsweredProbes()
{
    thread_local std::set<TWindowHandle> answered;
    return answered;
}

void CALLBACK RecordProbeAnswer(HWND window, UINT, ULONG_PTR, LRESULT)
{
    GuardCallback(OpScannerExecute, [&] { AnsweredProbes().insert(reinterpret_cast<TWindowHandle>(window)); });
}

}  // namespace

TWindowHandle TWin32Desktop::ForegroundWindow()
{
    return reinterpret_cast<TWindowHandle>(GetForegroundWindow());
}

void TWin32Desktop::ForEachTopLevelWindow(const TWindowVisitor& visit)
{
    TEnumeration enumeration{&visit, nullptr};
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&enumeration));
    RethrowFailure(enumeration);
}

void TWin32Desktop::ForEachChildWindow(TWindowHandle parent, const TWindowVisitor& visit)
{
    TEnumeration enumeration{&visit, nullptr};
    EnumChildWindows(ToHwnd(parent), VisitWindow, reinterpret_cast<LPARAM>(&enumeration));
    RethrowFailure(enumeration);
}

std::string TWin32Desktop::ClassName(TWindowHandle window)
{
    wchar_t name[MAX_PATH] = {};
    const int length = GetClassNameW(ToHwnd(window), name, MAX_PATH);
    return Narrow(name, length);
}

std::optional<std::string> TWin32Desktop::WindowText(TWindowHandle window)
{
    constexpr int size = 1024;
    wchar_t text[size] = {};
    DWORD_PTR copied = 0;
    // A hung window must not stall the scan for longer than a second.
    if (!SendMessageTimeoutW(ToHwnd(window), WM_GETTEXT, size, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 1000,
                             &copied)) {
        if (GetLastError() == ERROR_TIMEOUT)
            return std::nullopt;
        return std::string();
    }
    if (copied == 0)
        return std::string();
    return Narrow(text, static_cast<int>(wcsnlen(text, size)));
}

std::string TWin32Desktop::Title(TWindowHandle window)
{
    constexpr int size = 1024;
    wchar_t title[size] = {};
    // Unlike GetWindowText this never sends WM_GETTEXT, not even to a window of this process.
    const int length = InternalGetWindowText(ToHwnd(window), title, size);
    return Narrow(title, length);
}

void TWin32Desktop::StartProbe(TWindowHandle window)
{
    AnsweredProbes().erase(window);
    // The reply comes back as a call of the callback on this thread, whenever the window gets to it.
    SendMessageCallbackW(ToHwnd(window), WM_NULL, 0, 0, RecordProbeAnswer, 0);
}

bool TWin32Desktop::ProbeAnswered(TWindowHandle window)
{
    return AnsweredProbes().erase(window) > 0;
}

unsigned long TWin32Desktop::WindowProcessId(TWindowHandle window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(ToHwnd(window), &processId);
    return processId;
}

TProcessImage TWin32Desktop::ProcessImage(unsigned long processId)
{
    TProcessImage image;
    const TScopedKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
    if (!process) {
        image.OpenError = GetLastError();
        return image;
    }
    image.Opened = true;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetProcessImageFileNameW(process.Get(), path, MAX_PATH);
    image.DevicePath = Narrow(path, static_cast<int>(length));
    return image;
}

std::string TWin32Desktop::ErrorText(unsigned long code)
{
    return SystemErrorText(code);
}

std::optional<std::string> TWin32Desktop::DosDeviceName(const std::string& drive)
{
    wchar_t device[MAX_PATH] = {};
    // The answer is a list of names; the first is the one in force.
    if (QueryDosDeviceW(Widen(drive).c_str(), device, MAX_PATH) == 0)
        return std::nullopt;
    return Narrow(device, static_cast<int>(wcsnlen(device, MAX_PATH)));
}

void TWin32Desktop::PostClose(TWindowHandle window)
{
    PostMessageW(ToHwnd(window), WM_CLOSE, 0, 0);
}
