/*
 * Tests the scoped wrappers against real objects. A TScopedWindow destroys its window when it goes
 * out of scope, unless Release hands the window back first. TComPtr together with As queries other
 * interfaces of a standard accessible object. Reference counts read before and after show that
 * each query adds one reference, and that the reference is dropped again with its pointer.
 */
#include "platform/ScopedHandle_win.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

HWND NewStaticWindow()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// The references an object holds, read by taking one and giving it back.
ULONG References(IUnknown* object)
{
    object->AddRef();
    // Release returns the count left after it, which equals the count before the AddRef.
    return object->Release();
}

}  // namespace

TEST(ScopedHandleWin, WindowGoesWithItsOwnerUnlessReleased)
{
    HWND destroyed = nullptr;
    {
        const TScopedWindow window(NewStaticWindow());
        ASSERT_TRUE(window);
        destroyed = window.Get();
    }
    EXPECT_FALSE(IsWindow(destroyed));

    HWND kept = nullptr;
    {
        TScopedWindow window(NewStaticWindow());
        ASSERT_TRUE(window);
        kept = window.Release();
    }
    EXPECT_TRUE(IsWindow(kept));
    DestroyWindow(kept);
}

// A query gives a new reference to the same object, or nothing for an interface it lacks.
TEST(ScopedHandleWin, AsQueriesAnotherInterfaceOfTheSameObject)
{
    // The accessible object needs COM on this thread. CoUninitialize runs at the end only when
    // this call succeeded, so a failed call is never matched.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const TScopedWindow window(NewStaticWindow());
    ASSERT_TRUE(window);
    TComPtr<IAccessible> accessible;
    ASSERT_HRESULT_SUCCEEDED(CreateStdAccessibleObject(window.Get(), OBJID_CLIENT, __uuidof(IAccessible),
                                                       ReceiveObject(accessible)));
    ASSERT_TRUE(accessible);
    const ULONG before = References(accessible.Get());
    {
        const TComPtr<IDispatch> dispatch = As<IDispatch>(accessible.Get());
        ASSERT_TRUE(dispatch);
        EXPECT_EQ(References(accessible.Get()), before + 1);
        const TComPtr<IAccessible> back = As<IAccessible>(dispatch.Get());
        ASSERT_TRUE(back);
        EXPECT_EQ(As<IUnknown>(back.Get()).Get(), As<IUnknown>(accessible.Get()).Get());
    }
    EXPECT_EQ(References(accessible.Get()), before);
    EXPECT_FALSE(As<IClassFactory>(accessible.Get()));
    EXPECT_EQ(References(accessible.Get()), before);
    // Drops the last held reference before COM is uninitialised.
    accessible.Reset();
    if (SUCCEEDED(com))
        CoUninitialize();
}
