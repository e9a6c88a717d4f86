#pragma once
// One owner for every kind of Win32 handle: the handle is closed when the owner goes, ownership
// moves but is never copied. The closer says how a kind is freed.
#include <windows.h>
#include <unknwn.h>

#include <utility>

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
    THandle Release() { return std::exchange(FHandle, THandle{}); }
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
struct TRegistryKeyCloser {
    static bool Valid(HKEY key) { return key != nullptr; }
    static void Close(HKEY key) { RegCloseKey(key); }
};
struct TIconCloser {
    static bool Valid(HICON icon) { return icon != nullptr; }
    static void Close(HICON icon) { DestroyIcon(icon); }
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
using TScopedKey = TScopedHandle<HKEY, TRegistryKeyCloser>;
using TScopedIcon = TScopedHandle<HICON, TIconCloser>;
template <class TInterface>
using TComPtr = TScopedHandle<TInterface*, TComCloser>;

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
