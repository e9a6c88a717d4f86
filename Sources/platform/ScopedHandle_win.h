#pragma once
// One owner for every kind of Win32 handle: the handle is closed when the owner goes, ownership
// moves but is never copied. The closer says how a kind is freed.
#include <windows.h>
#include <unknwn.h>
#include <oleauto.h>

#include <utility>

#include "platform/ComFunctions_win.h"

template <class THandle, class TCloser>
class TScopedHandle {
public:
    TScopedHandle() = default;
    explicit TScopedHandle(THandle handle) : FHandle(handle) {}
    ~TScopedHandle() { Reset(); }
    TScopedHandle(TScopedHandle&& other) noexcept : FHandle(other.Release()) {}
    TScopedHandle& operator=(TScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    TScopedHandle(const TScopedHandle&) = delete;
    TScopedHandle& operator=(const TScopedHandle&) = delete;

    THandle Get() const { return FHandle; }
    explicit operator bool() const { return TCloser::Valid(FHandle); }
    THandle operator->() const { return FHandle; }
    [[nodiscard]] THandle Release() { return std::exchange(FHandle, THandle{}); }
    void Reset(THandle handle = THandle{})
    {
        if (TCloser::Valid(FHandle))
            TCloser::Close(FHandle);
        FHandle = handle;
    }
    // For functions that hand out a new handle through a pointer; frees the one held first.
    THandle* Receive()
    {
        Reset();
        return &FHandle;
    }

private:
    THandle FHandle{};
};

struct TGdiObjectCloser {
    static bool Valid(HGDIOBJ object) { return object != nullptr; }
    static void Close(HGDIOBJ object) { DeleteObject(object); }
};
struct TMemoryDcCloser {
    static bool Valid(HDC dc) { return dc != nullptr; }
    static void Close(HDC dc) { DeleteDC(dc); }
};
struct TKernelHandleCloser {
    static bool Valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
struct TFindCloser {
    static bool Valid(HANDLE search) { return search != nullptr && search != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE search) { FindClose(search); }
};
struct TRegistryKeyCloser {
    static bool Valid(HKEY key) { return key != nullptr; }
    static void Close(HKEY key) { RegCloseKey(key); }
};
struct TModuleCloser {
    static bool Valid(HMODULE module) { return module != nullptr; }
    static void Close(HMODULE module) { FreeLibrary(module); }
};
struct TIconCloser {
    static bool Valid(HICON icon) { return icon != nullptr; }
    static void Close(HICON icon) { DestroyIcon(icon); }
};
struct TWindowCloser {
    static bool Valid(HWND window) { return window != nullptr; }
    static void Close(HWND window) { DestroyWindow(window); }
};
struct TBstrCloser {
    static bool Valid(BSTR text) { return text != nullptr; }
    static void Close(BSTR text) { FreeBstr(text); }
};
struct TComCloser {
    static bool Valid(IUnknown* object) { return object != nullptr; }
    static void Close(IUnknown* object) { object->Release(); }
};

using TScopedBitmap = TScopedHandle<HBITMAP, TGdiObjectCloser>;
using TScopedFont = TScopedHandle<HFONT, TGdiObjectCloser>;
using TScopedBrush = TScopedHandle<HBRUSH, TGdiObjectCloser>;
using TScopedRegion = TScopedHandle<HRGN, TGdiObjectCloser>;
using TScopedMemoryDc = TScopedHandle<HDC, TMemoryDcCloser>;
using TScopedKernelHandle = TScopedHandle<HANDLE, TKernelHandleCloser>;
using TScopedFind = TScopedHandle<HANDLE, TFindCloser>;
using TScopedKey = TScopedHandle<HKEY, TRegistryKeyCloser>;
using TScopedModule = TScopedHandle<HMODULE, TModuleCloser>;
using TScopedIcon = TScopedHandle<HICON, TIconCloser>;
using TScopedWindow = TScopedHandle<HWND, TWindowCloser>;
using TScopedBstr = TScopedHandle<BSTR, TBstrCloser>;
template <class TInterface>
using TComPtr = TScopedHandle<TInterface*, TComCloser>;

// For functions that hand out a new COM object through a void**; frees the one held first.
template <class TInterface>
void** ReceiveObject(TComPtr<TInterface>& owner)
{
    return reinterpret_cast<void**>(owner.Receive());
}

// The object's TOther interface, empty when the object does not have it.
template <class TOther>
TComPtr<TOther> As(IUnknown* object, REFIID id = __uuidof(TOther))
{
    TComPtr<TOther> other;
    if (FAILED(object->QueryInterface(id, ReceiveObject(other))))
        other.Reset();
    return other;
}

// A window's device context (the screen's for no window), given back when the scope ends: of its
// client area, or of the whole window with its frame.
class TWindowDc {
public:
    enum TArea { ClientArea, WholeWindow };
    explicit TWindowDc(HWND window, TArea area = ClientArea)
        : FWindow(window), FDc(area == WholeWindow ? GetWindowDC(window) : GetDC(window))
    {
    }
    ~TWindowDc()
    {
        if (FDc)
            ReleaseDC(FWindow, FDc);
    }
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;

    HDC Get() const { return FDc; }

private:
    HWND FWindow;
    HDC FDc;
};

// An object selected into a device context for one scope; the previous one comes back after.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : FDc(dc), FPrevious(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(FDc, FPrevious); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC FDc;
    HGDIOBJ FPrevious;
};
