#include "platform/ComFunctions_win.h"

#include "platform/ComApartment_win.h"
#include "platform/SystemLibrary_win.h"

HRESULT ComInitializeApartment()
{
    static const auto initialize = SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    return initialize(nullptr, COINIT_APARTMENTTHREADED);
}

void ComUninitialize()
{
    static const auto uninitialize = SystemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    uninitialize();
}

HRESULT ComCreateInstance(REFCLSID type, REFIID interfaceId, void** object)
{
    static const auto create = SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    return create(type, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object);
}

BSTR AllocateBstr(const wchar_t* text, UINT length)
{
    static const auto allocate = SystemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return allocate(text, length);
}

void FreeBstr(BSTR text)
{
    static const auto free = SystemFunction<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
    free(text);
}

UINT BstrLength(BSTR text)
{
    static const auto length = SystemFunction<decltype(SysStringLen)>(L"oleaut32.dll", "SysStringLen");
    return length(text);
}

void InitVariant(VARIANT* value)
{
    static const auto init = SystemFunction<decltype(VariantInit)>(L"oleaut32.dll", "VariantInit");
    init(value);
}

void ClearVariant(VARIANT* value)
{
    static const auto clear = SystemFunction<decltype(VariantClear)>(L"oleaut32.dll", "VariantClear");
    clear(value);
}

void JoinThreadApartment()
{
    thread_local const TComApartment apartment;
}
