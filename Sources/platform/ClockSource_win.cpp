#include "platform/ClockSource_win.h"

#include <windows.h>

TWin32ClockSource::TWin32ClockSource()
{
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        FFrequency = frequency.QuadPart;
        FPerformanceCounter = true;
    }
}

std::int64_t TWin32ClockSource::Counter()
{
    if (!FPerformanceCounter)
        return static_cast<std::int64_t>(GetTickCount64());
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

std::int64_t TWin32ClockSource::Frequency()
{
    return FFrequency;
}

TDateTime TWin32ClockSource::LocalNow()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    return EncodeDate(local.wYear, local.wMonth, local.wDay) +
           EncodeTime(local.wHour, local.wMinute, local.wSecond, local.wMilliseconds);
}

void TWin32ClockSource::Sleep(int milliseconds)
{
    ::Sleep(static_cast<DWORD>(milliseconds));
}
