#pragma once
// Designed and device pixels of Win32 rectangles and points, and the DPI a window is shown at.
#include <windows.h>

#include "skin/DpiScale.h"

inline RECT ToDevice(const TDpiScale& scale, const RECT& designed)
{
    const TPixelEdges device = scale.ToDevice(TPixelEdges{designed.left, designed.top, designed.right, designed.bottom});
    return {device.Left, device.Top, device.Right, device.Bottom};
}

inline RECT ToDesigned(const TDpiScale& scale, const RECT& device)
{
    const TPixelEdges designed = scale.ToDesigned(TPixelEdges{device.left, device.top, device.right, device.bottom});
    return {designed.Left, designed.Top, designed.Right, designed.Bottom};
}

inline POINT ToDesigned(const TDpiScale& scale, POINT device)
{
    return {scale.ToDesigned(device.x), scale.ToDesigned(device.y)};
}

// The DPI of the monitor the window is on for a per-monitor aware program; the system DPI for a
// window that is not (yet) there.
inline TDpiScale WindowScale(HWND window)
{
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return TDpiScale(static_cast<int>(dpi ? dpi : GetDpiForSystem()));
}
